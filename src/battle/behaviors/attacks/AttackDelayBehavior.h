#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct AttackDelayBehaviorDefinition : UnitBehaviorDefinition {
    int attackDelay = 0;
    /// Sent when the countdown is at 0.
    std::string onAttackEvent;
    /// Count and announce after the end-of-turn step, instead of at the turn's start and end.
    bool postStepEndTurn = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, attackDelay, onAttackEvent, postStepEndTurn);
};

/// A countdown that starts again each time it runs out, and says so with a unit event.
class AttackDelayBehavior final : public DefinedBehavior<AttackDelayBehaviorDefinition> {
public:
    AttackDelayBehavior(Definition populated, Unit& unit);

    void StepStartTurn() override;
    void StepEndTurn() override;
    void PostStepEndTurn() override;

    void Step();

private:
    int currentAttackDelay;
};

}  // namespace grix
