/*
 * Turns the message's durations, time slots, schedulers and cooldowns into config values. The
 * readers build on one another: durations and slots feed the schedulers, and GetCooldown feeds the
 * cooldown pools. GetCooldownPools alone needs the GameConfig, where it looks up reset schedulers
 * by id, so the result of GetSchedulers has to be stored there first.
 */
#include "content/parser/ScheduleReaders.h"

#include "content/parser/SectionReaders.h"
#include "core/time/DateTimeExtension.h"

namespace grix::GameConfigParser {

Duration GetDuration(const std::optional<DurationDto>& durationDto) {
    if (!durationDto) {
        return {};
    }
    return {durationDto->days, durationDto->hours, durationDto->minutes, durationDto->seconds};
}

TimeSpan GetTimeSpan(const std::optional<DurationDto>& durationDto) {
    return durationDto ? durationDto->GetTimeSpan() : TimeSpan::Zero();
}

// Scales a span of one millisecond by the count, so 1500 gives one and a half seconds.
TimeSpan GetTimeSpan(int64_t durationMs) {
    return TimeSpan::FromMilliseconds(1) * durationMs;
}

std::optional<TimeSlot> GetTimeSlot(const std::optional<TimeSlotConfigDto>& timeSlotDto, std::string_view logHint) {
    if (!timeSlotDto) {
        return std::nullopt;
    }

    // Both ends arrive as text holding Unix milliseconds. An absent end goes through the same
    // parser as empty text, so the one check below covers absent and unreadable ends alike.
    const auto start = StringExtension::ToDateTimeUtcFromUnixMs(timeSlotDto->start.value_or(""));
    const auto end = StringExtension::ToDateTimeUtcFromUnixMs(timeSlotDto->end.value_or(""));
    if (!start || !end) {
        ZTLogger::LogError("Failed to parse TimeSlot for: {}", logHint);
        return std::nullopt;
    }
    return TimeSlot{*start, *end};
}

std::shared_ptr<const SchedulerConfig> GetScheduler(const SchedulerConfigDto& schedulerDto) {
    // A closed duration that is present but default passes. This test runs before the slot is
    // read, so a scheduler with a real closed duration gives null even when its slot is missing
    // too, and does not throw.
    if (schedulerDto.closedDuration && !schedulerDto.closedDuration->IsDefault()) {
        ZTLogger::LogError("Scheduler using closed duration, not supported");
        return nullptr;
    }

    const std::string logHint = "scheduler " + schedulerDto.schedulerId;
    // GetTimeSlot only returns nothing for a bad slot; RequiredPart turns that into the throw.
    return std::make_shared<SchedulerConfig>(SchedulerConfig{
        .openDuration = GetTimeSpan(schedulerDto.openDuration),
        .activeTimeSlot = RequiredPart(GetTimeSlot(schedulerDto.activeTimeSlot, logHint), "activeTimeSlot", logHint),
        .skipResetCooldownForNewSlot = schedulerDto.skipResetCooldownForNewSlot,
    });
}

// Start and end are numbers here, so there is no text to parse, and an absent record gives null
// without a log entry.
std::shared_ptr<const SchedulerConfig> GetScheduler(const std::optional<SimpleSchedulerConfigDto>& schedulerDto) {
    if (!schedulerDto) {
        return nullptr;
    }
    return std::make_shared<SchedulerConfig>(SchedulerConfig{
        .openDuration = GetTimeSpan(schedulerDto->duration),
        .activeTimeSlot = {DateTime::FromUnixMilliseconds(schedulerDto->start),
                           DateTime::FromUnixMilliseconds(schedulerDto->end)},
        .skipResetCooldownForNewSlot = schedulerDto->skipResetCooldownForNewSlot,
    });
}

SharedTable<SchedulerConfig> GetSchedulers(const SchedulersConfigDto& schedulersDto) {
    SharedTable<SchedulerConfig> schedulers;
    for (const auto& [id, schedulerDto] : schedulersDto.schedulers) {
        // A scheduler that GetScheduler turns down keeps its id with a null value, so finding the
        // id does not mean there is a scheduler.
        schedulers[id] = GetScheduler(schedulerDto);
    }
    return schedulers;
}

CooldownConfig GetCooldown(const std::optional<CooldownConfigDto>& cooldownDto) {
    if (!cooldownDto) {
        return {};
    }
    // The pool id falls back to the pool's config id: with config id "arena" and no pool id, both
    // fields hold "arena", while a pool id of "arena_2" is kept as it is.
    return {
        .duration = GetTimeSpan(cooldownDto->duration),
        .maxActivations = cooldownDto->maxActivations,
        .maxBufferedAttempts = cooldownDto->maxBufferedAttempts,
        .startBufferedAttempts = cooldownDto->startBufferedAttempts,
        .cooldownPoolConfigId = cooldownDto->cooldownPoolConfigId,
        .cooldownPoolId = cooldownDto->cooldownPoolId.value_or(cooldownDto->cooldownPoolConfigId),
    };
}

CooldownPoolsConfig GetCooldownPools(const CooldownPoolsConfigDto& poolsDto, const GameConfig& gameConfig) {
    CooldownPoolsConfig pools;
    for (const auto& [id, poolDto] : RequiredPart(poolsDto.cooldownPools, "cooldownPools.cooldownPools")) {
        // The scheduler's id is kept beside the resolved scheduler, so it remains known whatever
        // the lookup returns.
        pools.cooldownPools[id] = {
            .cooldownConfig = GetCooldown(poolDto.cooldown),
            .resetScheduler = gameConfig.GetScheduler(poolDto.resetSchedulerId),
            .resetSchedulerId = poolDto.resetSchedulerId,
        };
    }
    return pools;
}

}  // namespace grix::GameConfigParser
