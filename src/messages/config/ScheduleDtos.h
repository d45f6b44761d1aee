#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/OrderedMap.h"
#include "messages/common/DurationDto.h"

namespace grix {

class Archive;

/// Both ends are milliseconds since 1970 UTC. Only equipment sets may leave one out.
struct TimeSlotConfigDto {
    std::optional<std::string> start;
    std::optional<std::string> end;

    void Describe(Archive& archive);
};

/// Windows of `openDuration`, back to back inside the time slot.
struct SchedulerConfigDto {
    std::string schedulerId;
    std::optional<DurationDto> openDuration;
    std::optional<DurationDto> closedDuration;  ///< Not supported: must be zero.
    std::optional<TimeSlotConfigDto> activeTimeSlot;
    bool skipResetCooldownForNewSlot = false;

    void Describe(Archive& archive);
};

struct SchedulersConfigDto {
    OrderedMap<std::string, SchedulerConfigDto> schedulers;

    void Describe(Archive& archive);
};

/// A scheduler as the server sends it inside player state. All three numbers are milliseconds.
struct SimpleSchedulerConfigDto {
    int64_t start = 0;
    int64_t end = 0;
    int64_t duration = 0;
    bool skipResetCooldownForNewSlot = false;

    void Describe(Archive& archive);
};

/// How often something may be used. Cooldowns that name the same pool share their state.
struct CooldownConfigDto {
    std::optional<DurationDto> duration;
    int maxActivations = 0;
    int maxBufferedAttempts = 0;
    int startBufferedAttempts = 0;
    std::optional<std::string> cooldownPoolId;
    std::string cooldownPoolConfigId;

    void Describe(Archive& archive);
};

struct CooldownPoolConfigDto {
    std::optional<CooldownConfigDto> cooldown;
    std::string resetSchedulerId;

    void Describe(Archive& archive);
};

struct CooldownPoolsConfigDto {
    std::optional<OrderedMap<std::string, CooldownPoolConfigDto>> cooldownPools;

    void Describe(Archive& archive);
};

}  // namespace grix
