#pragma once

#include <array>

#include "content/heroes/HeroStatsData.h"
#include "content/units/UnitEnums.h"

namespace grix {

/// One rune slot: filling it raises one stat.
struct UnitUpgradeSlot {
    UnitUpgrade upgrade = UnitUpgrade::Strength;
    int amount = 0;
};

/// One line of a list of stats on screen.
struct UnitStat {
    UnitStatType type = UnitStatType::Strength;
    int change = 0;
    int value = 0;
};

/// The stats of a unit's body on the board, or a change of them.
struct UnitStats {
    /// In stats that are set rather than added: the unit keeps its own value.
    static constexpr int kKeepOwnValue = -9999;

    /// The stats that the player is shown, in their order.
    static constexpr std::array AllUnitStatTypes = {
        UnitStatType::Strength,   UnitStatType::Ability, UnitStatType::Growth,   UnitStatType::SyncBonus,
        UnitStatType::MergeBonus, UnitStatType::Hold,    UnitStatType::Critical, UnitStatType::Block,
        UnitStatType::Large,      UnitStatType::Shape};

    int strength = 0;
    int spellPower = 0;
    int growth = 0;
    int linkedBonus = 0;
    int fuseBonus = 0;
    int strengthCeiling = 0;
    /// Turns before the attack.
    int attackDelay = 0;
    int critChance = 0;
    int blockChance = 0;
    /// Strength added in the 2x2 form.
    int large = 0;
    /// Strength added in the T and L forms.
    int shape = 0;
    /// What the unit adds to the hero.
    HeroStatsData heroStats;

    /// All eleven stats at one value, and no hero stats.
    static UnitStats Filled(int defaultStatValue);

    void Add(const UnitStats& other, int multiplier = 1);
    void Add(const UnitUpgradeSlot& upgrade);
    void Remove(const UnitStats& other);
    UnitStats operator+(const UnitStats& other) const;
    UnitStats operator-(const UnitStats& other) const;

    /// Takes each of the other's stats that is not marked with kKeepOwnValue. The hero stats stay.
    void SetAbsolute(const UnitStats& other);

    /// 0 for the types that are not in AllUnitStatTypes.
    int GetStat(UnitStatType unitStatType) const;
    /// No stat that the player is shown is above 0.
    bool IsZero() const;

    bool operator==(const UnitStats&) const = default;
    bool IsSameStats(const UnitStats& other) const { return *this == other; }

    void Describe(Archive& archive);
};

/// The base stats of a unit type: UnitStats without the hero's share.
struct SecuredUnitStats {
    int strength = 0;
    int spellPower = 0;
    int growth = 0;
    int linkedBonus = 0;
    int fuseBonus = 0;
    int strengthCeiling = 0;
    int attackDelay = 0;
    int critChance = 0;
    int blockChance = 0;
    int large = 0;
    int shape = 0;

    static SecuredUnitStats Filled(int defaultStatValue);
    static SecuredUnitStats From(const UnitStats& stats);
    UnitStats ToUnitStats() const;

    void Add(const SecuredUnitStats& other, int multiplier = 1);
    void Add(const UnitStats& other, int multiplier = 1);
    void Remove(const SecuredUnitStats& other, int multiplier = 1);
    SecuredUnitStats operator+(const SecuredUnitStats& other) const;
    SecuredUnitStats operator-(const SecuredUnitStats& other) const;

    bool operator==(const SecuredUnitStats&) const = default;
    bool IsSameStats(const SecuredUnitStats& other) const { return *this == other; }

    void Describe(Archive& archive);
};

}  // namespace grix
