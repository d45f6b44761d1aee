#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/config/LockConfigDto.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/config/ScheduleDtos.h"

namespace grix {

class Archive;

/// One battle of a location.
struct EncounterConfigDto {
    std::string levelId;
    int energyCost = 0;
    int enemyLevel = 0;
    int enemyHp = 0;
    int enemyPower = 0;
    std::vector<std::string> tags;
    OrderedMap<std::string, std::string> parameters;
    std::optional<RewardConfigDto> reward;
    std::optional<RewardConfigDto> firstTimeReward;
    std::string lineupRestrictionId;

    void Describe(Archive& archive);
};

/// A place on the map or in a game mode, with its battles in order.
struct LocationConfigDto {
    std::string type;
    int order = 0;
    bool training = false;
    std::string afterComplete;
    std::string schedulerId;
    std::optional<LockConfigDto> unlockCriteria;
    std::optional<CooldownConfigDto> startLocationCooldown;
    std::optional<CooldownConfigDto> startLocationLockCooldown;
    std::vector<std::optional<EncounterConfigDto>> encounters;
    std::vector<std::string> tags;

    void Describe(Archive& archive);
};

/// The "world" section of the game config.
struct WorldConfigDto {
    OrderedMap<std::string, std::optional<LocationConfigDto>> locations;

    void Describe(Archive& archive);
};

}  // namespace grix
