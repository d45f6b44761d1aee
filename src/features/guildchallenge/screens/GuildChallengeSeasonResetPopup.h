#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Ref.h"
#include "features/guildchallenge/screens/ViewCommandExecutor.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

namespace engine {
class Button;
class Label;
}  // namespace engine

class GuildChallengeProgressWidget;
class GuildChallengeScoreRewardChestProgressBar;
class LootChestView;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
class UserProgression;
struct GuildChallengeProgressionData;
struct GuildProgressionData;
struct LiveEventProgressionData;
struct Reward;
struct RewardResult;

/// The end of a guild challenge, waiting to be claimed: the final score, whether the guild won, the challenge's chest
/// when there is one, the duel rewards the player earned and the guild chest's progress. Its one button claims the
/// challenge; a spectator sees it without rewards. Shown by the challenge screen over its own modal.
class GuildChallengeSeasonResetPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    /// (popup, end reward result, duel reward result)
    using OnClaim = std::function<void(GuildChallengeSeasonResetPopup&, std::shared_ptr<RewardResult>,
                                       std::shared_ptr<RewardResult>)>;

    static constexpr const char* assetBundleGroup = "GuildChallengeSeasonResetPopup";
    static constexpr const char* uiTrackingId = "GuildChallengeSeasonResetPopup";
    static constexpr int kModalDepth = 450;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const MenuSetup& menuSetup,
              SoundPlayer* soundPlayer);
    void Show(const std::shared_ptr<LiveEventProgressionData>& liveEvent, const GuildProgressionData& guild,
              const std::shared_ptr<GuildChallengeProgressionData>& guildChallengeProgressionData,
              const AModal& parentModal, OnClaim onClaim);
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    /// Offline, the back key closes it; online the challenge must be claimed.
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        CloseIfNotConnected();
    }

    void HandleOnClaimButtonClicked();
    void HandleOnInfoButtonClicked();
    void HandleOnRewardInfoButtonClicked();
    void CloseIfNotConnected();

    Ref<engine::Label> titleText;
    Ref<engine::Label> descriptionText;
    Ref<engine::Button> button;
    Ref<engine::Label> buttonText;
    OptionalRef<Node> spinner;
    OptionalRef<Node> noConnectionIcon;
    Ref<GuildChallengeProgressWidget> progressWidget;
    Ref<Node> rewardContainer;
    OptionalRef<engine::Label> rewardTitleText;
    Ref<LootChestView> rewardLocator;
    Ref<Node> duelRewardsRoot;
    Ref<Node> duelRewardsItemsRoot;
    Ref<GuildChallengeScoreRewardChestProgressBar> guildChestProgressBar;
    /// Stands in the bar's place while the challenge's points are on their way.
    Ref<Node> guildChestWaiting;

protected:
    void OnFrame() override;

private:
    void ShowReward(const Reward* reward);
    void ShowDuelRewards();
    void UpdateButton();
    void ShowGuildChest();

    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::shared_ptr<GuildChallengeProgressionData> guildChallengeProgressionData;
    OnClaim onClaim;
    bool claiming = false;
    const GuildProgressionData* guildShown = nullptr;
    /// The challenge's points are not yet in the guild's state, and the state that the popup asked for has not come.
    bool waitingForPoints = false;
    bool pointsAnswered = false;
    /// Tells an answer to an earlier show from one to this show.
    int shows = 0;
    ViewCommandExecutor viewCommandExecutor;
    /// The reward overviews' own, one at a time over the popup.
    ViewSemaphore infoLock;
};

}  // namespace grix
