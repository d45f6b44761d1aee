/*
 * Collects what buffs and modifiers do to a unit and combines it with the type's own ability
 * stats. Buffs boil down to unit modifiers, and each one that matches the type and rank is added
 * into the unit's additive, absolute and added ability stats. These pile up, so applying the same
 * list twice counts it twice. Type, rank and levels must be set first, and UpdateAbilityStats
 * comes last, because it alone carries the added ability stats of both abilities into the final
 * ones.
 */
#include "content/units/UnitConfig.h"

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

// The three parts are independent, and a modifier may carry just one. The ability parts only
// gather in the added stats here and don't touch the final ones.
void ApplyAddStats(UnitConfig& unitConfig, const UnitModiferStats& addStats) {
    if (addStats.stats) {
        unitConfig.additiveStats.Add(*addStats.stats);
    }
    if (addStats.spell) {
        unitConfig.addedSpellStats.Add(*addStats.spell);
    }
    if (addStats.attack) {
        unitConfig.addedAttackStats.Add(*addStats.attack);
    }
}

void ApplySetStats(UnitConfig& unitConfig, const UnitModiferStats& setStats) {
    if (!setStats.stats) {
        return;
    }

    // Ability stats cannot be set; a modifier that names a level is added instead.
    if (setStats.attack && setStats.attack->level) {
        unitConfig.addedAttackStats.Add(*setStats.attack);
    }
    if (setStats.spell && setStats.spell->level) {
        unitConfig.addedSpellStats.Add(*setStats.spell);
    }

    // The first modifier that sets stats is copied whole; a later one is merged into what is
    // already set.
    if (unitConfig.absoluteStats) {
        unitConfig.absoluteStats->SetAbsolute(*setStats.stats);
    } else {
        unitConfig.absoluteStats = setStats.stats;
    }
}

// A type without stats for this level yields all zeros, weights included, so the final stats then
// have a power of 0 whatever modifiers add.
UnitAbilityStats GetOwnStats(const UnitConfig& unitConfig, UnitAbility ability) {
    const UnitAbilityStats* stats = unitConfig.Type().GetAbilityStats(ability, unitConfig.GetAbilityLevel(ability));
    return stats == nullptr ? UnitAbilityStats() : *stats;
}

}  // namespace

std::optional<UnitConfig> UnitConfig::CreateFixed(const UnitTypeConfig* unitType, int rank, int attackLevel,
                                                  int spellLevel, std::vector<int> filledRuneSlots,
                                                  const UnitStats& additiveStats,
                                                  const std::vector<UnitModifierConfig>& encounterUnitModifiers,
                                                  const std::vector<const BuffConfig*>& availableBuffs) {
    if (unitType == nullptr) {
        return std::nullopt;
    }

    UnitConfig unitConfig = {
        .unit = unitType,
        .rank = rank,
        .attackLevel = attackLevel,
        .spellLevel = spellLevel,
        .filledRuneSlots = std::move(filledRuneSlots),
        .additiveStats = additiveStats,
    };
    // The given additive stats are already in place, so buffs and modifiers add on top of them.
    AddBuffEffectsStats(unitConfig, availableBuffs, TargetPlayer::Player);
    AddUnitModifierStats(unitConfig, encounterUnitModifiers);
    unitConfig.UpdateAbilityStats();
    return unitConfig;
}

const UnitTypeConfig& UnitConfig::Type() const {
    return Required(unit, "the configured unit has a type");
}

const UnitAbilityStats& UnitConfig::GetFinalAbilityStats(UnitAbility ability) const {
    return ability == UnitAbility::Spell ? finalSpellStats : finalAttackStats;
}

// Any value other than Spell reads as the attack; GetFinalAbilityStats does the same.
int UnitConfig::GetAbilityLevel(UnitAbility ability) const {
    return ability == UnitAbility::Spell ? spellLevel : attackLevel;
}

const ItemConfig* UnitConfig::GetIdol(IdolSlot slot) const {
    return Get(idols, ToInt(slot));
}

