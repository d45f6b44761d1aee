/*
 * Declares the missing-gems popup, a modal that keeps one back action and one purchase context per
 * showing and passes them on to the gem store if the player goes there.
 */
#pragma once

#include <functional>
#include <string_view>

#include "content/store/PurchaseContext.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class GameConfig;
class MenuSystems;
class UserProgression;

/// Tells the player that gems are missing and offers the gem store.
class NotEnoughDiamondsPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using Callback = std::function<void()>;

    static constexpr std::string_view kTrackingId = "not_enough_diamonds_popup";
    static constexpr int kDepth = 5;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const GameConfig& gameConfig, UserProgression& userProgression);
    void Show(Callback onBack, PurchaseContext purchaseContext, bool hideTopBarAfterPurchase);

    void OnGoToShopButtonPressed();
    void OnBackButtonPressed();
    void OnModalBackButtonPressed(bool& consume) override;
    // Only deactivates the node, so closing twice is harmless. That matters on the back path,
    // where the back action may have closed the popup already.
    void Close() override { GetNode().SetActive(false); }
    bool IsOpen() const override { return IsOpen(false); }

private:
    // These three stay null until Init, and Show uses the menu systems without a check.
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    Callback onBack;
    PurchaseContext purchaseContext = PurchaseContext::Unknown;
    /// Kept for the gem store, which does not use it yet.
    bool hideTopBarAfterPurchase = false;
};

}  // namespace grix
