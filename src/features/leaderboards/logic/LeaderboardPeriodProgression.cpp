/*
 * Claims the period results of a leaderboard one at a time and takes over what the server answers.
 * ClaimNextClaimablePeriod picks a result, raises claimingReward and sends the event; its callback
 * updates the results and the inbox, saves, lowers the flag and informs the caller. Until then the
 * record stays as it was. CanClaim makes the same checks beforehand without logging errors.
 */
#include "features/leaderboards/logic/LeaderboardPeriodProgression.h"

#include "base/Bind.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "messages/responses/PvpResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/leaderboards/LeaderboardTranslation.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"

namespace grix {

LeaderboardPeriodProgression::LeaderboardPeriodProgression(UserProgression& userProgression,
                                                           const GameConfig& gameConfig)
    : userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData),
      gameConfig(gameConfig) {}

bool LeaderboardPeriodProgression::CanClaim(const LeaderboardProgressionData* leaderboard) const {
    if (leaderboard == nullptr || !leaderboard->period) {
        return false;
    }
    return !claimingReward &&
           leaderboard->period->GetNextClaimablePeriodResult(TimeManager::ServerTimeUtc()) != nullptr;
}

bool LeaderboardPeriodProgression::ClaimNextClaimablePeriod(const LeaderboardProgressionData* leaderboard,
                                                            OnClaim callback) {
    // The flag belongs to this object and not to a leaderboard, so a claim under way for one
    // leaderboard holds back the others too.
    if (claimingReward) {
        GrixLogger::LogError("Already claiming period result, skipping");
        return false;
    }
    if (leaderboard == nullptr || !leaderboard->period) {
        GrixLogger::LogError("Can't claim period result");
        return false;
    }
    const PeriodResultProgressionData* next =
        leaderboard->period->GetNextClaimablePeriodResult(TimeManager::ServerTimeUtc());
    if (next == nullptr) {
        GrixLogger::LogError("No claimable period result, skipping");
        return false;
    }
    GrixLogger::LogDebug("ClaimNextClaimablePeriod");
    // Raised before the send, so that an answer arriving within the call still finds it set and
    // leaves it lowered.
    claimingReward = true;
    // The id is copied and the record looked up again in the callback, so the pointer passed in
    // need not last until the answer.
    const std::string leaderboardId = leaderboard->leaderboardId;
    // The chosen result is captured as a copy because the callback replaces the list that next
    // points into.
    userProgression.gameEventService.ClaimNextPeriodResult(
        leaderboardId, Bind(this, [this, leaderboardId, chosen = *next, callback = std::move(callback)](
                                      std::optional<ClaimPeriodResultResponseDto> answer, const MaybeError& error) {
            // Stays null on an error or when the answer has no reward, and the caller receives it
            // that way.
            std::shared_ptr<RewardResult> result;
            if (!error && answer) {
                LeaderboardProgressionData* record =
                    userProgressionData.leaderboards.GetLeaderboardProgression(leaderboardId);
                // A missing record skips only the results; the reward still goes to the inbox.
                if (record != nullptr && record->period) {
                    record->period->results =
                        ResponseDtoTranslator::GetPeriodResults(gameConfig, answer->periodResults);
                }
                if (answer->rewardResult) {
                    result = userProgressionData.inbox.AddRewardResult(*answer->rewardResult, chosen.reward.get(),
                                                                       "Period result reward", true);
                }
                // Saved after both updates, so the new results and the reward are stored together.
                userProgressionData.SaveNow(true);
            }
            // Lowered on failure as well, so a retry is possible, and before the callback, so that
            // the callback can start the next claim.
            claimingReward = false;
            if (callback) {
                callback(chosen, result, error);
            }
        }));
    // True means that the request was sent; the outcome comes through the callback.
    return true;
}

void LeaderboardPeriodProgression::Cheat_SetPeriodResultEndTime(const std::string& leaderboardId) {
    LeaderboardProgressionData* record = userProgressionData.leaderboards.GetLeaderboardProgression(leaderboardId);
    if (record == nullptr || !record->period) {
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    // Without a current result nothing changes on either side, and back() below needs a list that
    // is not empty.
    if (record->period->GetCurrentPeriodResult(now) == nullptr) {
        return;
    }
    // The current result is the last one.
    record->period->results.back().endTime = now;
    userProgression.gameEventService.Cheat_SetPeriodEndTime(leaderboardId);
}

}  // namespace grix
