#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Animator;
class Label;
class SpriteRenderer;
class UiImage;
}  // namespace engine

class CostButton;
class Effects;
class GameConfig;
class MenuSystems;
class UserProgression;

/// The reward wheel of a crusade run: each won battle before a set's last gives a spin, which draws one of six
/// outcomes that the crusade's service applies to the run at once; after the free spins more can be bought with gems.
/// Shown by the crusade screen while the lane holds spins.
class CrusadeWheelPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr const char* uiTrackingId = "CrusadeWheelPopup";
    static constexpr int kModalDepth = 500;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const GameConfig& gameConfig);
    void Show(std::function<void()> onBack, std::shared_ptr<CrusadeProgressionData> crusade);
    void Back();
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;

    void Button_Spin();
    void Button_TapToSpin() { Button_Spin(); }
    void Button_TapToClaim() { waitingForClaim = false; }
    void Button_Done() { Back(); }
    /// For the navigation bot: spins, claims or closes, whichever the popup waits for.
    bool DebugNavigate_Proceed();

    /// The outcome's chance for the next spin, as its text shows it.
    int ChanceOf(CrusadeSpinReward reward) const;
    std::optional<CrusadeSpinReward> LastReward() const { return lastReward; }

    Ref<CostButton> spinAgainButton;
    /// The close button's element; `Init` takes `closeButton` from it.
    Ref<Node> closeButtonBlueprint;
    Ref<Node> tapToSpinButton;
    Ref<Node> tapToClaimButton;
    Ref<engine::Label> statusText;
    Ref<engine::Label> rewardNameText;
    Ref<engine::Label> creatureBoxChanceText;
    Ref<engine::Label> helTimerChanceText;
    Ref<engine::Label> hpRefillChanceText;
    Ref<engine::Label> tombstoneChanceText;
    Ref<engine::Label> playPassChanceText;
    Ref<Node> playPassChanceGroup;
    /// The play pass's place on the wheel, and its icon beside its chance.
    OptionalRef<engine::SpriteRenderer> playpassIcon1;
    OptionalRef<engine::UiImage> playpassIcon2;
    OptionalRef<engine::Animator> wheelAnimator;
    /// Plays "Win" on an outcome to claim and "Lose" on nothing.
    OptionalRef<Effects> effects;
    Ref<Node> creatureBoxIcon;
    Ref<Node> helTimerIcon;
    Ref<Node> hpRefillIcon;
    Ref<Node> tombstoneIcon;
    Ref<Node> playPassIcon;
    /// The waits between the icons lit in turn as the wheel spins, slowing down.
    std::vector<float> iconFlipTimings{0.12f, 0.12f, 0.14f, 0.16f, 0.2f, 0.25f, 0.32f, 0.4f};
    float rewardDelay = 0.6f;
    float resetDelay = 0.6f;
    float betweenSpinsDelay = 0.3f;
    Ref<engine::Label> hpText;
    std::vector<Ref<Node>> sacrificerTimers;
    Ref<engine::UiImage> boxTriggerIcon;
    OptionalRef<Node> hpIncreasedEffect;
    OptionalRef<Node> sacrificerDelayIncreasedEffect;
    OptionalRef<Node> tombstoneAddedEffect;

private:
    /// How long a gain or a sparkle stays on the wheel.
    static constexpr float kEffectSeconds = 2.5f;

    void RefreshChanceTexts();
    void RefreshInventory();
    void Spin();
    void BuyExtraSpin();
    engine::Routine SpinSequence(CrusadeSpinReward reward);
    /// The health text and the health that the next gain counts from.
    void RefreshHealth();
    void LightTimers(int delay);
    void SpawnEffect(const OptionalRef<Node>& effect, Node* parent, const std::string& text);
    Node* IconOf(CrusadeSpinReward reward) const;

    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::vector<Node*> icons;
    Node* closeButton = nullptr;
    std::function<void()> onBack;
    std::shared_ptr<CrusadeProgressionData> crusade;
    bool waitingForClaim = false;
    int previousAttackDelay = 0;
    int previousHP = 0;
    bool firstPurchase = true;
    bool spinning = false;
    std::optional<CrusadeSpinReward> lastReward;
};

}  // namespace grix
