#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "content/schedules/CooldownConfig.h"
#include "content/schedules/Duration.h"
#include "content/schedules/SchedulerConfig.h"
#include "messages/config/ScheduleDtos.h"

// Durations, time slots, schedulers and cooldowns. A time text that is not a number throws.

namespace grix::GameConfigParser {

// An absent duration is zero.
Duration GetDuration(const std::optional<DurationDto>& durationDto);
TimeSpan GetTimeSpan(const std::optional<DurationDto>& durationDto);
TimeSpan GetTimeSpan(int64_t durationMs);

/// A slot that lacks an end is logged and gives nothing.
std::optional<TimeSlot> GetTimeSlot(const std::optional<TimeSlotConfigDto>& timeSlotDto, std::string_view logHint);

/// Null, with an error logged, for one with a closed duration. Throws for one without a time slot.
std::shared_ptr<const SchedulerConfig> GetScheduler(const SchedulerConfigDto& schedulerDto);
std::shared_ptr<const SchedulerConfig> GetScheduler(const std::optional<SimpleSchedulerConfigDto>& schedulerDto);

/// An absent record gives a cooldown that limits nothing.
CooldownConfig GetCooldown(const std::optional<CooldownConfigDto>& cooldownDto);

}  // namespace grix::GameConfigParser
