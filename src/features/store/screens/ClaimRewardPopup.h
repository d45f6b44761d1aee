#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Animator;
class Label;
}  // namespace grix::engine

namespace grix {

class CostButton;
class GameConfig;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
class UserProgression;
struct Reward;
struct Universe;

/// Hands out a reward of a live event or the arena after the player presses claim: the chest or the items, a header
/// and description, and for events the phase's placing and the milestone's score. The caller claims from the server
/// and closes it; while offline a close control lets the player leave without claiming.
class ClaimRewardPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using Callback = std::function<void()>;

    static constexpr std::string_view kAssetBundleGroup = "ClaimRewardPopup";
    static constexpr std::string_view kShowTrigger = "Show";
    static constexpr int kDepth = 300;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const MenuSetup& menuSetup, UserProgression& userProgression,
              const Universe* universe, SoundPlayer* soundPlayer, const GameConfig& gameConfig);
    void Show(const std::string& promotionalAssetId, const std::string& headerTerm, const std::string& descriptionTerm,
              std::shared_ptr<const Reward> reward, Callback onClaimButton, Callback onCloseButton,
              const std::string& uiTrackingId);
    void ShowPhaseResultSection(int leaderboardPosition, int score);
    void ShowMilestoneSection(int currentScore, int nextScore, bool lastTier);

    void OnButtonPressed();
    void OnCloseButtonPressed();
    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    OptionalRef<engine::Animator> animator;
    Ref<Node> itemRewardGroup;
    Ref<Node> rewardContainer;
    Ref<Node> chestRewardGroup;
    Ref<Node> chestRewardContainer;
    OptionalRef<engine::Label> chestName;
    Ref<CostButton> buttonBlueprint;
    Ref<Node> closeButton;
    OptionalRef<Node> itemIconTextBlueprint;
    OptionalRef<Node> promotionalAssetRoot;
    Ref<engine::Label> header;
    Ref<engine::Label> description;
    OptionalRef<Node> eventPhaseRewardGroup;
    OptionalRef<engine::Label> eventLeaderboardPosition;
    OptionalRef<engine::Label> eventScore;
    OptionalRef<Node> eventMilestoneRewardGroup;
    OptionalRef<engine::Label> eventMilestoneScore;
    OptionalRef<engine::Label> eventMilestoneNextScore;

protected:
    void OnFrame() override;

private:
    void ShowReward(const Reward* reward);

    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    const Universe* universe = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::shared_ptr<const Reward> reward;
    Callback onClaimButton;
    Callback onCloseButton;
};

}  // namespace grix
