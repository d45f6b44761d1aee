/*
 * Does the arithmetic on unit stats: adding, subtracting, overwriting and reading them by type.
 * The two stat records share eleven field names, and one template walks those fields for both, so
 * that they can be summed with themselves and with each other. Subtraction is addition with a
 * negative multiplier throughout. Hero stats exist only in UnitStats, which adds them separately;
 * they are lost on the way through SecuredUnitStats.
 */
#include "content/units/UnitStats.h"

#include <algorithm>

#include "base/Archive.h"

namespace grix {

namespace {

/// In stats that are set, anything below this keeps the unit's own value.
constexpr int kLowestSetValue = -8999;

/// A rune of critical or block chance is worth this many percent.
constexpr int kChancePerRune = 5;

/// Calls `apply(target's stat, source's stat)` for each of the eleven stats that the two records share.
template <class Target, class Source, class Apply>
void ForEachStat(Target& target, const Source& source, Apply apply) {
    // The fields are reached by name, so both records must keep the same names. A new stat has to
    // be entered here to take part in adding, filling and setting; GetStat and the archive lists
    // name their fields on their own and need it too.
    apply(target.strength, source.strength);
    apply(target.spellPower, source.spellPower);
    apply(target.growth, source.growth);
    apply(target.linkedBonus, source.linkedBonus);
    apply(target.fuseBonus, source.fuseBonus);
    apply(target.strengthCeiling, source.strengthCeiling);
    apply(target.attackDelay, source.attackDelay);
    apply(target.critChance, source.critChance);
    apply(target.blockChance, source.blockChance);
    apply(target.large, source.large);
    apply(target.shape, source.shape);
}

// The multiplier scales the source before it is added: a stat of 10 with an other of 3 and a
// multiplier of -1 becomes 7. Nothing is clamped, so results can be negative.
template <class Target, class Source>
void AddStats(Target& target, const Source& source, int multiplier) {
    ForEachStat(target, source, [multiplier](int& stat, int other) { stat += other * multiplier; });
}

}  // namespace

UnitStats UnitStats::Filled(int defaultStatValue) {
    UnitStats stats;
    // The record serves as its own source merely to satisfy the walk; the source value is ignored.
    ForEachStat(stats, stats, [defaultStatValue](int& stat, int) { stat = defaultStatValue; });
    return stats;
}

void UnitStats::Add(const UnitStats& other, int multiplier) {
    AddStats(*this, other, multiplier);
    // The shared walk does not reach the hero stats, so they need their own call with the same
    // multiplier.
    heroStats.Add(other.heroStats, multiplier);
}

void UnitStats::Add(const UnitUpgradeSlot& upgrade) {
    switch (upgrade.upgrade) {
        case UnitUpgrade::Strength:
            strength += upgrade.amount;
            break;
        case UnitUpgrade::SpellPower:
            spellPower += upgrade.amount;
            break;
        case UnitUpgrade::Growth:
            growth += upgrade.amount;
            break;
        case UnitUpgrade::Link:
            linkedBonus += upgrade.amount;
            break;
        case UnitUpgrade::Fuse:
            fuseBonus += upgrade.amount;
            break;
        case UnitUpgrade::Crit:
            // Chance runes are converted to percent, so an amount of 2 adds 10 here, while an
            // amount of 2 on a strength rune adds 2.
            critChance += kChancePerRune * upgrade.amount;
            break;
        case UnitUpgrade::Block:
            blockChance += kChancePerRune * upgrade.amount;
            break;
        case UnitUpgrade::Large:
            large += upgrade.amount;
            break;
        case UnitUpgrade::Shape:
            shape += upgrade.amount;
            break;
    }
}

void UnitStats::Remove(const UnitStats& other) {
    // Goes through Add, so the hero stats are subtracted as well.
    Add(other, -1);
}

UnitStats UnitStats::operator+(const UnitStats& other) const {
    UnitStats sum = *this;
    sum.Add(other);
    return sum;
}

UnitStats UnitStats::operator-(const UnitStats& other) const {
    UnitStats difference = *this;
    difference.Remove(other);
    return difference;
}

void UnitStats::SetAbsolute(const UnitStats& other) {
    ForEachStat(*this, other, [](int& stat, int value) {
        // The limit lies well above the marker of -9999, so a marker that had 500 added to it, now
        // -9499, still keeps the unit's value. Ordinary negatives such as -1 are written, and so
        // is 0.
        if (value >= kLowestSetValue) {
            stat = value;
        }
    });
}

// The enum names differ from the field names in places: Ability reads spellPower, Hold reads
// attackDelay. The strength ceiling has no case here.
int UnitStats::GetStat(UnitStatType unitStatType) const {
    switch (unitStatType) {
        case UnitStatType::Strength:
            return strength;
        case UnitStatType::Ability:
            return spellPower;
        case UnitStatType::Growth:
            return growth;
        case UnitStatType::SyncBonus:
            return linkedBonus;
        case UnitStatType::MergeBonus:
            return fuseBonus;
        case UnitStatType::Hold:
            return attackDelay;
        case UnitStatType::Critical:
            return critChance;
        case UnitStatType::Block:
            return blockChance;
        case UnitStatType::Large:
            return large;
        case UnitStatType::Shape:
            return shape;
        default:
            return 0;
    }
}

bool UnitStats::IsZero() const {
    // Negative stats count as nothing, so a record of pure reductions is also zero by this test.
    // The strength ceiling and the hero stats are not looked at.
    return std::ranges::all_of(AllUnitStatTypes, [this](UnitStatType type) { return GetStat(type) <= 0; });
}

void UnitStats::Describe(Archive& archive) {
    GRIX_FIELDS(archive, strength, spellPower, growth, linkedBonus, fuseBonus, strengthCeiling, attackDelay, critChance,
                blockChance, large, shape, heroStats);
}

SecuredUnitStats SecuredUnitStats::Filled(int defaultStatValue) {
    return From(UnitStats::Filled(defaultStatValue));
}

SecuredUnitStats SecuredUnitStats::From(const UnitStats& stats) {
    SecuredUnitStats result;
    // Adding to a fresh record of zeros copies the eleven stats and drops the hero stats.
    result.Add(stats);
    return result;
}

UnitStats SecuredUnitStats::ToUnitStats() const {
    UnitStats result;
    // The hero stats of the result stay at their defaults, so converting to SecuredUnitStats and
    // back does not restore them.
    AddStats(result, *this, 1);
    return result;
}

void SecuredUnitStats::Add(const SecuredUnitStats& other, int multiplier) {
    AddStats(*this, other, multiplier);
}

void SecuredUnitStats::Add(const UnitStats& other, int multiplier) {
    AddStats(*this, other, multiplier);
}

void SecuredUnitStats::Remove(const SecuredUnitStats& other, int multiplier) {
    // Negating the multiplier lets Add do the work: removing with 2 subtracts the other's stats
    // twice.
    Add(other, -multiplier);
}

SecuredUnitStats SecuredUnitStats::operator+(const SecuredUnitStats& other) const {
    SecuredUnitStats sum = *this;
    sum.Add(other);
    return sum;
}

SecuredUnitStats SecuredUnitStats::operator-(const SecuredUnitStats& other) const {
    SecuredUnitStats difference = *this;
    difference.Remove(other);
    return difference;
}

void SecuredUnitStats::Describe(Archive& archive) {
    GRIX_FIELDS(archive, strength, spellPower, growth, linkedBonus, fuseBonus, strengthCeiling, attackDelay, critChance,
                blockChance, large, shape);
}

}  // namespace grix
