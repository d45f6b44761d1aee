#pragma once

#include <optional>

namespace grix {

class Archive;
struct SpellStatsConfig;

/// A change of one ability's stats; what is absent stays as it is.
struct UnitAbilityStatsModifier {
    std::optional<int> level;
    std::optional<int> power;
    std::optional<int> roll;
    std::optional<int> luck;
    std::optional<int> evolve;

    void Add(const UnitAbilityStatsModifier& stats);
    bool HasEffect() const;

    bool operator==(const UnitAbilityStatsModifier&) const = default;

    void Describe(Archive& archive);
};

/// The stats of a creature's attack or spell at one level.
struct UnitAbilityStats {
    int power = 0;
    int roll = 0;
    int luck = 0;
    int evolve = 0;
    /// A bonus to the ability's level. Only modifiers write it, and sums drop it.
    int level = 0;
    // The weights of the four stats in GetPower, in percent.
    int powerPowerMultiplier = 0;
    int rollPowerMultiplier = 0;
    int luckPowerMultiplier = 0;
    int evolvePowerMultiplier = 0;

    /// The stats that a hero spell is cast with.
    static UnitAbilityStats From(const SpellStatsConfig& spellStats);

    /// Adds the four stats.
    void Add(const UnitAbilityStats& other);
    /// Adds the four stats and the level.
    void Add(const UnitAbilityStatsModifier& modifier);
    UnitAbilityStats operator+(const UnitAbilityStats& other) const;

    /// A stat that was 1 or more stays at least 1.
    void ScaleByPercent(int percent);

    int GetPower() const;

    // These three look at the four stats only.
    bool MeetsRequired(const UnitAbilityStats& required) const;
    bool IsZero() const;
    bool IsSameStats(const UnitAbilityStats& other) const;

    void Describe(Archive& archive);
};

}  // namespace grix
