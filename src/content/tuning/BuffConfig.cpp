/*
 * Adds up buff effects, answers what an effect contains and decides where a buff applies.
 * GetTotalEffect starts from a default effect and folds in that of each buff through AddEffect,
 * which merges hero stats, unit modifiers and special flags.
 */
#include "content/tuning/BuffConfig.h"

#include "content/world/LocationConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {

bool HeroBuffEffectConfig::HasEffect() const {
    return statChange.HasChange();
}

bool HeroBuffEffectConfig::HasHpEffect() const {
    // A raise in either part is enough, and a loss in the other doesn't cancel it: absolute -5
    // with percentage 10 gives true.
    return statChange.absolute.health > 0 || statChange.percentage.health > 0;
}

void HeroBuffEffectConfig::Add(const HeroBuffEffectConfig& buffEffect) {
    statChange.Add(buffEffect.statChange);
}

void HeroBuffEffectConfig::Remove(const HeroBuffEffectConfig& buffEffect) {
    statChange.Remove(buffEffect.statChange);
}

// targetPlayer and ignoreWhenOpponent aren't merged, so the receiver keeps its own; in a total
// from GetTotalEffect they stay Player and false.
void BuffEffectConfig::AddEffect(const BuffEffectConfig& buffEffect) {
    heroBuffEffect.Add(buffEffect.heroBuffEffect);
    AddRange(units, buffEffect.units);
    AddSpecialBuffEffects(buffEffect.specialBuffEffects);
}

void BuffEffectConfig::AddSpecialBuffEffects(SpecialBuffEffect addSpecialBuffEffects) {
    // Flags don't stack as stats do: adding 1 and then 4 gives 5, and adding 4 again leaves 5.
    specialBuffEffects |= addSpecialBuffEffects;
}

bool BuffEffectConfig::HasSpecialBuffEffect(SpecialBuffEffect specialBuffEffect) const {
    return HasFlag(specialBuffEffects, specialBuffEffect);
}

bool BuffEffectConfig::HasEffect() const {
    return specialBuffEffects != SpecialBuffEffect::None || heroBuffEffect.HasEffect() || !units.empty();
}

UnitModiferStats BuffEffectConfig::GetTotalUnitAddModifier() const {
    UnitModiferStats total;
    for (const UnitModifierConfig& modifier : units) {
        if (modifier.unitFilters) {
            ZTLogger::LogWarning("GetTotalUnitAddModifier() - Has unit filters");
        }
        if (modifier.addStats) {
            total.Add(*modifier.addStats);
        }
    }
    return total;
}

std::optional<UnitStats> BuffEffectConfig::GetTotalUnitAddStats() const {
    return GetTotalUnitAddModifier().stats;
}

bool BuffConfig::IsUsedByThisLocationOrGameMode(const LocationConfig* location,
                                                std::optional<GameMode> otherGameMode) const {
    // A buff tied to a mode is refused when the caller passes none, since an empty optional never
    // equals a filled one.
    if (gameMode && gameMode != otherGameMode) {
        return false;
    }
    // A null location passes only if the buff names no location.
    return locationId.empty() || (location != nullptr && location->id == locationId);
}

bool BuffConfig::HasEffect(SpecialBuffEffect specialBuffEffect) const {
    return buffEffect && buffEffect->HasSpecialBuffEffect(specialBuffEffect);
}

BuffEffectConfig BuffConfig::GetTotalEffect(const std::vector<const BuffConfig*>& buffConfigs) {
    BuffEffectConfig total;
    for (const BuffConfig* buff : buffConfigs) {
        // A buff without an effect is skipped, but the pointers themselves must not be null.
        if (buff->buffEffect) {
            total.AddEffect(*buff->buffEffect);
        }
    }
    return total;
}

std::vector<std::string> BuffConfig::GetBuffIds(const std::vector<const BuffConfig*>& buffs) {
    return Map(buffs, &BuffConfig::buffId);
}

}  // namespace grix
