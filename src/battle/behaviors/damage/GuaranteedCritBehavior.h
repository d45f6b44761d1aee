#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct GuaranteedCritBehaviorDefinition : UnitBehaviorDefinition {
    /// The elements of attackers that the flags test against.
    UnitElement element = UnitElement::NONE;
    bool critUnitElement = true;
    bool critAllExceptUnitElement = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, element, critUnitElement, critAllExceptUnitElement);
};

/// Turns hits of chosen attackers into crits. It settles nothing itself, so it stands before the behaviours that do.
class GuaranteedCritBehavior final : public DefinedBehavior<GuaranteedCritBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;
};

}  // namespace grix
