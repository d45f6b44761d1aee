/*
 * Takes over the unit's damage handling unconditionally and answers hits through its Damage
 * override, with no settings of its own beyond the shared behaviour definition.
 */
#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct TakeZeroDamageBehaviorDefinition : UnitBehaviorDefinition {};

/// The unit shrugs every hit off.
class TakeZeroDamageBehavior final : public DefinedBehavior<TakeZeroDamageBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;
};

}  // namespace grix
