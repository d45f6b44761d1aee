#pragma once

#include "base/Enum.h"

namespace grix {

class Archive;
class GameConfig;

/// The hero's six stats, or what something adds to them.
struct HeroStatsData {
    GRIX_NESTED_ENUM(HeroStat, Hp, Mana, Potency, WallPower, ColorBombPower, SpellPower);

    int health = 0;
    int maxMana = 0;
    int spellPower = 0;
    int wallPower = 0;
    int colorBombPower = 0;
    int potency = 0;

    void Add(const HeroStatsData& stats, int multiplier = 1);
    void Remove(const HeroStatsData& stats, int multiplier = 1);
    HeroStatsData operator+(const HeroStatsData& other) const;

    bool operator==(const HeroStatsData&) const = default;
    bool IsSameStats(const HeroStatsData& other) const { return *this == other; }
    bool HasChange() const { return *this != HeroStatsData(); }
    int GetSum() const;
    int GetStatValue(HeroStat stat) const;

    void Describe(Archive& archive);
};

/// A flat gain and a gain in percent of the hero's stats.
struct HeroStatsChange {
    HeroStatsData absolute;
    HeroStatsData percentage;

    void Add(const HeroStatsChange& stats, int multiplier = 1);
    void Remove(const HeroStatsChange& stats, int multiplier = 1);
    HeroStatsChange operator+(const HeroStatsChange& other) const;

    bool operator==(const HeroStatsChange&) const = default;
    bool IsSameStats(const HeroStatsChange& other) const { return *this == other; }
    bool HasChange() const { return *this != HeroStatsChange(); }

    void Describe(Archive& archive);
};

/// Weighs the six stats into the one power figure that the menus show.
namespace HeroStatPowerCalculator {

int GetPowerFromHeroStats(const GameConfig& gameConfig, int hp, int mana, int colorBombPower, int wallPower,
                          int spellPower, int potency);
int GetHeroPower(const GameConfig& gameConfig, const HeroStatsData& stats);

}  // namespace HeroStatPowerCalculator

}  // namespace grix
