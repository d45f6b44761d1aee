#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Ref.h"
#include "sdk/web/Error.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class GameConfig;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
class UserProgression;
struct LiveEventProgressionData;
struct Reward;
struct RewardResult;

/// The tournament's closing popup: the player's points, wins and losses and opponents, and the reward of the final
/// place, which its button claims and opens before the tournament is put away. Left only by its button.
class PvpTournamentEndedPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr const char* kTrackingId = "PvpTournamentEndedPopup";
    static constexpr const char* kAssetBundleGroup = "PvpTournamentEndedPopup";

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, SoundPlayer* soundPlayer,
              const MenuSetup& menuSetup, const GameConfig& gameConfig);
    void Show(std::shared_ptr<LiveEventProgressionData> liveEvent, std::shared_ptr<const Reward> reward,
              std::function<void()> onClose);
    void OnCloseButton();

    void OnModalBackButtonPressed(bool& consume) override { consume = true; }
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    bool IsRewardOffered() const;

    Ref<engine::Label> pointsText;
    Ref<engine::Label> winsLossesText;
    Ref<engine::Label> opponentsText;
    Ref<Node> rewardGroup;
    Ref<Node> rewardLocator;
    OptionalRef<engine::Label> rewardName;
    OptionalRef<engine::Label> rewardLevel;
    /// What the reward is for: the final place, where the leaderboard knows it.
    OptionalRef<engine::Label> rewardHeading;
    Ref<Node> buttonBlueprint;
    Ref<engine::Label> buttonText;

private:
    void OnRewardClaimed(MaybeError error, std::shared_ptr<RewardResult> result);
    void FinishTournament();
    void ShowRewardItems(const Reward& reward);

    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::function<void()> onClose;
};

}  // namespace grix
