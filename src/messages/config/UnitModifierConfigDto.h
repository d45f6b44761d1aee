#pragma once

#include <optional>
#include <vector>

#include "messages/config/FilterConfigDto.h"

namespace grix {

class Archive;

struct UnitModifierHeroStatsDto {
    int hp = 0;
    int mana = 0;
    int spellPower = 0;
    int wall = 0;
    int colorBomb = 0;
    int potency = 0;

    void Describe(Archive& archive);
};

struct UnitAbilityStatsModifierDto {
    std::optional<int> level;
    std::optional<int> power;
    std::optional<int> roll;
    std::optional<int> luck;
    std::optional<int> evolve;

    void Describe(Archive& archive);
};

/// A stat that is left out is not touched.
struct UnitStatsModifierConfigDto {
    std::optional<int> link;
    std::optional<int> fuse;
    std::optional<int> crit;
    std::optional<int> block;
    std::optional<int> strength;
    std::optional<int> growth;
    std::optional<int> large;
    std::optional<int> shape;
    std::optional<int> attackDelay;
    std::optional<UnitModifierHeroStatsDto> heroStats;
    std::optional<UnitAbilityStatsModifierDto> attack;
    std::optional<UnitAbilityStatsModifierDto> spell;

    void Describe(Archive& archive);
};

/// Sets and adds to the stats of the units that pass the filters.
struct UnitModifierConfigDto {
    std::vector<FilterConfigDto> unitFilterConfigs;
    std::optional<UnitStatsModifierConfigDto> setStats;
    std::optional<UnitStatsModifierConfigDto> addStats;

    void Describe(Archive& archive);
};

}  // namespace grix
