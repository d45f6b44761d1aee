#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Tracked.h"
#include "sdk/web/Error.h"

namespace grix {

class GameConfig;
class UserProgression;
class UserProgressionData;
struct LiveEventProgressionData;
struct RewardResult;

/// The battle pass, a live event with a free and a VIP reward lane: claims a lane's tiers one or all at once, sweeps
/// up what is left when a season has ended, claims the ended event and remembers that the VIP unlock was shown.
/// Owned by UserProgression for the run.
class BattlePassProgression : public Tracked {
public:
    using RewardResults = std::vector<std::shared_ptr<RewardResult>>;
    /// No list when nothing was granted. The error is that of a lane that the server refused, also beside the list of
    /// what the other lanes granted, whose tiers of the refused lane stay claimable.
    using OnClaimed = std::function<void(const std::optional<RewardResults>& rewardResults, const MaybeError& error)>;

    BattlePassProgression(UserProgression& userProgression, const GameConfig& gameConfig);

    void ClaimAllClaimableRewards(LiveEventProgressionData& liveEvent, OnClaimed callback);
    void ClaimAllClaimableRewards(LiveEventProgressionData& liveEvent, bool addRewardResultsToInbox,
                                  OnClaimed callback);
    void ClaimNextClaimableRewardTier(OnClaimed callback, LiveEventProgressionData& liveEvent);
    /// What a season's sweep hands back: no list when nothing could be claimed; `complete` is false when a lane
    /// failed, whose tiers then stay claimable while the list holds what the other lanes granted.
    using OnSwept = std::function<void(const std::optional<RewardResults>& rewardResults, bool complete)>;

    /// After the season: every completed quest, then every tier that their points unlock, all into the inbox.
    void ClaimAllQuestsAndRewards(const std::string& liveEventId, OnSwept callback);
    void ClaimEvent(const std::string& liveEventId);
    void SetVipUnlockSequenceOnQuestsSeen(LiveEventProgressionData* liveEvent);
    void SetVipUnlockSequenceOnRewardsSeen(LiveEventProgressionData* liveEvent);
    /// Developer builds: the back end hands the player the event's VIP pass, which is sold only for real money, and
    /// the pass's state is taken as the back end answers it. The callback says whether the pass is held.
    void Cheat_GrantVipPass(const std::string& liveEventId, std::function<void(bool granted)> callback);

private:
    /// What the lane claims report: all results, and the last lane's error.
    using OnLanesClaimed = std::function<void(const RewardResults& rewardResults, const MaybeError& error)>;

    void ClaimLanes(LiveEventProgressionData& liveEvent, bool addRewardResultsToInbox, OnLanesClaimed callback);
    static void ReportLaneClaim(const OnClaimed& callback, const RewardResults& rewardResults, const MaybeError& error);
    void FinishSweep(std::shared_ptr<RewardResults> results, bool complete, const OnSwept& callback);

    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
};

}  // namespace grix
