#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/items/ItemType.h"
#include "content/tuning/BuffConfig.h"
#include "content/units/UnitAbilityStats.h"
#include "content/units/UnitModifierConfig.h"
#include "content/units/UnitStats.h"

namespace grix {

struct ItemConfig;
struct UnitTypeConfig;

/// A creature as a player, an opponent or an encounter has it, with every buff and modifier of the moment.
/// Built for each use, mostly by UnitConfigFactory, and held by value.
struct UnitConfig {
    using TargetPlayer = BuffEffectConfig::TargetPlayer;

    /// Null only for another player's unit that this content lacks.
    const UnitTypeConfig* unit = nullptr;
    int rank = 0;
    int attackLevel = 0;
    int spellLevel = 0;
    /// The indices of the slots that are filled at the current rank.
    std::vector<int> filledRuneSlots;
    /// By IdolSlot; an entry may be null.
    std::vector<const ItemConfig*> idols;
    // The type's own stats at the current levels.
    UnitAbilityStats attackStats;
    UnitAbilityStats spellStats;
    // What modifiers add and set.
    UnitStats additiveStats;
    std::optional<UnitStats> absoluteStats;
    UnitAbilityStats addedAttackStats;
    UnitAbilityStats addedSpellStats;
    // The type's own and the added ability stats together.
    UnitAbilityStats finalAttackStats;
    UnitAbilityStats finalSpellStats;
    /// The skills count as unlocked whatever the rank, as they do under a live event's modifiers.
    bool forceSkillsUnlocked = false;

    /// A unit that belongs to nobody's collection, as in a scripted encounter. Nothing without a type.
    static std::optional<UnitConfig> CreateFixed(const UnitTypeConfig* unitType, int rank, int attackLevel,
                                                 int spellLevel, std::vector<int> filledRuneSlots = {},
                                                 const UnitStats& additiveStats = {},
                                                 const std::vector<UnitModifierConfig>& encounterUnitModifiers = {},
                                                 const std::vector<const BuffConfig*>& availableBuffs = {});

    /// Throws for a unit without one.
    const UnitTypeConfig& Type() const;

    const UnitAbilityStats& GetFinalAbilityStats(UnitAbility ability) const;
    int GetAbilityLevel(UnitAbility ability) const;
    const ItemConfig* GetIdol(IdolSlot slot) const;
    bool AllRuneSlotsFilled() const;
    int GetNumMaxElevations() const;
    int GetNumActivateElevations(UnitAbility ability) const;

    // These three preview progress without building the unit again.
    void IncreaseAbilityLevel(UnitAbility ability);
    void IncreaseRank();
    void FillNextRuneSlot();

    // These apply modifiers in list order. The final ability stats are stale until UpdateAbilityStats.
    static void AddUnitModifierStats(UnitConfig& unitConfig, const std::vector<UnitModifierConfig>& unitModifiers);
    static void AddBuffEffectStats(UnitConfig& unitConfig, const BuffEffectConfig& buffEffect,
                                   TargetPlayer targetPlayer);
    static void AddBuffEffectsStats(UnitConfig& unitConfig, const std::vector<const BuffConfig*>& buffs,
                                    TargetPlayer targetPlayer);
    static void AddBuffEffectsStats(UnitConfig& unitConfig, const std::vector<std::string>& buffIds,
                                    TargetPlayer targetPlayer, const GameConfig& gameConfig);

    /// Reads the type's ability stats at the current levels and works out the final ones.
    void UpdateAbilityStats();
};

}  // namespace grix
