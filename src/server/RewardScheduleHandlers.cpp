// Reward schedules: the daily login reward, one reward in each slot of its scheduler, taken in order, with the
// client's own period record deciding what may be claimed when, and the developers' cheats over it.

#include <fmt/format.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/settings/Locks.h"
#include "messages/requests/events/AccountRequests.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/responses/QuestResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/schedules/RewardScheduleProgressionData.h"
#include "progress/schedules/RewardSchedulesProgressionData.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/PlayerChanges.h"
#include "server/ServerRewardSchedules.h"

namespace grix {
namespace {

constexpr const char* kLoginScheduler = "scheduler_daily_login";

RewardConfigDto Items(std::initializer_list<std::pair<const char*, int>> items, int loyaltyPoints) {
    RewardConfigDto reward;
    reward.loyaltyPoints = loyaltyPoints;
    for (const auto& [itemId, amount] : items) {
        reward.items.insert_or_assign(itemId, LootItemDto{.min = amount});
    }
    return reward;
}

/// The week of login rewards that this back end hands out, a day each; the content leaves them to the back end. Their
/// loyalty points add up to the first loyalty tier.
std::vector<RewardConfigDto> LoginRewards() {
    return {
        Items({{"currency_gold", 500}}, 5),           Items({{"currency_gold", 1000}}, 5),
        Items({{"currency_diamonds", 10}}, 5),        Items({{"currency_gold", 1500}}, 5),
        Items({{"currency_chest_token_main", 1}}, 5), Items({{"currency_gold", 2000}}, 5),
        Items({{"currency_diamonds", 50}}, 20),
    };
}

std::optional<GameEventOutcome> CheckServed(const std::string& rewardScheduleId) {
    if (rewardScheduleId != RewardSchedulesProgressionData::dailyLoginBonusRewardScheduleId) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotServed,
            fmt::format("The local back end has no reward schedule {}, only the daily login reward", rewardScheduleId));
    }
    return std::nullopt;
}

/// The client's record of the stored period, bound to the content.
std::optional<RewardSchedulePeriodProgressionData> Period(const GameConfig& content, const RewardPeriodDto& stored) {
    if (stored.startTime.empty() || stored.rewards.empty()) {
        return std::nullopt;
    }
    RewardSchedulePeriodProgressionData period;
    period.numClaimedRewards = stored.numClaimedRewards;
    period.schedulerId = stored.schedulerId;
    period.rewardScheduleTier = stored.rewardScheduleTier;
    period.rewardConfigDtos = stored.rewards;
    period.startTime = DateTime::FromUnixMilliseconds(std::stoll(stored.startTime));
    period.lastClaimedTime = stored.lastClaimedOn.empty()
                                 ? DateTime::MinValue()
                                 : DateTime::FromUnixMilliseconds(std::stoll(stored.lastClaimedOn));
    period.InitModel(content);
    return period;
}

/// The player's schedule, with a new period from the current slot when there is none or the last one has ended.
RewardScheduleDto& Schedule(PlayerStateDto& player, const GameConfig& content, int64_t nowMs,
                            const std::string& rewardScheduleId) {
    auto& schedules = player.hero->dynamicRewardSchedules->rewardSchedules;
    auto found = std::ranges::find(schedules, rewardScheduleId, &RewardScheduleDto::rewardScheduleId);
    if (found == schedules.end()) {
        schedules.push_back(RewardScheduleDto{.rewardScheduleId = rewardScheduleId});
        found = std::prev(schedules.end());
    }
    const DateTime now = DateTime::FromUnixMilliseconds(nowMs);
    const std::optional<RewardSchedulePeriodProgressionData> period =
        found->period ? Period(content, *found->period) : std::nullopt;
    if (!period || period->HasEnded(now)) {
        const SchedulerConfig* scheduler = content.GetScheduler(kLoginScheduler).get();
        const DateTime start = SchedulerConfig::GetSchedulerSlot(scheduler, now).start;
        found->period = RewardPeriodDto{
            .lastClaimedOn = "",
            .startTime = std::to_string(start.ToUnixMilliseconds()),
            .numClaimedRewards = 0,
            .rewardScheduleTier = 0,
            .schedulerId = kLoginScheduler,
            .rewards = LoginRewards(),
        };
    }
    return *found;
}

