/*
 * Keeps reward schedules current and claims their rewards through the game event service. Update
 * looks for schedules whose period has ended and asks for their successors, which are applied when
 * the answer comes. A claim is checked locally, sent, and on success written into the schedule,
 * loyalty and inbox data, which is then saved before the caller's callback runs. claimState is
 * shared by the claims of all schedules and lets one run at a time. Periods are judged by server
 * time, not by the device's clock.
 */
#include "features/schedules/logic/RewardScheduleProgression.h"

#include <vector>

#include "base/Bind.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "messages/responses/QuestResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/schedules/RewardSchedulesProgressionData.h"
#include "progress/store/LoyaltyProgressionData.h"
#include "services/events/GameEventService.h"
#include "services/sync/GameStateSynchronizer.h"

namespace grix {

RewardScheduleProgression::RewardScheduleProgression(UserProgression& userProgression,
                                                     UserProgressionData& userProgressionData,
                                                     GameEventService& gameEventService, const GameConfig& gameConfig)
    : userProgressionData(userProgressionData),
      userProgression(userProgression),
      gameEventService(gameEventService),
      gameConfig(gameConfig) {}

void RewardScheduleProgression::Update() {
    // Requests are sent after the walk, which they do not change.
    std::vector<std::string> ended;
    for (auto& [id, schedule] : userProgressionData.rewardSchedules.rewardSchedules) {
        if (schedule.period && schedule.period->HasEnded(TimeManager::ServerTimeUtc())) {
            ended.push_back(id);
        }
    }
    for (const std::string& id : ended) {
        // Each schedule is looked up again by its id, so one that is gone by now is skipped
        // instead of being reached through a stale pointer.
        if (RewardScheduleProgressionData* schedule =
                userProgressionData.rewardSchedules.GetRewardScheduleProgressionData(id)) {
            RequestNewScheduleIfItHasEnded(id, *schedule);
        }
    }
}

bool RewardScheduleProgression::RequestNewScheduleIfItHasEnded(const std::string& rewardScheduleId,
                                                               RewardScheduleProgressionData& schedule) {
    // TryEndSchedule has the last word on whether the schedule is over; a request goes out only
    // when it agrees. The result says whether a request was sent, not whether a new schedule has
    // arrived.
    if (!schedule.TryEndSchedule(TimeManager::ServerTimeUtc())) {
        return false;
    }
    RequestRewardSchedule(rewardScheduleId);
    return true;
}

void RewardScheduleProgression::RequestRewardSchedule(const std::string& rewardScheduleId) {
    gameEventService.GetRewardSchedule(
        rewardScheduleId, Bind(this, [this](std::optional<GetRewardScheduleResponseDto> answer, MaybeError error) {
            // On an error or an answer without a schedule the local data stays as it is.
            if (error || !answer || !answer->rewardSchedule) {
                return;
            }
            GameStateSynchronizer::ApplyRewardSchedule(userProgressionData.rewardSchedules, *answer->rewardSchedule);
        }));
}

bool RewardScheduleProgression::ClaimAvailableScheduledReward(ClaimScheduleRewardCallback callback) {
    return ClaimScheduledReward(RewardSchedulesProgressionData::dailyLoginBonusRewardScheduleId, std::move(callback),
                                false);
}

// Returns true once the request is sent, which does not yet mean that the reward was granted; the
// outcome comes through the callback. On false nothing was sent and the callback is not called, so
// the caller has to handle that case itself.
bool RewardScheduleProgression::ClaimScheduledReward(const std::string& rewardScheduleId,
                                                     ClaimScheduleRewardCallback callback, bool cheat) {
    // The check does not look at the id, so a claim under way for one schedule also holds back
    // claims for the others. Both Fail and Success let the next claim through.
    if (claimState == ClaimState::InProgress) {
        return false;
    }
    RewardSchedulesProgressionData& schedules = userProgressionData.rewardSchedules;
    RewardScheduleProgressionData* schedule = schedules.GetRewardScheduleProgressionData(rewardScheduleId);
    if (schedule == nullptr) {
        return false;
    }
    const bool canClaim = schedules.CanClaimScheduledReward(TimeManager::ServerTimeUtc(), schedule);
    if (!canClaim && !cheat) {
        return false;
    }

    claimState = ClaimState::InProgress;
    // The reward is picked before sending, because the answer moves numClaimedRewards on. With 2
    // claimed so far the index is 2, the third reward counted from zero; read after SetClaimed it
    // would be the one that follows.
    std::shared_ptr<const Reward> reward;
    if (schedule->period) {
        reward = schedule->period->GetReward(schedule->period->numClaimedRewards);
    }
    gameEventService.ClaimScheduledReward(
        rewardScheduleId,
        Bind(this,
             [this, rewardScheduleId, reward, callback = std::move(callback)](
                 std::optional<ClaimScheduledRewardResponseDto> answer, MaybeError error) {
                 if (error) {
                     claimState = ClaimState::Fail;
                     // A failed claim changes no schedule, loyalty or inbox data, so it can be
                     // tried again.
                     CallIfSet(callback, std::nullopt, nullptr, error);
                     return;
                 }
                 claimState = ClaimState::Success;
                 const ClaimScheduledRewardResponseDto response = answer.value_or(ClaimScheduledRewardResponseDto());
                 std::optional<DateTime> lastClaimedOn;
                 // By now the claim has succeeded, so a time that can't be read must not stop the
                 // rest: lastClaimedOn stays empty, SetClaimed is skipped, and the reward is still
                 // added and saved.
                 try {
                     lastClaimedOn = TimeManager::ConvertToClientTime(
                         StringExtension::ToDateTimeUtcFromUnixMs(response.lastClaimedOn));
                 } catch (const std::exception&) {
                     GrixLogger::LogWarning("Ignoring lastClaimedOn that is no time: {}", response.lastClaimedOn);
                 }
                 GrixLogger::LogDebug(
                     "Response numClaimedRewards: {} Response converted to client time: {} Response non-converted time "
                     "{}",
                     response.numClaimedRewards, lastClaimedOn ? lastClaimedOn->ToString() : "",
                     response.lastClaimedOn);
                 GrixLogger::LogDebug("Server time: {}", TimeManager::ServerTimeUtc().ToString());

                 // Looked up again instead of captured, as the schedule can be removed while the
                 // request is under way, for example by Cheat_ResetRewardSchedule. The reward is
                 // added even then.
                 RewardScheduleProgressionData* schedule =
                     userProgressionData.rewardSchedules.GetRewardScheduleProgressionData(rewardScheduleId);
                 if (schedule != nullptr && schedule->period && lastClaimedOn) {
                     schedule->period->SetClaimed(response.numClaimedRewards, *lastClaimedOn);
                 }
                 GameStateSynchronizer::ApplyLoyaltyFromServer(userProgressionData.loyalty,
                                                               response.loyalty ? &*response.loyalty : nullptr);
                 std::shared_ptr<RewardResult> result =
                     userProgressionData.inbox.AddRewardResult(response.rewardResult, reward, "scheduled reward", true);
                 // One save covers the schedule, loyalty and inbox changes above. The callback
                 // comes last, so it sees the finished data and may itself start another claim.
                 userProgressionData.SaveNow();
                 GlobalEvents::RequestRedDotUpdate();
                 CallIfSet(callback, answer, result, std::nullopt);
             }),
        !canClaim);
    return true;
}

void RewardScheduleProgression::Cheat_NextScheduledReward(const std::string& rewardScheduleId) {
    RewardSchedulesProgressionData& schedules = userProgressionData.rewardSchedules;
    RewardScheduleProgressionData* schedule = schedules.GetRewardScheduleProgressionData(rewardScheduleId);
    if (schedule == nullptr || !schedule->period) {
        return;
    }
    // The local step comes first, because the call below sends the count and time as they stand
    // after it.
    schedules.Cheat_NextScheduledReward(rewardScheduleId);
    gameEventService.Cheat_CheatSetClaimedScheduledRewards(rewardScheduleId, schedule->period->numClaimedRewards,
                                                           schedule->period->lastClaimedTime);
    GlobalEvents::RequestRedDotUpdate();
}

void RewardScheduleProgression::Cheat_ResetRewardSchedule(const std::string& rewardScheduleId) {
    // Removes the local schedule and saves before telling the service. No new schedule is
    // requested here, and Update won't ask for one either, since it walks only the schedules that
    // are held.
    userProgressionData.rewardSchedules.Remove(rewardScheduleId);
    userProgressionData.SaveNow();
    gameEventService.Cheat_ResetRewardSchedule(rewardScheduleId);
    GlobalEvents::RequestRedDotUpdate();
}

}  // namespace grix
