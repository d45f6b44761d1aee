#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/units/UnitConfig.h"

namespace grix {

struct CrusadeBattleConfig;
struct CrusadeProgressionData;
struct Universe;

/// The crusade's part of an Encounter: the battle of the crusade's current position, with what persists from the
/// battles before it.
struct CrusadeEncounter {
    CrusadeEncounter() = default;
    CrusadeEncounter(std::string crusadeProgressId, const Universe& universe, int tier, int set, int encounterIndex,
                     bool willSpawnTombstones, const std::vector<std::string>& sacrificedUnitIds,
                     bool creatureBoxIsActive, const GameConfig& gameConfig,
                     const std::vector<UnitConfig>& unlockedUnitConfigs);
    /// At the crusade's current position: tombstones with its side quest, and a creature box while enemies persist.
    CrusadeEncounter(const CrusadeProgressionData& crusade, const Universe& universe, const GameConfig& gameConfig,
                     const std::vector<UnitConfig>& unlockedUnitConfigs);

    bool creatureBoxIsActive = false;
    std::shared_ptr<CrusadeBattleConfig> battleConfig;
};

}  // namespace grix
