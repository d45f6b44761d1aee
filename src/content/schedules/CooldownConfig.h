#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/OrderedMap.h"
#include "content/schedules/SchedulerConfig.h"

namespace grix {

/// The rule of a limited action: how long to wait after a use and how many uses there are. Held by value.
struct CooldownConfig {
    /// Absent or zero: no wait.
    std::optional<TimeSpan> duration;

    /// Uses per slot of the governing schedule; 0 or less is unlimited.
    int maxActivations = 0;

    /// 1 or more switches to stored attempts, which refill over `duration`.
    int maxBufferedAttempts = 0;
    int startBufferedAttempts = 0;

    /// The CooldownPoolConfig shared with other cooldowns; empty when not pooled.
    std::string cooldownPoolConfigId;

    /// The id under which the player's pool is kept.
    std::string cooldownPoolId;

    bool HasDuration() const { return duration && *duration != TimeSpan::Zero(); }
    bool IsEmpty() const { return !HasDuration() && maxActivations <= 0 && !IsUsingBufferedAttempts(); }
    bool IsUsingBufferedAttempts() const { return maxBufferedAttempts > 0; }
    int GetNumMaxActivations() const { return IsUsingBufferedAttempts() ? maxBufferedAttempts : maxActivations; }

    bool operator==(const CooldownConfig&) const = default;
    void Describe(Archive& archive);
};

namespace CooldownConfigExtension {

inline bool IsNullOrEmpty(const CooldownConfig* cooldown) {
    return cooldown == nullptr || cooldown->IsEmpty();
}

inline bool IsNullOrEmpty(const std::optional<CooldownConfig>& cooldown) {
    return !cooldown || cooldown->IsEmpty();
}

}  // namespace CooldownConfigExtension

/// A rule that several cooldowns share, and the schedule whose slots reset it.
struct CooldownPoolConfig {
    CooldownConfig cooldownConfig;
    std::shared_ptr<const SchedulerConfig> resetScheduler;
    std::string resetSchedulerId;
};

struct CooldownPoolsConfig {
    OrderedMap<std::string, CooldownPoolConfig> cooldownPools;
};

}  // namespace grix
