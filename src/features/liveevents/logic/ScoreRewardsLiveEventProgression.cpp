/*
 * Claims score tier rewards of a live event, one tier at a time or in bulk over one or several
 * lanes. The caller's event and lane serve only to find the player's own record; the claim changes
 * that record, saves it and then sends a game event. If the server answers with an error, the
 * taken tiers go back into the lane; otherwise the answer is turned into reward results. Claims
 * over several lanes run the single-lane bulk claim once per lane and join the answers through a
 * shared counter, so their callback runs once, after the last lane.
 */
#include "features/liveevents/logic/ScoreRewardsLiveEventProgression.h"

#include <algorithm>

#include "base/Bind.h"
#include "core/logging/GrixLogger.h"
#include "messages/responses/LiveEventResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/rewards/RewardResultParser.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"

namespace grix {

namespace {

// Error code of the refusals decided on the device, before anything is sent.
constexpr const char* kNotAllowed = "NOT_ALLOWED";
// Upper bound for one request of a bulk claim. With 130 tiers waiting, 100 are taken and 30 stay
// queued for another call.
constexpr int kMaxRewardsPerClaim = 100;

using Results = std::vector<std::shared_ptr<RewardResult>>;

/// Counts the answers of several lanes and calls back once the last has come.
struct PendingLanes {
    // Lanes still to answer. It must hold the full lane count before the first claim starts,
    // because a lane with nothing to claim answers at once.
    int pending = 0;
    Results results;
    // A later error replaces an earlier one, and a lane that succeeds does not clear it.
    MaybeError lastError;
};

}  // namespace

// Keeps references only, so the progression, its data and the config must outlive this object.
ScoreRewardsLiveEventProgression::ScoreRewardsLiveEventProgression(UserProgression& userProgression,
                                                                   const GameConfig& gameConfig)
    : userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData),
      gameConfig(gameConfig) {}

// Maps the caller's event and lane, which may be copies, to the ones in the player's record.
// ownLane points into the returned event's lane list, so it is usable only while that event lives
// and the list is not rebuilt. An event can be found while ownLane stays null, so callers check
// both.
std::shared_ptr<LiveEventProgressionData> ScoreRewardsLiveEventProgression::FindEvent(
    const LiveEventProgressionData& liveEvent, const ScoreRewardsProgressionData& lane,
    ScoreRewardsProgressionData*& ownLane) const {
    ownLane = nullptr;
    std::shared_ptr<LiveEventProgressionData> found =
        userProgressionData.liveEvents.GetLiveEvent(liveEvent.liveEventId, false);
    if (found != nullptr) {
        for (ScoreRewardsProgressionData& candidate : found->scoreRewardLanes) {
            // The address matches when the caller passed the record's own lane; the id matches
            // when it passed a copy, as the claims over several lanes do.
            if (&candidate == &lane || candidate.scoreTierRewardId == lane.scoreTierRewardId) {
                ownLane = &candidate;
                break;
            }
        }
    }
    return found;
}

void ScoreRewardsLiveEventProgression::ClaimTierReward(const LiveEventProgressionData& liveEvent,
                                                       OnRewardClaimed onRewardClaimed) {
    // Lane 0 is the default. An event without lanes ends in the index check of the overload and is
    // refused there.
    ClaimTierReward(liveEvent, 0, std::move(onRewardClaimed));
}

void ScoreRewardsLiveEventProgression::ClaimTierReward(const LiveEventProgressionData& liveEvent, int laneIndex,
                                                       OnRewardClaimed onRewardClaimed) {
    if (laneIndex < 0 || laneIndex >= static_cast<int>(liveEvent.scoreRewardLanes.size())) {
        if (onRewardClaimed) {
            onRewardClaimed(nullptr, Error(kNotAllowed, "No such tier reward lane"));
        }
        return;
    }
    ClaimTierReward(liveEvent, liveEvent.scoreRewardLanes[laneIndex], std::move(onRewardClaimed));
}

