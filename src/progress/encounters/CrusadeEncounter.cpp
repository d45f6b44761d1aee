/*
 * Builds the battle configuration for one position of a crusade. The second constructor reads that
 * position from the progression data and delegates to the first, so the configuration is filled
 * and initialised in one place.
 */
#include "progress/encounters/CrusadeEncounter.h"

#include "battle/modes/ModeBattleConfigs.h"
#include "progress/crusades/CrusadeProgressionData.h"

namespace grix {

// An encounter built this way has a battleConfig; a default-constructed one holds null there.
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
    // Init comes last, when the position, the sacrificed units and the unlocked units are already
    // in the configuration. A setting added to this constructor belongs above it.
    battleConfig->Init(universe, gameConfig);
}

CrusadeEncounter::CrusadeEncounter(const CrusadeProgressionData& crusade, const Universe& universe,
                                   const GameConfig& gameConfig, const std::vector<UnitConfig>& unlockedUnitConfigs)
    : CrusadeEncounter(crusade.crusadeProgressId, universe, crusade.GetCurrentTierIndex(), crusade.GetCurrentSetIndex(),
                       crusade.GetCurrentEncounterIndex(), crusade.creatureBoxSideQuest, crusade.sacrificedUnits,
                       !crusade.enemies.empty(), gameConfig, unlockedUnitConfigs) {}

}  // namespace grix
