#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct VanishAfterAttackBehaviorDefinition : UnitBehaviorDefinition {
    bool onAttack = true;
    bool onAttackDone = false;
    std::string vanishEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, onAttack, onAttackDone, vanishEvent);
};

/// The unit vanishes as it attacks, once it has attacked, or on a unit event.
class VanishAfterAttackBehavior final : public DefinedBehavior<VanishAfterAttackBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    void OnEvent(std::string_view eventName) override;
    void OnAttackDone(Skill& skill) override;
    void OnAttack(Skill* skill, AttackTrigger trigger) override;
};

}  // namespace grix
