#include "progress/encounters/CrusadeEncounter.h"

#include "battle/modes/ModeBattleConfigs.h"

namespace grix {

CrusadeEncounter::CrusadeEncounter(std::string crusadeProgressId, const Universe& universe, int tier, int set,
                                   int encounterIndex, bool willSpawnTombstones,
                                   const std::vector<std::string>& sacrificedUnitIds, bool creatureBoxIsActive,
                                   const GameConfig& gameConfig, const std::vector<UnitConfig>& unlockedUnitConfigs)
    : creatureBoxIsActive(creatureBoxIsActive), battleConfig(std::make_shared<CrusadeBattleConfig>()) {
    battleConfig->crusadeProgressId = std::move(crusadeProgressId);
    battleConfig->tier = tier;
    battleConfig->set = set;
    battleConfig->encounterIndex = encounterIndex;
    battleConfig->willSpawnTombstones = willSpawnTombstones;
    battleConfig->sacrificedUnits = sacrificedUnitIds;
    battleConfig->botMode = false;
    battleConfig->SetUnlockedUnits(unlockedUnitConfigs);
    battleConfig->Init(universe, gameConfig);
}

}  // namespace grix
