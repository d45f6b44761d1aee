#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"
#include "content/units/UnitStats.h"

namespace grix {

struct SleeperBehaviorDefinition : UnitBehaviorDefinition {
    /// Shown while asleep.
    std::string frozenEffect;
    /// The unit event that counts as a hit.
    std::string onDamageEvent;
    bool sleepAfterAttack = false;
    /// The forms change without the strengths that each remembers.
    bool resetStrength = false;
    /// Wake at the hit instead of at the end of the turn.
    bool instantWakeUp = false;
    /// Levels added to the wall stats of a 2 x 2 sleeper.
    int wallStat2x2LevelAdd = 0;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, frozenEffect, onDamageEvent, sleepAfterAttack, resetStrength,
                        instantWakeUp, wallStat2x2LevelAdd);
};

/// Sleeps as a wall until it is hit, then wakes as an attacker, and may fall asleep again after it attacks. Each form
/// keeps its own strength.
class SleeperBehavior final : public DefinedBehavior<SleeperBehaviorDefinition> {
public:
    SleeperBehavior(Definition populated, Unit& unit);

    void StepEndTurn() override;
    void OnEvent(std::string_view eventName) override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return sleeping; }

private:
    bool sleeping = true;
    UnitStats currentColumnStats;
    UnitStats currentWallStats;
    bool wasHit = false;
    bool is2x2;
};

}  // namespace grix
