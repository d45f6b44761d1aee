/*
 * Turns a growing score into passed tiers and a queue of their rewards. InitModel has to run after
 * the fields are filled, because the bound rewards, running totals and parsed lock come from
 * there. ScoreUpdated then turns old and new points into tier indexes through GetTier and appends
 * to claimableRewards, whose front PeekClaim shows and Claim removes. Tier scores are increments,
 * so a position is found by walking the tiers in order.
 */
#include "progress/scores/ScoreRewardsProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/parser/RewardReaders.h"

namespace grix {

// The bound reward and totalScore are not archived; InitModel derives them again.
void ScoreRewardTier::Describe(Archive& archive) {
    GRIX_FIELDS(archive, score, rewardConfig);
}

void ScoreReward::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scoreTierIndex, rewardConfig);
}

void ScoreRewardsProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scoreTierRewardId, tiers, claimableRewards, availabilityLock);
}

bool ScoreRewardsProgressionData::InitModel(const GameConfig& gameConfig, const std::string& liveEventId) {
    int totalScore = 0;
    for (size_t i = 0; i < tiers.size(); ++i) {
        ScoreRewardTier& tier = tiers[i];
        tier.reward = GameConfigParser::GetReward(gameConfig, tier.rewardConfig,
                                                  fmt::format("tierRewardConfig {} for {}", i, liveEventId));
        totalScore += tier.score;
        // Tiers of 10, 20 and 30 points get totals of 10, 30 and 60.
        tier.totalScore = totalScore;
    }
    if (claimableRewards) {
        for (size_t j = 0; j < claimableRewards->size(); ++j) {
            ScoreReward& queued = (*claimableRewards)[j];
            // A waiting reward is bound from its own config, not looked up through its tier index.
            queued.reward = GameConfigParser::GetReward(gameConfig, queued.rewardConfig,
                                                        fmt::format("claimableReward {} for {}", j, liveEventId));
        }
    }
    lock = gameConfig.ParseUnlockCriteria(availabilityLock, "scoreRewards " + scoreTierRewardId, false);
    return true;
}

int ScoreRewardsProgressionData::GetTier(int points) const {
    int reached = 0;
    for (size_t i = 0; i < tiers.size(); ++i) {
        reached += tiers[i].score;
        // Strictly greater, so hitting a threshold exactly passes the tier: with tiers of 10, 20
        // and 30, 9 points give 0, 10 give 1 and 60 give 3.
        if (reached > points) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(tiers.size());
}

int ScoreRewardsProgressionData::GetMaxScore() const {
    // Reads the total that InitModel summed up, so it is 0 before that.
    return Required(tiers.empty() ? nullptr : &tiers.back(), "the lane has a tier").totalScore;
}

void ScoreRewardsProgressionData::GetPointsOnTier(int tierPoints, int& pointsOnTier, int& tierIndex,
                                                  bool& overflow) const {
    for (size_t i = 0; i < tiers.size(); ++i) {
        if (tierPoints < tiers[i].score) {
            pointsOnTier = tierPoints;
            tierIndex = static_cast<int>(i);
            overflow = false;
            return;
        }
        // With tiers of 10, 20 and 30, 35 points leave 5 on tier 2. 65 points leave 5 as well, but
        // with overflow set and the index held at the last tier, 2.
        tierPoints -= tiers[i].score;
    }
    pointsOnTier = tierPoints;
    tierIndex = static_cast<int>(tiers.size()) - 1;
    overflow = true;
}

int ScoreRewardsProgressionData::GetStartPointOnTier(int tier) const {
    // A negative tier becomes 0 before the cast, which would otherwise wrap it to a huge index and
    // count all tiers.
    const size_t end = std::clamp<size_t>(static_cast<size_t>(std::max(tier, 0)), 0, tiers.size());
    int points = 0;
    for (size_t i = 0; i < end; ++i) {
        points += tiers[i].score;
    }
    return points;
}

int ScoreRewardsProgressionData::GetScoreForTier(int tier) const {
    // A tier is reached where the next one starts: for tiers of 10, 20 and 30, tier 1 gives 30.
    return tier < 0 ? 0 : GetStartPointOnTier(tier + 1);
}

std::shared_ptr<const Reward> ScoreRewardsProgressionData::GetRewardOnTier(int tier) const {
    if (tier < 0 || tier >= static_cast<int>(tiers.size())) {
        return nullptr;
    }
    return tiers[tier].reward;
}

void ScoreRewardsProgressionData::ScoreUpdated(int pointsBefore, int pointsAfter) {
    const int reachedAfter = GetTier(pointsAfter);
    // Going from 5 to 35 points over tiers of 10, 20 and 30 queues tiers 0 and 1.
    for (int i = GetTier(pointsBefore); i < reachedAfter; ++i) {
        const ScoreRewardTier& tier = tiers[i];
        // Created only once a tier has been passed, so that the queue stays absent when nothing
        // waits.
        if (!claimableRewards) {
            claimableRewards.emplace();
        }
        claimableRewards->push_back({.scoreTierIndex = i, .rewardConfig = tier.rewardConfig, .reward = tier.reward});
    }
}

const ScoreReward* ScoreRewardsProgressionData::PeekClaim() const {
    if (!claimableRewards || claimableRewards->empty()) {
        return nullptr;
    }
    // Points into the queue, so it must not be held across ScoreUpdated or Claim.
    return &claimableRewards->front();
}

std::optional<ScoreReward> ScoreRewardsProgressionData::Claim() {
    if (!claimableRewards) {
        return std::nullopt;
    }

    std::optional<ScoreReward> claimed;
    if (!claimableRewards->empty()) {
        claimed = std::move(claimableRewards->front());
        claimableRewards->erase(claimableRewards->begin());
    }
    // An empty queue read from an old save goes the same way as the last claim.
    if (claimableRewards->empty()) {
        claimableRewards.reset();
    }
    return claimed;
}

const ProductLockConfig* ScoreRewardsProgressionData::GetVIPLock() const {
    if (!lock || lock->products.empty()) {
        // Tests the parsed lock, so a lane counts as open until InitModel has run.
        return nullptr;
    }
    return &lock->products.front();
}

bool ScoreRewardsProgressionData::IsTierOnNonVipLaneClaimable(
    int tierIndex, const std::vector<ScoreRewardsProgressionData>& eventRewardLanes) {
    Require(!eventRewardLanes.empty(), "an event with reward lanes has a lane");
    const auto free = std::ranges::find_if(eventRewardLanes, [](const auto& lane) { return !lane.IsVIPLane(); });
    const ScoreRewardsProgressionData& lane = free != eventRewardLanes.end() ? *free : eventRewardLanes.front();
    if (!lane.claimableRewards) {
        return false;
    }
    // Claimable means still queued; Claim takes the tier out again.
    return std::ranges::any_of(*lane.claimableRewards,
                               [tierIndex](const ScoreReward& reward) { return reward.scoreTierIndex == tierIndex; });
}

}  // namespace grix
