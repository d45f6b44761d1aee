/*
 * Sits between callers and the leaderboard synchronizer: it decides whether a page, state or claim
 * request may go out, and folds the answer into the player's stored progression. State answers
 * update the stored records, page answers update the main positions and are announced through
 * onGetLeaderboard, and claim answers pass through the inbox and end in a save. Update sends state
 * requests by itself for the records picked by the auto-request cache. The waiting mark of a page
 * and the single claim flag are both set before sending and cleared first thing in the answer.
 */
#include "features/leaderboards/logic/LeaderboardProgression.h"

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/parser/RewardReaders.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/leaderboards/logic/ILeaderboardSynchronizer.h"
#include "features/leaderboards/logic/LeaderboardSynchronizer.h"
#include "messages/responses/PvpResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/leaderboards/PvpLeaderboard.h"

namespace grix {

// leaderboardsProgressionData is a reference into userProgressionData, so both names reach the
// same records and userProgressionData has to outlive this object. Only the synchronizer is owned.
LeaderboardProgression::LeaderboardProgression(std::unique_ptr<ILeaderboardSynchronizer> leaderboardSynchronizer,
                                               UserProgressionData& userProgressionData, const GameConfig& gameConfig)
    : leaderboardsProgressionData(userProgressionData.leaderboards),
      userProgressionData(userProgressionData),
      gameConfig(gameConfig),
      leaderboardSynchronizer(std::move(leaderboardSynchronizer)) {}

// Defined here because the header only forward-declares ILeaderboardSynchronizer, and unique_ptr
// needs the complete type to delete it.
LeaderboardProgression::~LeaderboardProgression() = default;

// An override changes the clock behind the state refresh test and the time stored with main
// positions. The page cache does not go through it.
DateTime LeaderboardProgression::GetNow() const {
    return TimeManager::ServerTimeUtc();
}

void LeaderboardProgression::Update() {
    // The requests below may change the map, so walk a copy of its ids.
    std::vector<std::string> ids;
    for (const auto& [id, record] : leaderboardsProgressionData.leaderboards) {
        ids.push_back(id);
    }
    for (const std::string& id : ids) {
        // Looked up again by id, since an earlier pass of this loop may have replaced or removed
        // the record. A removed one gives null and is skipped.
        const LeaderboardProgressionData* record = leaderboardsProgressionData.GetLeaderboardProgression(id);
        if (record != nullptr &&
            leaderboardsProgressionData.autoRequestLeaderboardStateCache
                .ShouldBackgroundRequestLeaderboardToFetchLeaderboardReward(userProgressionData, record)) {
            RequestLeaderboardState(record->leaderboardId);
        }
    }
}

void LeaderboardProgression::RequestLeaderboardState(const std::string& leaderboardId,
                                                     std::optional<TimeSpan> cacheDuration) {
    if (leaderboardId.empty() ||
        !leaderboardsProgressionData.ShouldRefreshLeaderboard(leaderboardId, cacheDuration, GetNow())) {
        return;
    }
    leaderboardSynchronizer->RequestLeaderboardState(
        leaderboardId, Bind(this, [this, leaderboardId](std::optional<GetLeaderboardStateResponseDto> answer,
                                                        const MaybeError& error) {
            // A failed or missing answer leaves the stored record as it was.
            if (error || !answer) {
                return;
            }
            // An answer can arrive without a leaderboard. That is passed on as null rather than
            // dropped here, so UpdateLeaderboard has to accept null.
            leaderboardsProgressionData.UpdateLeaderboard(
                leaderboardId, answer->leaderboard ? &*answer->leaderboard : nullptr, gameConfig);
        }));
}

void LeaderboardProgression::RequestLeaderboard(const std::string& leaderboardId,
                                                std::optional<TimeSpan> cacheDuration) {
    if (leaderboardId.empty()) {
        return;
    }
    Leaderboards& cache = leaderboardsProgressionData.leaderboardsCache;
    // Pages are stamped with the client clock when they arrive, so they are aged by it too.
    if (!cache.CanRequestLeaderboard(leaderboardId, cacheDuration, TimeManager::CurrentClientTimeUtc())) {
        // This runs inside the call, so a listener has to be subscribed before requesting, and
        // must cope with a null page when nothing is cached yet.
        onGetLeaderboard(leaderboardId, cache.GetLeaderboard(leaderboardId));
        return;
    }
    // Marked before sending because a synchronizer may answer inside the call, as the mock does.
    // Marking afterwards would overwrite the cleared mark and leave the leaderboard waiting for
    // good.
    cache.SetWaitingForLeaderboard(leaderboardId, true);
    leaderboardSynchronizer->RequestLeaderboard(
        leaderboardId,
        Bind(this,
             [this, leaderboardId](std::optional<std::shared_ptr<PvpLeaderboard>> page, const MaybeError& error) {
                 // Cleared before the error test, so that a failed request does not block the next
                 // one.
                 leaderboardsProgressionData.leaderboardsCache.SetWaitingForLeaderboard(leaderboardId, false);
                 if (error || !page || *page == nullptr) {
                     return;
                 }
                 const PvpLeaderboard& leaderboard = **page;
                 // The positions are stored before the event is raised, so listeners that read the
                 // progression already see the figures of this page.
                 leaderboardsProgressionData.UpdateMainLeaderboardPositions(leaderboardId, leaderboard.heroPoints,
                                                                            leaderboard.heroPosition,
                                                                            leaderboard.numParticipants, GetNow());
                 onGetLeaderboard(leaderboardId, *page);
             }),
        gameConfig);
}

void LeaderboardProgression::ClaimLeaderboardReward(
    const std::string& leaderboardId, const std::string& rewardScheduleId,
    std::function<void(MaybeError, std::shared_ptr<RewardResult>)> onSeasonResetClaimed) {
    if (claimingLeaderboardReward) {
        return;
    }
    // Both lookups come before the claim flag is set, so these early returns leave the next claim
    // free to go out.
    LeaderboardProgressionData* record = leaderboardsProgressionData.GetLeaderboardProgression(leaderboardId);
    if (record == nullptr) {
        GrixLogger::LogWarning("Failed getting leaderboard progression data for leaderboardId: {}", leaderboardId);
        return;
    }
    if (record->GetLeaderboardRewardScheduleData(rewardScheduleId) == nullptr) {
        GrixLogger::LogWarning(
            "Failed getting leaderboard reward schedule data for leaderboard and rewardScheduleId: {} {}",
            leaderboardId, rewardScheduleId);
        return;
    }
    // One flag covers all leaderboards and schedules: while a claim for one is on its way, a claim
    // for another is refused too.
    claimingLeaderboardReward = true;
    leaderboardSynchronizer->ClaimLeaderboardReward(
        leaderboardId, rewardScheduleId,
        Bind(this, [this, leaderboardId, rewardScheduleId, onSeasonResetClaimed = std::move(onSeasonResetClaimed)](
                       std::optional<ClaimLeaderboardRewardResponseDto> answer, const MaybeError& error) {
            // Cleared ahead of the callbacks below, so a callback may start the next claim
            // straight away.
            claimingLeaderboardReward = false;
            if (error) {
                GrixLogger::LogError("Failed to claim leaderboard reward.");
                if (onSeasonResetClaimed) {
                    onSeasonResetClaimed(error, nullptr);
                }
                return;
            }
            // The record may have been replaced while the claim was on its way.
            LeaderboardProgressionData* record = leaderboardsProgressionData.GetLeaderboardProgression(leaderboardId);
            // Null when the record or its schedule is gone by now. The reward result is still
            // added to the inbox then, only without the matching reward definition.
            LeaderboardRewardScheduleData* schedule =
                record != nullptr ? record->GetLeaderboardRewardScheduleData(rewardScheduleId) : nullptr;
            std::shared_ptr<RewardResult> result;
            if (answer && answer->rewardResult) {
                std::shared_ptr<const Reward> reward;
                // The definition is built from claimableReward, so this has to happen before that
                // field is reset further down.
                if (schedule != nullptr) {
                    reward =
                        GameConfigParser::GetReward(gameConfig, schedule->claimableReward,
                                                    "LeaderboardState rewardResult for leaderboard: " + leaderboardId);
                }
                result = userProgressionData.inbox.AddRewardResult(*answer->rewardResult, reward.get(),
                                                                   "LeaderboardReward for: " + leaderboardId, true);
            } else {
                GrixLogger::LogDebug("Claiming leaderboard reward, but no eligible reward result found.");
            }
            if (schedule != nullptr) {
                // The schedule counts as claimed after any answer without an error, even one that
                // carried no reward result.
                schedule->claimableReward.reset();
                schedule->claimed = true;
            }
            // Saved once the inbox entry and the claimed mark are both in place, so that one save
            // holds the two together.
            userProgressionData.SaveNow(true);
            if (onSeasonResetClaimed) {
                onSeasonResetClaimed(std::nullopt, result);
            }
        }));
}

TimeSpan LeaderboardProgression::GetTimeUntilLeaderboardRewardReadyToClaim(
    DateTime serverNow, const LeaderboardRewardScheduleData* schedule) const {
    if (schedule == nullptr) {
        return TimeSpan();
    }
    // The grace period is added to the time the final position becomes available. With 12:00 and a
    // grace of 5 minutes, for example, 12:02 gives 3 minutes left and 12:05 or later gives zero.
    const DateTime readyOn = schedule->finalPositionAvailableOn + gameConfig.requestGracePeriodLong;
    return serverNow > readyOn ? TimeSpan() : readyOn - serverNow;
}

void LeaderboardProgression::SetMockSynchronizer(const Universe& universe) {
    // The assignment destroys the previous synchronizer. The mock keeps a reference to the
    // universe, so that must live as long as the mock is in use.
    leaderboardSynchronizer = std::make_unique<MockLeaderboardSynchronizer>(leaderboardsProgressionData, universe);
}

}  // namespace grix