GameEventOutcome GetRewardSchedule(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GetRewardScheduleRequestDto>(event.eventData.text);
    if (auto refusal = CheckServed(request.rewardScheduleId)) {
        return *refusal;
    }
    GetRewardScheduleResponseDto answer;
    answer.timestamp = context.nowMs;
    answer.rewardSchedule = Schedule(context.player, *context.content, context.nowMs, request.rewardScheduleId);
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome ClaimScheduledReward(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimScheduledRewardRequestDto>(event.eventData.text);
    if (auto refusal = CheckServed(request.rewardScheduleId)) {
        return *refusal;
    }
    if (context.content->locks) {
        if (const auto unmet = PlayerChanges::UnmetLock(context, context.content->locks->dailyLoginBonus)) {
            return GameEventRefusals::Locked(fmt::format("The daily login reward is locked: {}", *unmet));
        }
    }
    RewardScheduleDto& schedule = Schedule(context.player, *context.content, context.nowMs, request.rewardScheduleId);
    const std::optional<RewardSchedulePeriodProgressionData> period = Period(*context.content, *schedule.period);
    const DateTime now = DateTime::FromUnixMilliseconds(context.nowMs);
    if (!period || period->AllRewardsClaimed()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        "Every reward of the daily login period has been claimed");
    }
    // A developer's cheat claim takes the next day's reward at once, as the client's cheat mode offers it.
    const bool cheat = !GameEventRefusals::UnlessCheat(context, event).has_value();
    if (!cheat && !period->CanClaimScheduledReward(now)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        "The daily login reward has been claimed in this slot already");
    }
    ClaimScheduledRewardResponseDto answer;
    answer.rewardScheduleId = request.rewardScheduleId;
    if (const std::shared_ptr<const Reward> reward = period->GetReward(period->numClaimedRewards)) {
        answer.rewardResult = PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId));
        answer.rewardResult->eventId = event.eventId;
    }
    schedule.period->numClaimedRewards++;
    schedule.period->lastClaimedOn = std::to_string(context.nowMs);
    answer.numClaimedRewards = schedule.period->numClaimedRewards;
    answer.lastClaimedOn = schedule.period->lastClaimedOn;
    answer.loyalty = *context.player.hero->loyalty;
    return GameEventOutcome::Success(ToJson(answer));
}

/// The developers' next day: the period's claims as the client set them, so that the slot of the last claim is the
/// client's too.
GameEventOutcome CheatSetClaimedScheduledRewards(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetClaimedScheduledRewardsRequestDto>(event.eventData.text);
    if (auto refusal = CheckServed(request.rewardScheduleId)) {
        return *refusal;
    }
    RewardScheduleDto& schedule = Schedule(context.player, *context.content, context.nowMs, request.rewardScheduleId);
    if (request.numClaimedRewards < 0 ||
        request.numClaimedRewards > static_cast<int>(schedule.period->rewards.size())) {
        return GameEventRefusals::BadRequest(fmt::format("The period has {} rewards, not {} claimed",
                                                         schedule.period->rewards.size(), request.numClaimedRewards));
    }
    if (!request.lastClaimedOn.empty()) {
        // A last claim that is no time throws, which refuses the request.
        (void)std::stoll(request.lastClaimedOn);
    }
    schedule.period->numClaimedRewards = request.numClaimedRewards;
    schedule.period->lastClaimedOn = request.lastClaimedOn;
    return GameEventOutcome::Success();
}

/// The developers' reset: the schedule goes, and the next request or state hands out the period of the moment.
GameEventOutcome CheatResetRewardSchedule(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ResetRewardScheduleRequestDto>(event.eventData.text);
    if (auto refusal = CheckServed(request.rewardScheduleId)) {
        return *refusal;
    }
    std::erase_if(context.player.hero->dynamicRewardSchedules->rewardSchedules, [&](const RewardScheduleDto& schedule) {
        return schedule.rewardScheduleId == request.rewardScheduleId;
    });
    return GameEventOutcome::Success();
}

}  // namespace

void ServerRewardSchedules::HandOut(PlayerStateDto& player, const GameConfig* content, int64_t nowMs) {
    if (content != nullptr && content->GetScheduler(kLoginScheduler) != nullptr) {
        Schedule(player, *content, nowMs, RewardSchedulesProgressionData::dailyLoginBonusRewardScheduleId);
    }
}

void AddRewardScheduleHandlers(GameEventHandlers& handlers) {
    handlers.AddNeedingConfig({
        {"GET_REWARD_SCHEDULE", GetRewardSchedule},
        {"CLAIM_SCHEDULED_REWARD_2", ClaimScheduledReward},
    });
    handlers.AddCheats({
        {"CHEAT__SET_CLAIMED_SCHEDULED_REWARDS_2", CheatSetClaimedScheduledRewards},
        {"CHEAT__RESET_REWARD_SCHEDULE_2", CheatResetRewardSchedule},
    });
}

}  // namespace grix
