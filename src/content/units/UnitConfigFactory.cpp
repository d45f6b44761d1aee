/*
 * Turns a type and saved progress, or another player's unit info, into a configured unit. Both
 * full builders follow one path: copy the progress, apply buffs, apply modifiers with the live
 * events last, then update the ability stats. The result points at the type and items instead of
 * copying them, so the content must outlive it.
 */
#include "content/units/UnitConfigFactory.h"

#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

namespace {

// Accepts a null type and still copies the rank, levels, slots and idols. Ability stats stay at 0
// until UpdateAbilityStats.
UnitConfig FromInfo(const UnitTypeConfig* unitType, const UnitInfo& info, const GameConfig& gameConfig) {
    return {
        .unit = unitType,
        .rank = info.rank,
        .attackLevel = info.attackLevel,
        .spellLevel = info.spellLevel,
        .filledRuneSlots = info.filledRuneSlots,
        .idols = gameConfig.GetItems(info.idols, false),
    };
}

void AddLiveEventModifiers(UnitConfig& unitConfig, const std::vector<UnitModifierConfig>& activeUnitModifiers) {
    // Any active modifier unlocks the skills, even if none of them matches this unit.
    unitConfig.forceSkillsUnlocked = !activeUnitModifiers.empty();
    UnitConfig::AddUnitModifierStats(unitConfig, activeUnitModifiers);
}

}  // namespace

UnitConfig UnitConfigFactory::CreateUnitConfig(const UnitTypeConfig& unitType, const UnitInfo* unitProgress,
                                               const GameConfig& gameConfig) {
    if (unitProgress == nullptr) {
        // Both ability levels are 0 here, and there are no filled slots or idols.
        return {.unit = &unitType, .rank = unitType.startRank};
    }
    return FromInfo(&unitType, *unitProgress, gameConfig);
}

UnitConfig UnitConfigFactory::CreateFromProgression(const UnitTypeConfig& unitType, const UnitInfo* unitProgress,
                                                    const GameConfig& gameConfig,
                                                    const std::vector<const BuffConfig*>& availableBuffs,
                                                    const std::vector<UnitModifierConfig>& encounterUnitModifiers,
                                                    const std::vector<UnitModifierConfig>& activeUnitModifiers,
                                                    bool populateBuffs) {
    UnitConfig unitConfig = CreateUnitConfig(unitType, unitProgress, gameConfig);
    if (populateBuffs) {
        UnitConfig::AddBuffEffectsStats(unitConfig, availableBuffs, UnitConfig::TargetPlayer::Player);
        UnitConfig::AddUnitModifierStats(unitConfig, encounterUnitModifiers);
        AddLiveEventModifiers(unitConfig, activeUnitModifiers);
    }
    // Runs without buffs too, since the bare unit has no ability stats yet; the final stats then
    // equal the type's own.
    unitConfig.UpdateAbilityStats();
    return unitConfig;
}

UnitConfig UnitConfigFactory::CreateFromUnitInfo(const UnitInfo& unitInfo,
                                                 const std::vector<UnitModifierConfig>& activeUnitModifiers,
                                                 const std::vector<std::string>& buffs,
                                                 const std::vector<const BuffConfig*>& opponentBuffs,
                                                 const GameConfig& gameConfig) {
    UnitConfig unitConfig = FromInfo(gameConfig.GetUnit(unitInfo, true), unitInfo, gameConfig);
    // Must come before any modifier or stats update, because both read the type and would throw
    // without one. The caller gets the unit with its rank and levels and has to check `unit`.
    if (unitConfig.unit == nullptr) {
        return unitConfig;
    }

    // Sides are seen from the buff's holder. To the opponent this unit is the Opponent, so of
    // those buffs only effects for Opponent or Both apply; of the owner's buffs, those for Player
    // or Both do.
    UnitConfig::AddBuffEffectsStats(unitConfig, opponentBuffs, UnitConfig::TargetPlayer::Opponent);
    UnitConfig::AddBuffEffectsStats(unitConfig, buffs, UnitConfig::TargetPlayer::Player, gameConfig);
    AddLiveEventModifiers(unitConfig, activeUnitModifiers);
    unitConfig.UpdateAbilityStats();
    return unitConfig;
}

}  // namespace grix
