#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "sdk/web/Error.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class CostButton;
class GameConfig;
class MenuSystems;
class UserProgression;

/// Offers exactly the missing gold for gems, as one button with the gem price, bought as the gold products of the
/// content's direct-gold-purchase levels. A failed purchase is reported and lands no gold.
class NotEnoughGoldPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using Callback = std::function<void()>;

    static constexpr std::string_view kTrackingId = "not_enough_gold_popup";
    static constexpr int kDepth = 5;
    static constexpr float kRewardSeconds = 1.25f;

    void Describe(Archive& archive) override;

    void Init(const GameConfig& gameConfig, UserProgression& userProgression, MenuSystems& menuSystems);
    /// `onPurchaseComplete` runs once the bought gold has landed; `onBack` when the player leaves without buying.
    void Show(int goldNeeded, PurchaseContext purchaseContext, Callback onPurchaseComplete, Callback onBack);
    /// For a gold price: closes itself before `onPurchaseComplete`; going back only closes it.
    void ShowDefault(int costOfProduct, PurchaseContext purchaseContext, Callback onPurchaseComplete,
                     Callback onShowStore);

    void OnBuyButtonPressed();
    void OnBackButtonPressed();
    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override { GetNode().SetActive(false); }
    bool IsOpen() const override { return IsOpen(false); }

    int TotalCost() const { return totalCost; }
    int GoldNeeded() const { return goldNeeded; }
    const std::vector<ProductAmount>& ProductAmounts() const { return productAmounts; }

    Ref<CostButton> costButton;
    Ref<engine::Label> text;

protected:
    void OnFrame() override;

private:
    void OnGoldPurchased(const MaybeError& error);
    Routine RewardSequence();

    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    PurchaseContext purchaseContext = PurchaseContext::Unknown;
    Callback onPurchaseComplete;
    Callback onBack;
    std::vector<ProductAmount> productAmounts;
    int totalCost = 0;
    int goldNeeded = 0;
    /// Purchases sent by the last press and not yet answered, and whether one of them failed.
    int pendingPurchases = 0;
    bool purchaseFailed = false;
    bool purchasing = false;
};

}  // namespace grix
