/*
 * Does the arithmetic on ability stats: sums, percent scaling, comparisons and a weighted power
 * figure. Modifiers keep each stat optional, so they can be summed without turning an absent stat
 * into a 0; only adding one to plain stats reads absent as 0.
 */
#include "content/units/UnitAbilityStats.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Rounding.h"
#include "content/items/HeroSpellConfig.h"

namespace grix {

namespace {

// Two absent values stay absent; absent plus 3 gives 3, and 2 plus 3 gives 5.
void AddIfPresent(std::optional<int>& stat, std::optional<int> other) {
    if (other) {
        stat = stat.value_or(0) + *other;
    }
}

// The floor keeps a small stat from rounding away: 20 percent of 1 is 0.2, which rounds to 0 and
// is raised to 1. A stat of 0 stays 0.
int ScaleStat(int stat, int percent) {
    const int scaled = RoundToInt(static_cast<float>(percent * stat) / 100.0f);
    return stat >= 1 ? std::max(1, scaled) : scaled;
}

}  // namespace

void UnitAbilityStatsModifier::Add(const UnitAbilityStatsModifier& stats) {
    AddIfPresent(level, stats.level);
    AddIfPresent(power, stats.power);
    AddIfPresent(roll, stats.roll);
    AddIfPresent(luck, stats.luck);
    AddIfPresent(evolve, stats.evolve);
}

// Presence counts, not value: a stat that is present as 0 is an effect.
bool UnitAbilityStatsModifier::HasEffect() const {
    return level || power || roll || luck || evolve;
}

void UnitAbilityStatsModifier::Describe(Archive& archive) {
    GRIX_FIELDS(archive, level, power, roll, luck, evolve);
}

UnitAbilityStats UnitAbilityStats::From(const SpellStatsConfig& spellStats) {
    return {.evolve = spellStats.evolve};
}

void UnitAbilityStats::Add(const UnitAbilityStats& other) {
    power += other.power;
    roll += other.roll;
    luck += other.luck;
    evolve += other.evolve;
}

void UnitAbilityStats::Add(const UnitAbilityStatsModifier& modifier) {
    power += modifier.power.value_or(0);
    roll += modifier.roll.value_or(0);
    luck += modifier.luck.value_or(0);
    evolve += modifier.evolve.value_or(0);
    level += modifier.level.value_or(0);
}

// The weights come from the left operand alone, so swapping the operands can change what GetPower
// returns for the sum.
UnitAbilityStats UnitAbilityStats::operator+(const UnitAbilityStats& other) const {
    UnitAbilityStats sum = *this;
    sum.level = 0;
    sum.Add(other);
    return sum;
}

void UnitAbilityStats::ScaleByPercent(int percent) {
    power = ScaleStat(power, percent);
    roll = ScaleStat(roll, percent);
    luck = ScaleStat(luck, percent);
    evolve = ScaleStat(evolve, percent);
}

int UnitAbilityStats::GetPower() const {
    // Dividing once, after the sum, keeps the fractions: two stats of 3 with weights of 50 give
    // 300 / 100 = 3, where dividing each first would give 1 + 1 = 2.
    const int weighted = power * powerPowerMultiplier + roll * rollPowerMultiplier + luck * luckPowerMultiplier +
                         evolve * evolvePowerMultiplier;
    return weighted / 100;
}

bool UnitAbilityStats::MeetsRequired(const UnitAbilityStats& required) const {
    return power >= required.power && roll >= required.roll && luck >= required.luck && evolve >= required.evolve;
}

bool UnitAbilityStats::IsZero() const {
    return IsSameStats({});
}

bool UnitAbilityStats::IsSameStats(const UnitAbilityStats& other) const {
    return power == other.power && roll == other.roll && luck == other.luck && evolve == other.evolve;
}

void UnitAbilityStats::Describe(Archive& archive) {
    GRIX_FIELDS(archive, power, roll, luck, evolve, level, powerPowerMultiplier, rollPowerMultiplier,
                luckPowerMultiplier, evolvePowerMultiplier);
}

}  // namespace grix
