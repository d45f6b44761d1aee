#pragma once

#include <string_view>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class CostButton;
class GameConfig;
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

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    MenuSystems* menuSystems = nullptr;
    GameServices* gameServices = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    float hideIn = 0;
};

}  // namespace grix
