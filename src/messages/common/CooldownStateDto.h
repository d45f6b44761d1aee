#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/config/ScheduleDtos.h"

namespace grix {

class Archive;

/// State of a usage cooldown.
struct CooldownStateDto {
    int numActivations = 0;
    int numRestarts = 0;
    std::string lastActivatedOn;

    void Describe(Archive& archive);
};

/// A cooldown that brings its own configuration.
struct GeneralCooldownDto {
    std::optional<CooldownConfigDto> cooldownConfig;
    std::optional<CooldownStateDto> cooldown;
    std::optional<SimpleSchedulerConfigDto> resetCooldownScheduler;

    void Describe(Archive& archive);
};

struct CooldownPoolDto {
    std::string cooldownPoolId;
    std::string cooldownPoolConfigId;
    OrderedMap<std::string, CooldownStateDto> cooldowns;

    void Describe(Archive& archive);
};

/// The cooldowns that several things share.
struct CooldownPoolsDto {
    std::vector<CooldownPoolDto> cooldownPools;

    void Describe(Archive& archive);
};

}  // namespace grix
