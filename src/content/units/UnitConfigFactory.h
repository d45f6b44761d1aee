#pragma once

#include <string>
#include <vector>

#include "content/units/UnitConfig.h"
#include "content/units/UnitInfo.h"

namespace grix {

/// Builds configured units. These are the builders that need the content alone.
namespace UnitConfigFactory {

/// The bare unit, without ability stats or modifiers. Without progress it is at the type's start rank.
UnitConfig CreateUnitConfig(const UnitTypeConfig& unitType, const UnitInfo* unitProgress, const GameConfig& gameConfig);

/// One of the player's own units. With `populateBuffs` the buffs apply, then the encounter's modifiers, then those
/// of the live events; without it none do.
UnitConfig CreateFromProgression(const UnitTypeConfig& unitType, const UnitInfo* unitProgress,
                                 const GameConfig& gameConfig, const std::vector<const BuffConfig*>& availableBuffs,
                                 const std::vector<UnitModifierConfig>& encounterUnitModifiers,
                                 const std::vector<UnitModifierConfig>& activeUnitModifiers, bool populateBuffs);

/// Another player's unit: what its opponent's buffs do to it, then its owner's buffs, then the live events.
/// An id that the content lacks is logged and leaves `unit` null.
UnitConfig CreateFromUnitInfo(const UnitInfo& unitInfo, const std::vector<UnitModifierConfig>& activeUnitModifiers,
                              const std::vector<std::string>& buffs,
                              const std::vector<const BuffConfig*>& opponentBuffs, const GameConfig& gameConfig);

}  // namespace UnitConfigFactory

}  // namespace grix
