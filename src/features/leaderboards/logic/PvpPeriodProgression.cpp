/*
 * Sends the claim for the next claimable period result and brings the stored results in line with
 * the answer. The result is chosen by server time and copied before sending, and the answer then
 * replaces the stored list, adds the reward to the inbox and saves. One flag holds back further
 * claims from sending until the answer has been handled.
 */
#include "features/leaderboards/logic/PvpPeriodProgression.h"

#include "base/Bind.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "messages/responses/PvpResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/leaderboards/LeaderboardTranslation.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"

namespace grix {

PvpPeriodProgression::PvpPeriodProgression(UserProgression& userProgression, const GameConfig& gameConfig)
    : userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData),
      gameConfig(gameConfig) {}

bool PvpPeriodProgression::CanClaim() const {
    return !claimingReward &&
           userProgressionData.pvp.period.GetNextClaimablePeriodResult(TimeManager::ServerTimeUtc()) != nullptr;
}

bool PvpPeriodProgression::ClaimNextClaimablePeriod(OnClaim callback) {
    if (claimingReward) {
        GrixLogger::LogError("Already claiming pvp period result, skipping");
        return false;
    }
    // The result is looked up again here, so a caller need not have asked CanClaim first.
    const PeriodResultProgressionData* next =
        userProgressionData.pvp.period.GetNextClaimablePeriodResult(TimeManager::ServerTimeUtc());
    if (next == nullptr) {
        GrixLogger::LogError("No claimable pvp period result, skipping");
        return false;
    }
    GrixLogger::LogDebug("ClaimNextClaimablePeriod");
    claimingReward = true;
    // The chosen result is copied into the handler because the stored list is replaced there
    // before the reward and the callback use it.
    userProgression.gameEventService.ClaimNextPvpPeriodResult(
        Bind(this, [this, chosen = *next, callback = std::move(callback)](
                       std::optional<ClaimPvpPeriodRewardResponseDto> answer, const MaybeError& error) {
            std::shared_ptr<RewardResult> result;
            if (!error && answer) {
                // The server's list replaces the stored one whole. After an error this is skipped,
                // so the stored results stay as they were.
                userProgressionData.pvp.period.results =
                    ResponseDtoTranslator::GetPeriodResults(gameConfig, answer->periodResults);
                if (answer->rewardResult) {
                    result = userProgressionData.inbox.AddRewardResult(*answer->rewardResult, chosen.reward.get(),
                                                                       "PvP period result reward", true);
                }
                // Saved even without a reward result, since the list above has changed.
                userProgressionData.SaveNow(true);
            }
            // Cleared before the callback, which may therefore claim the next period at once.
            claimingReward = false;
            if (callback) {
                callback(chosen, result, error);
            }
        }));
    // True means only that the claim was sent; its outcome reaches the callback.
    return true;
}

void PvpPeriodProgression::Cheat_SetPeriodResultEndTime() {
    PeriodProgressionData& period = userProgressionData.pvp.period;
    const DateTime now = TimeManager::ServerTimeUtc();
    if (period.GetCurrentPeriodResult(now) == nullptr) {
        return;
    }
    // The local end time changes at once, without waiting for the server call below.
    period.results.back().endTime = now;
    userProgression.gameEventService.Cheat_SetPvpPeriodEndTime();
}

}  // namespace grix
