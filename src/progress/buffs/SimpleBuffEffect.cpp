/*
 * Reduces a buff's effect to the hero's part and two sums over its unit modifiers. One reduced
 * effect can be subtracted from another, which leaves the difference between them.
 */
#include "progress/buffs/SimpleBuffEffect.h"

#include "content/units/UnitModifierConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

SimpleBuffEffect::SimpleBuffEffect(const BuffConfig* buff) {
    if (buff != nullptr && buff->buffEffect) {
        Set(&*buff->buffEffect);
    }
}

void SimpleBuffEffect::Set(const BuffEffectConfig* buffEffect) {
    if (buffEffect == nullptr) {
        return;
    }
    hero = buffEffect->heroBuffEffect;
    SetUnits(buffEffect->units);
}

// Adds to the sums without clearing them, so modifiers pile up: crit chances of 5 and 3 give 8.
void SimpleBuffEffect::SetUnits(const std::vector<UnitModifierConfig>& units) {
    for (const UnitModifierConfig& modifier : units) {
        if (modifier.unitFilters) {
            GrixLogger::LogError("SimpleBuffEffect: unitModifier contains unit filters");
            continue;
        }
        if (modifier.setStats) {
            GrixLogger::LogError("SimpleBuffEffect: unitModifier contains set stats");
            continue;
        }
        if (!modifier.addStats || !modifier.addStats->stats) {
            GrixLogger::LogError("SimpleBuffEffect: unitModifier doesn't contain addStats");
            continue;
        }
        unitCritChance += modifier.addStats->stats->critChance;
        unitBlockChance += modifier.addStats->stats->blockChance;
    }
}

void SimpleBuffEffect::Remove(const SimpleBuffEffect& other) {
    hero.Remove(other.hero);
    unitCritChance -= other.unitCritChance;
    unitBlockChance -= other.unitBlockChance;
}

// Unit chances count only above 0. After Remove a sum can be negative, such as 2 - 5 = -3, and
// that alone doesn't make an effect.
bool SimpleBuffEffect::HasEffect() const {
    return hero.HasEffect() || unitCritChance > 0 || unitBlockChance > 0;
}

}  // namespace grix