// Compares counts, not indices. A type without an upgrade table has 0 slots, so an empty list
// counts as full.
bool UnitConfig::AllRuneSlotsFilled() const {
    const int numSlots = Type().upgradeTable ? Type().upgradeTable->GetNumSlots(rank) : 0;
    return std::ssize(filledRuneSlots) == numSlots;
}

int UnitConfig::GetNumMaxElevations() const {
    return Type().GetNumElevations();
}

// The check matters because GetAbilityLevel would answer an undefined ability with the attack's
// level.
int UnitConfig::GetNumActivateElevations(UnitAbility ability) const {
    return IsDefined(ability) ? Type().GetNumElevationsToLevel(GetAbilityLevel(ability)) : 0;
}

// Refreshes just the raised ability. The level goes up first because GetOwnStats reads it from the
// unit; the added stats are reused, so no modifier is applied again. An undefined ability changes
// nothing.
void UnitConfig::IncreaseAbilityLevel(UnitAbility ability) {
    if (ability == UnitAbility::Attack) {
        ++attackLevel;
        attackStats = GetOwnStats(*this, ability);
        finalAttackStats = attackStats + addedAttackStats;
    } else if (ability == UnitAbility::Spell) {
        ++spellLevel;
        spellStats = GetOwnStats(*this, ability);
        finalSpellStats = spellStats + addedSpellStats;
    }
}

void UnitConfig::IncreaseRank() {
    ++rank;
    // The indices belong to the rank just left, so the new rank starts with no slot filled.
    filledRuneSlots.clear();
}

// Relies on slots being filled from 0 without gaps: with 0 and 1 filled, the size 2 is the next
// index.
void UnitConfig::FillNextRuneSlot() {
    filledRuneSlots.push_back(static_cast<int>(filledRuneSlots.size()));
}

// Matching reads the type, so a unit without one throws as soon as the list has an entry.
void UnitConfig::AddUnitModifierStats(UnitConfig& unitConfig, const std::vector<UnitModifierConfig>& unitModifiers) {
    for (const UnitModifierConfig& modifier : unitModifiers) {
        if (!modifier.Match(unitConfig.Type(), unitConfig.rank)) {
            continue;
        }
        if (modifier.addStats) {
            ApplyAddStats(unitConfig, *modifier.addStats);
        }
        if (modifier.setStats) {
            ApplySetStats(unitConfig, *modifier.setStats);
        }
    }
}

void UnitConfig::AddBuffEffectStats(UnitConfig& unitConfig, const BuffEffectConfig& buffEffect,
                                    TargetPlayer targetPlayer) {
    // An effect for Both applies whichever side is asked for; otherwise the sides must be equal.
    if (buffEffect.targetPlayer == TargetPlayer::Both || buffEffect.targetPlayer == targetPlayer) {
        AddUnitModifierStats(unitConfig, buffEffect.units);
    }
}

void UnitConfig::AddBuffEffectsStats(UnitConfig& unitConfig, const std::vector<const BuffConfig*>& buffs,
                                     TargetPlayer targetPlayer) {
    for (const BuffConfig* buff : buffs) {
        // Null buffs and buffs without an effect are skipped, so callers needn't filter the list.
        if (buff != nullptr && buff->buffEffect) {
            AddBuffEffectStats(unitConfig, *buff->buffEffect, targetPlayer);
        }
    }
}

void UnitConfig::AddBuffEffectsStats(UnitConfig& unitConfig, const std::vector<std::string>& buffIds,
                                     TargetPlayer targetPlayer, const GameConfig& gameConfig) {
    AddBuffEffectsStats(unitConfig, gameConfig.GetBuffs(buffIds), targetPlayer);
}

// Works from the type's stats and the added ones rather than from the old result, so calling it
// again doesn't add anything twice. The type's stats stand on the left of the sum because the
// final stats take their weights from there.
void UnitConfig::UpdateAbilityStats() {
    attackStats = GetOwnStats(*this, UnitAbility::Attack);
    spellStats = GetOwnStats(*this, UnitAbility::Spell);
    finalAttackStats = attackStats + addedAttackStats;
    finalSpellStats = spellStats + addedSpellStats;
}

}  // namespace grix
