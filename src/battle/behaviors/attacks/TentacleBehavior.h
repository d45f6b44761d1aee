/*
 * Declares a behaviour that holds its own copy of the designed attack limit beside a counter
 * starting at 0, and that hooks into attacks, unit init and the end of the turn.
 */
#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct TentacleBehaviorDefinition : UnitBehaviorDefinition {
    int disappearAfterAttacks = 0;
    /// Sent before the last attack.
    std::string disableMoveEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, disappearAfterAttacks, disableMoveEvent);
};

/// Vanishes with its last allowed attack.
class TentacleBehavior final : public DefinedBehavior<TentacleBehaviorDefinition> {
public:
    // The limit is read from `definition`, because `populated` has been moved from by then.
    TentacleBehavior(Definition populated, Unit& unit)
        : DefinedBehavior(std::move(populated), unit), disappearAfterAttacks(definition.disappearAfterAttacks) {}

    void PostStepEndTurn() override;
    void OnAttackDone(Skill& skill) override;
    void OnAttack(Skill* skill, AttackTrigger trigger) override;
    void OnUnitInit() override;

private:
    int attackCounter = 0;
    int disappearAfterAttacks;
    bool vanishAfterAttack = false;
};

}  // namespace grix
