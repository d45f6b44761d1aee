#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct AddStrengthOnBlockBehaviorDefinition : UnitBehaviorDefinition {
    /// Whose stats give the gain.
    UnitAbility useStatsFromAbility = UnitAbility::Attack;
    bool addEvolve = false;
    bool addPower = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, useStatsFromAbility, addEvolve, addPower);
};

/// The unit grows a little each time it blocks part of a hit and survives.
class AddStrengthOnBlockBehavior final : public DefinedBehavior<AddStrengthOnBlockBehaviorDefinition> {
public:
    AddStrengthOnBlockBehavior(Definition populated, Unit& unit);

    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

private:
    int strengthToAdd = 0;
};

}  // namespace grix
