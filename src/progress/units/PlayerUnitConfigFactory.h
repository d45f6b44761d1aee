#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "content/GameMode.h"
#include "content/units/UnitConfigFactory.h"

namespace grix {

class UserProgressionData;
struct Encounter;
struct LiveEventProgressionData;
struct UnitProgressionData;

/// The builders that look up progress, buffs and live events in the player record. Without a unit type they give
/// nothing. The location, the encounter and `fixedUnitProgress`, which stands in for the player's units, may be null.
namespace UnitConfigFactory {

std::optional<UnitConfig> CreateFromProgression(
    const UnitTypeConfig* unitType, const GameConfig& gameConfig, const std::vector<const BuffConfig*>& availableBuffs,
    const std::vector<UnitModifierConfig>& encounterUnitModifiers,
    const std::vector<std::shared_ptr<LiveEventProgressionData>>& activeLiveEvents, bool populateBuffs,
    const UnitProgressionData& unitProgressionData);

std::optional<UnitConfig> CreateFromProgression(
    const UnitTypeConfig* unitType, const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
    const LocationConfig* location, GameMode gameMode, const std::vector<UnitModifierConfig>& encounterUnitModifiers,
    const std::vector<std::shared_ptr<LiveEventProgressionData>>& activeLiveEvents, bool populateBuffs,
    const UnitProgressionData* fixedUnitProgress = nullptr);

/// With the live events that run now. Without an encounter, as for the campaign.
std::optional<UnitConfig> CreateFromProgression(const UnitTypeConfig* unitType,
                                                const UserProgressionData& userProgressionData,
                                                const GameConfig& gameConfig, const Encounter* encounter,
                                                bool populateBuffs,
                                                const UnitProgressionData* fixedUnitProgress = nullptr);

/// With buffs, without live events.
std::vector<UnitConfig> CreateFromProgression(const std::vector<const UnitTypeConfig*>& unitTypes,
                                              const UserProgressionData& userProgressionData,
                                              const GameConfig& gameConfig, const LocationConfig* location);

/// The whole collection, with buffs and live events.
std::vector<UnitConfig> CreateAllFromProgression(const UserProgressionData& userProgressionData,
                                                 const GameConfig& gameConfig, const LocationConfig* location);

/// Another player's unit, under this player's live events.
UnitConfig CreateFromUnitInfo(const UnitInfo& unitInfo, const std::vector<std::string>& buffs,
                              const std::vector<const BuffConfig*>& opponentBuffs,
                              const UserProgressionData& userProgressionData, const GameConfig& gameConfig);

std::vector<UnitConfig> CreateFromUnitInfos(const std::vector<UnitInfo>& unitInfos,
                                            const UserProgressionData& userProgressionData,
                                            const GameConfig& gameConfig);

}  // namespace UnitConfigFactory
}  // namespace grix
