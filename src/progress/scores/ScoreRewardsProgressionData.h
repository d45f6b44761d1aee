#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/world/LockConfig.h"
#include "messages/config/LockConfigDto.h"
#include "messages/config/RewardConfigDto.h"

namespace grix {

class GameConfig;
struct Reward;

struct ScoreRewardTier {
    /// Beyond the tiers before it.
    int score = 0;
    std::optional<RewardConfigDto> rewardConfig;

    // Bound by InitModel.
    std::shared_ptr<const Reward> reward;
    /// Up to and including this tier.
    int totalScore = 0;

    void Describe(Archive& archive);
};

/// A tier's reward that waits to be claimed.
struct ScoreReward {
    int scoreTierIndex = 0;
    std::optional<RewardConfigDto> rewardConfig;
    /// Bound by InitModel.
    std::shared_ptr<const Reward> reward;

    void Describe(Archive& archive);
};

/// One lane of rewards over a growing score: each tier needs its points beyond the one before, and every tier that
/// the score passes queues its reward, to be claimed in tier order. A live event may have several lanes over one
/// score, such as a free one and a VIP one that a bought pass opens. Saved inside its live event.
struct ScoreRewardsProgressionData {
    /// Sent with claims.
    std::string scoreTierRewardId;
    /// Lowest first.
    std::vector<ScoreRewardTier> tiers;
    /// Oldest first. Absent, never empty, when nothing waits.
    std::optional<std::vector<ScoreReward>> claimableRewards;
    /// As the server sent it; a lock that names a product makes the lane a VIP lane.
    std::optional<LockConfigDto> availabilityLock;

    void Describe(Archive& archive);
    /// Binds the rewards and the lock, and sums the tiers up. Always true.
    bool InitModel(const GameConfig& gameConfig, const std::string& liveEventId);

    /// The first tier that the points do not reach; the number of tiers when they reach them all.
    int GetTier(int points) const;
    bool HasReachedHighestTier(int points) const { return GetTier(points) == static_cast<int>(tiers.size()); }
    /// The lane must have a tier.
    int GetMaxScore() const;
    bool HasReachedMaxScore(int points) const { return points >= GetMaxScore(); }
    /// For progress bars: how far into its tier `tierPoints` are. Past the last tier, what is left over on it.
    void GetPointsOnTier(int tierPoints, int& pointsOnTier, int& tierIndex, bool& overflow) const;
    /// Where the tier begins.
    int GetStartPointOnTier(int tier) const;
    /// Where the tier is reached.
    int GetScoreForTier(int tier) const;
    /// Null outside the tiers.
    std::shared_ptr<const Reward> GetRewardOnTier(int tier) const;

    /// Queues the reward of each tier that the score has passed. A falling score does nothing.
    void ScoreUpdated(int pointsBefore, int pointsAfter);
    /// An empty queue, as a state may send it, holds nothing to claim.
    bool HasClaimableRewards() const { return claimableRewards && !claimableRewards->empty(); }
    int GetNumClaimableRewards() const { return claimableRewards ? static_cast<int>(claimableRewards->size()) : 0; }
    /// The oldest, left in the queue.
    const ScoreReward* PeekClaim() const;
    /// Takes the oldest off the queue. The caller saves, then tells the server.
    std::optional<ScoreReward> Claim();

    bool HasLock() const { return availabilityLock.has_value(); }
    /// Bound by InitModel.
    const std::optional<LockConfig>& GetAvailabilityLock() const { return lock; }
    /// Null when the lane is open to everyone.
    const ProductLockConfig* GetVIPLock() const;
    bool IsVIPLane() const { return GetVIPLock() != nullptr; }
    /// On the first lane that is not a VIP lane, or the first of all when every lane is one. There must be a lane.
    static bool IsTierOnNonVipLaneClaimable(int tierIndex,
                                            const std::vector<ScoreRewardsProgressionData>& eventRewardLanes);

private:
    /// Bound from `availabilityLock`.
    std::optional<LockConfig> lock;
};

}  // namespace grix