void ScoreRewardsLiveEventProgression::ClaimTierReward(const LiveEventProgressionData& liveEvent,
                                                       const ScoreRewardsProgressionData& lane,
                                                       OnRewardClaimed onRewardClaimed) {
    // Holds the callback by reference, so it may be used only before the callback is moved into
    // the server answer's handler below.
    auto refuse = [&onRewardClaimed](const std::string& message) {
        if (onRewardClaimed) {
            onRewardClaimed(nullptr, Error(kNotAllowed, message));
        }
    };
    ScoreRewardsProgressionData* ownLane = nullptr;
    const std::shared_ptr<LiveEventProgressionData> event = FindEvent(liveEvent, lane, ownLane);
    if (event == nullptr || ownLane == nullptr) {
        refuse("Failed to claim tier reward - Can't find live event: " + liveEvent.liveEventId);
        return;
    }
    if (!event->IsRewardsAvailable(*ownLane)) {
        refuse("Can't claim VIP rewards without VIP pass");
        return;
    }
    // Taking the reward out before the request means a second call made while the answer is
    // pending cannot send the same tier again.
    std::optional<ScoreReward> taken = ownLane->Claim();
    if (!taken) {
        refuse("No tier reward to claim");
        return;
    }
    userProgressionData.SaveNow(true);
    // The ids are copied because the answer may come after the record has changed; the handler
    // looks the event up again by id instead of keeping ownLane.
    const std::string liveEventId = event->liveEventId;
    const std::string laneId = ownLane->scoreTierRewardId;
    GrixLogger::LogDebug("Claiming score tier reward {} {}", laneId, taken->scoreTierIndex);
    userProgression.gameEventService.ClaimScoreReward(
        liveEventId, laneId,
        Bind(this, [this, liveEventId, laneId, taken = *taken, onRewardClaimed = std::move(onRewardClaimed)](
                       std::optional<ClaimScoreRewardResponseDto> answer, const MaybeError& error) {
            const std::shared_ptr<const Reward>& reward = taken.reward;
            if (error) {
                // Refused, so nothing was granted: the tier waits to be claimed again, as after a claim of all.
                RequeueClaims(liveEventId, laneId, {taken});
                if (onRewardClaimed) {
                    onRewardClaimed(nullptr, error);
                }
                return;
            }
            // An error-free call without an answer passes no server result, only the reward that
            // was taken from the lane.
            std::shared_ptr<RewardResult> result =
                userProgressionData.inbox.AddRewardResult(answer ? answer->rewardResult : std::nullopt, reward.get(),
                                                          "Claim score reward for " + liveEventId, true);
            userProgressionData.SaveNow(true);
            if (onRewardClaimed) {
                onRewardClaimed(result, std::nullopt);
            }
        }));
}

// Puts tiers taken by a failed claim back into their lane. The event and lane are searched afresh
// by id; if either is gone by then, nothing is changed or saved.
void ScoreRewardsLiveEventProgression::RequeueClaims(const std::string& liveEventId, const std::string& laneId,
                                                     const std::vector<ScoreReward>& taken) {
    const std::shared_ptr<LiveEventProgressionData> event =
        userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    if (event == nullptr || taken.empty()) {
        return;
    }
    for (ScoreRewardsProgressionData& lane : event->scoreRewardLanes) {
        if (lane.scoreTierRewardId != laneId) {
            continue;
        }
        // Starts from the taken tiers and adds waiting ones whose index is not there yet, so a
        // tier that came back in the meantime is not doubled. Taken 2 and 3 with 3 and 5 waiting
        // gives 2, 3, 5.
        std::vector<ScoreReward> queue = taken;
        if (lane.claimableRewards) {
            for (const ScoreReward& waiting : *lane.claimableRewards) {
                if (std::ranges::none_of(queue, [&](const ScoreReward& reward) {
                        return reward.scoreTierIndex == waiting.scoreTierIndex;
                    })) {
                    queue.push_back(waiting);
                }
            }
        }
        // Tier order matters to the bulk claim: it stops at the first tier above its limit and
        // reports the last one taken as the highest.
        std::ranges::sort(queue, {}, &ScoreReward::scoreTierIndex);
        lane.claimableRewards = std::move(queue);
        userProgressionData.SaveNow(true);
        return;
    }
}

