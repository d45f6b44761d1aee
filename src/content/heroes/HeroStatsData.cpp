/*
 * Adds, subtracts and weighs the hero's stats. The arithmetic ends in HeroStatsData::Add: Remove
 * negates the multiplier, operator+ adds to a copy, and HeroStatsChange treats its flat and
 * percentage halves separately. Percentages are therefore summed, not compounded: 10 and 5 give
 * 15. A further stat has to be entered by hand in Add, GetSum, GetStatValue, Describe and the
 * power formula.
 */
#include "content/heroes/HeroStatsData.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

// Nothing is clamped, so a stat can drop below zero. Adding health 10 with multiplier -2 to health
// 15 gives -5.
void HeroStatsData::Add(const HeroStatsData& stats, int multiplier) {
    health += stats.health * multiplier;
    maxMana += stats.maxMana * multiplier;
    spellPower += stats.spellPower * multiplier;
    wallPower += stats.wallPower * multiplier;
    colorBombPower += stats.colorBombPower * multiplier;
    potency += stats.potency * multiplier;
}

void HeroStatsData::Remove(const HeroStatsData& stats, int multiplier) {
    Add(stats, -multiplier);
}

HeroStatsData HeroStatsData::operator+(const HeroStatsData& other) const {
    HeroStatsData sum = *this;
    sum.Add(other);
    return sum;
}

int HeroStatsData::GetSum() const {
    return health + maxMana + spellPower + wallPower + colorBombPower + potency;
}

int HeroStatsData::GetStatValue(HeroStat stat) const {
    switch (stat) {
        case HeroStat::Hp:
            return health;
        case HeroStat::Mana:
            return maxMana;
        case HeroStat::Potency:
            return potency;
        case HeroStat::WallPower:
            return wallPower;
        case HeroStat::ColorBombPower:
            return colorBombPower;
        case HeroStat::SpellPower:
            return spellPower;
    }
    // Reached only by a value outside the enum, since each named stat returns from the switch.
    GrixLogger::LogError("Invalid HeroStat passed into HeroStatsData.GetStatValue()");
    return 0;
}

void HeroStatsData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, health, maxMana, spellPower, wallPower, colorBombPower, potency);
}

void HeroStatsChange::Add(const HeroStatsChange& stats, int multiplier) {
    absolute.Add(stats.absolute, multiplier);
    percentage.Add(stats.percentage, multiplier);
}

void HeroStatsChange::Remove(const HeroStatsChange& stats, int multiplier) {
    Add(stats, -multiplier);
}

HeroStatsChange HeroStatsChange::operator+(const HeroStatsChange& other) const {
    return {absolute + other.absolute, percentage + other.percentage};
}

void HeroStatsChange::Describe(Archive& archive) {
    GRIX_FIELDS(archive, absolute, percentage);
}

int HeroStatPowerCalculator::GetPowerFromHeroStats(const GameConfig& gameConfig, int hp, int mana, int colorBombPower,
                                                   int wallPower, int spellPower, int potency) {
    const HeroPowerCalculationFactors& factors = gameConfig.heroPowerCalculationFactors;
    // The factors are in hundredths: 10 hp at a factor of 150 add 1500, which is 15 power.
    // Dividing once, after the sum, keeps small shares: two products of 60 give 1 together, but
    // would give 0 if each were divided alone.
    const int weighted = hp * factors.hp + mana * factors.mana + colorBombPower * factors.sunburst +
                         wallPower * factors.wall + spellPower * factors.spellPower + potency * factors.potency;
    return weighted / 100;
}

int HeroStatPowerCalculator::GetHeroPower(const GameConfig& gameConfig, const HeroStatsData& stats) {
    // The arguments follow the parameter order, not the order of the fields. All six are ints, so
    // the compiler would not notice two that were swapped.
    return GetPowerFromHeroStats(gameConfig, stats.health, stats.maxMana, stats.colorBombPower, stats.wallPower,
                                 stats.spellPower, stats.potency);
}

}  // namespace grix
