#pragma once

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/UnitType.h"

namespace grix {

struct SwitchUnitBehaviorDefinition : UnitBehaviorDefinition {
    const UnitType* switchTo = nullptr;
    /// Turns before the switch.
    int delay = 0;
    /// Set on the asset only: the countdown shows the turns left every turn.
    bool overrideCountDown = false;

    void Describe(Archive& archive) override;
    void Expose(ObjectPopulator& populator) override;
};

/// Turns the unit into another type after some turns, on its cell and with its strength.
class SwitchUnitBehavior final : public DefinedBehavior<SwitchUnitBehaviorDefinition> {
public:
    SwitchUnitBehavior(Definition populated, Unit& unit);

    void StepStartTurn() override { active = true; }
    void StepEndTurn() override;
    void FixedUpdate() override;
    void OnSpawnedAndStill() override;

    void Switch();

private:
    /// Turns ended since counting began.
    int turn = 0;
    /// Counting begins at the first turn start.
    bool active = false;
    bool doSwitch = false;
};

}  // namespace grix