// Claims one lane's waiting tiers up to and including toTier; a negative toTier means no limit.
// The callback may run before this returns, when the lane is not found or has nothing to take.
void ScoreRewardsLiveEventProgression::ClaimAllClaimableTierRewards(const LiveEventProgressionData& liveEvent,
                                                                    const ScoreRewardsProgressionData& lane, int toTier,
                                                                    bool addRewardResultsToInbox,
                                                                    OnRewardsClaimed onRewardClaimed) {
    ScoreRewardsProgressionData* ownLane = nullptr;
    const std::shared_ptr<LiveEventProgressionData> event = FindEvent(liveEvent, lane, ownLane);
    if (event == nullptr || ownLane == nullptr) {
        if (onRewardClaimed) {
            onRewardClaimed({}, Error(kNotAllowed,
                                      "Failed to claim tier reward - Can't find live event: " + liveEvent.liveEventId));
        }
        return;
    }
    std::vector<ScoreReward> taken;
    // A lane whose rewards are not available counts as having nothing to claim and yields no
    // error, unlike in the single claim. Claims over several lanes depend on this to pass over a
    // locked lane quietly.
    if (event->IsRewardsAvailable(*ownLane) && ownLane->HasClaimableRewards()) {
        while (static_cast<int>(taken.size()) < kMaxRewardsPerClaim) {
            // Peeks first so that a tier above the limit stays queued. With toTier 3 and tiers 2,
            // 3, 5 waiting, 2 and 3 are taken and 5 is left.
            const ScoreReward* next = ownLane->PeekClaim();
            if (next == nullptr || (toTier >= 0 && next->scoreTierIndex > toTier)) {
                break;
            }
            GrixLogger::LogDebug("Claiming score tier reward {} {}", ownLane->scoreTierRewardId, next->scoreTierIndex);
            taken.push_back(*ownLane->Claim());
        }
    }
    if (taken.empty()) {
        if (onRewardClaimed) {
            onRewardClaimed({}, std::nullopt);
        }
        return;
    }
    userProgressionData.SaveNow(true);
    const std::string liveEventId = event->liveEventId;
    std::vector<std::shared_ptr<const Reward>> rewards;
    rewards.reserve(taken.size());
    // Keeps the order of the taken tiers, since the parser receives this list beside the server's
    // results.
    for (const ScoreReward& reward : taken) {
        rewards.push_back(reward.reward);
    }
    const std::string laneId = ownLane->scoreTierRewardId;
    // Read before the list is moved into the handler. The server is told only this tier, so for
    // tiers 2 and 3 it gets 3.
    const int lastTier = taken.back().scoreTierIndex;
    userProgression.gameEventService.ClaimAllScoreRewards(
        liveEventId, laneId, lastTier,
        Bind(this, [this, liveEventId, laneId, taken = std::move(taken), rewards = std::move(rewards),
                    addRewardResultsToInbox, onRewardClaimed = std::move(onRewardClaimed)](
                       std::optional<ClaimAllScoreRewardsResponseDto> answer, const MaybeError& error) {
            if (error) {
                // Refused, so nothing was granted: the tiers wait to be claimed again.
                RequeueClaims(liveEventId, laneId, taken);
                if (onRewardClaimed) {
                    onRewardClaimed({}, error);
                }
                return;
            }
            const std::string note = "Claim score reward for " + liveEventId;
            Results results = RewardResultParser::ParseRewardResults(
                &userProgressionData.loot, userProgressionData.items, gameConfig,
                answer ? answer->rewardResults : std::vector<RewardResultDto>(), rewards,
                ProductExtension::GetHeroLevel(userProgressionData), note, true);
            // Without this flag the results reach only the callback, and the caller has to put
            // them in the inbox and save.
            if (addRewardResultsToInbox) {
                userProgressionData.inbox.AddRewardResults(results, note);
                userProgressionData.SaveNow(true);
            }
            if (onRewardClaimed) {
                onRewardClaimed(std::move(results), std::nullopt);
            }
        }));
}

