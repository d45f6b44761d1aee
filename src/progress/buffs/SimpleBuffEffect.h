#pragma once

#include <vector>

#include "content/tuning/BuffConfig.h"

namespace grix {

struct UnitModifierConfig;

/// A buff reduced to the numbers that the buff displays show: the hero's stat change and the crit and block chance
/// it adds to units.
struct SimpleBuffEffect {
    SimpleBuffEffect() = default;
    /// Nothing more for no buff.
    explicit SimpleBuffEffect(const BuffConfig* buff);
    explicit SimpleBuffEffect(const BuffEffectConfig& buffEffect) { Set(&buffEffect); }

    /// Nothing for no effect.
    void Set(const BuffEffectConfig* buffEffect);
    /// Adds the crit and block chance of each modifier that only adds stats to every unit; logs and skips the rest.
    void SetUnits(const std::vector<UnitModifierConfig>& units);
    void Remove(const SimpleBuffEffect& other);
    bool HasEffect() const;

    HeroBuffEffectConfig hero;
    int unitCritChance = 0;
    int unitBlockChance = 0;
};

}  // namespace grix
