#pragma once

#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class CostButton;
class GameConfig;
struct ItemConfig;
class GameServices;
class MenuSystems;
class UserProgression;

/// A one-time gift of gold, or gems, handed out before the first rating request through the content's rate-reward
/// product. It closes itself a moment after the claim.
class GoldGiftPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "GoldGiftPopup";
    static constexpr std::string_view kUiTrackingId = "pre_rate_gold_handout";
    static constexpr int kDepth = 10;
    static constexpr float kHideSeconds = 1.5f;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, GameServices& gameServices, UserProgression& userProgression,
              const GameConfig& gameConfig);
    /// False once the rating request was shown (which also marks the gift shown) or the gift was.
    static bool ShouldShow(UserProgression& userProgression);
    void Show();
    void OnClaimButton();

    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    Ref<CostButton> claimButton;
    Ref<Node> rewardLocator;
    /// How much of it the gift gives, and of what, under its picture.
    OptionalRef<engine::Label> amountText;
    OptionalRef<engine::UiImage> amountIcon;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    struct Gift {
        const ItemConfig* item = nullptr;
        int amount = 0;
    };
    /// The gold of the rate-reward product, or its gems where it gives no gold; no item when it gives neither.
    Gift GiftOfProduct() const;
    void Unsubscribe();

    MenuSystems* menuSystems = nullptr;
    GameServices* gameServices = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    float hideIn = 0;
};

}  // namespace grix