void ScoreRewardsLiveEventProgression::ClaimAllClaimableRewards(const LiveEventProgressionData& liveEvent,
                                                                bool addRewardResultToInbox,
                                                                OnRewardsClaimed callback) {
    // Works on a copy because the passed event may be the record's own, whose lanes change with
    // each claim in the loop.
    const std::vector<ScoreRewardsProgressionData> lanes = liveEvent.scoreRewardLanes;
    if (lanes.empty()) {
        if (callback) {
            callback({}, std::nullopt);
        }
        return;
    }
    auto pending = std::make_shared<PendingLanes>();
    pending->pending = static_cast<int>(lanes.size());
    for (const ScoreRewardsProgressionData& lane : lanes) {
        // The lane's own inbox step is switched off, as the results are merged across lanes first
        // and would otherwise be added twice.
        ClaimAllClaimableTierRewards(
            liveEvent, lane, -1, false,
            [this, pending, addRewardResultToInbox, callback](Results results, const MaybeError& error) {
                if (error) {
                    pending->lastError = error;
                }
                pending->results.insert(pending->results.end(), results.begin(), results.end());
                // With two lanes, the first having nothing to claim, the count goes from 2 to 1 at
                // once and the merge waits for the second lane's answer.
                if (--pending->pending > 0) {
                    return;
                }
                RewardResultParser::MergeRewardResults(pending->results, false);
                if (addRewardResultToInbox) {
                    userProgressionData.inbox.AddRewardResults(pending->results, "ClaimAllClaimableRewards");
                    userProgressionData.SaveNow(true);
                }
                if (callback) {
                    // Can carry both results and an error, when some lanes succeeded and another
                    // failed.
                    callback(pending->results, pending->lastError);
                }
            });
    }
}

// Finds the lowest waiting tier among the lanes open to the player, then claims every lane up to
// it. With lanes waiting at 4 and 2 the limit is 2, so only the second gives a reward; if both
// wait at 3, both do.
void ScoreRewardsLiveEventProgression::ClaimAllRewardsForNextClaimableRewardTier(
    const LiveEventProgressionData& liveEvent, OnRewardsClaimed callback) {
    const std::shared_ptr<LiveEventProgressionData> event =
        userProgressionData.liveEvents.GetLiveEvent(liveEvent.liveEventId, false);
    if (event == nullptr) {
        if (callback) {
            callback({}, Error(kNotAllowed,
                               "Failed to claim tier reward - Can't find live event: " + liveEvent.liveEventId));
        }
        return;
    }
    std::optional<int> lowestTier;
    for (const ScoreRewardsProgressionData& lane : event->scoreRewardLanes) {
        const ScoreReward* next = lane.PeekClaim();
        // Locked lanes must not set the limit: one waiting at tier 1 would hold it at 1, and an
        // open lane waiting at 3 could then claim nothing.
        if (next != nullptr && event->IsRewardsAvailable(lane)) {
            // For the first lane found, value_or compares the tier with itself, which makes it the
            // starting minimum.
            lowestTier = std::min(lowestTier.value_or(next->scoreTierIndex), next->scoreTierIndex);
        }
    }
    if (event->scoreRewardLanes.empty() || !lowestTier) {
        if (callback) {
            callback({}, std::nullopt);
        }
        return;
    }
    const std::vector<ScoreRewardsProgressionData> lanes = event->scoreRewardLanes;
    auto pending = std::make_shared<PendingLanes>();
    pending->pending = static_cast<int>(lanes.size());
    for (const ScoreRewardsProgressionData& lane : lanes) {
        ClaimAllClaimableTierRewards(
            *event, lane, *lowestTier, false, [this, pending, callback](Results results, const MaybeError& error) {
                if (error) {
                    pending->lastError = error;
                }
                pending->results.insert(pending->results.end(), results.begin(), results.end());
                if (--pending->pending > 0) {
                    return;
                }
                RewardResultParser::MergeRewardResults(pending->results, false);
                // Here the inbox step is not optional, and it also runs when a lane failed, with
                // whatever the others returned.
                userProgressionData.inbox.AddRewardResults(pending->results,
                                                           "ClaimAllRewardsForNextClaimableRewardTier");
                userProgressionData.SaveNow(true);
                if (callback) {
                    callback(pending->results, pending->lastError);
                }
            });
    }
}

}  // namespace grix
