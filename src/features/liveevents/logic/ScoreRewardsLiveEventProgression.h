#pragma once

#include <functional>
#include <memory>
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
struct ScoreReward;
struct ScoreRewardsProgressionData;

/// Claims the rewards of a live event's score-reward lanes: takes them off the lane, saves, asks the server and hands
/// its results to the inbox. A VIP lane is open only to owners of the event's pass.
class ScoreRewardsLiveEventProgression : public Tracked {
public:
    using OnRewardClaimed = std::function<void(std::shared_ptr<RewardResult>, const MaybeError&)>;
    using OnRewardsClaimed = std::function<void(std::vector<std::shared_ptr<RewardResult>>, const MaybeError&)>;

    ScoreRewardsLiveEventProgression(UserProgression& userProgression, const GameConfig& gameConfig);

    /// The next reward of lane 0.
    void ClaimTierReward(const LiveEventProgressionData& liveEvent, OnRewardClaimed onRewardClaimed);
    void ClaimTierReward(const LiveEventProgressionData& liveEvent, int laneIndex, OnRewardClaimed onRewardClaimed);
    void ClaimTierReward(const LiveEventProgressionData& liveEvent, const ScoreRewardsProgressionData& lane,
                         OnRewardClaimed onRewardClaimed);
    void ClaimAllClaimableRewards(const LiveEventProgressionData& liveEvent, bool addRewardResultToInbox,
                                  OnRewardsClaimed callback);
    /// On every lane, the rewards up to the lowest tier that an open lane has waiting.
    void ClaimAllRewardsForNextClaimableRewardTier(const LiveEventProgressionData& liveEvent,
                                                   OnRewardsClaimed callback);
    /// At most 100 rewards in one call; a negative `toTier` sets no limit. Calls back (empty, none) at once when
    /// nothing was taken.
    void ClaimAllClaimableTierRewards(const LiveEventProgressionData& liveEvent,
                                      const ScoreRewardsProgressionData& lane, int toTier, bool addRewardResultsToInbox,
                                      OnRewardsClaimed onRewardClaimed);

    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;

private:
    /// The record's own lane that matches `lane`, and its event; null when the event is gone.
    std::shared_ptr<LiveEventProgressionData> FindEvent(const LiveEventProgressionData& liveEvent,
                                                        const ScoreRewardsProgressionData& lane,
                                                        ScoreRewardsProgressionData*& ownLane) const;
    /// Puts tiers whose claim the server refused back on their lane's queue, in tier order.
    void RequeueClaims(const std::string& liveEventId, const std::string& laneId,
                       const std::vector<ScoreReward>& taken);
};

}  // namespace grix
