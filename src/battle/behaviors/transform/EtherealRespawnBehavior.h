#pragma once

#include "battle/behaviors/UnitBehavior.h"
#include "content/units/UnitStats.h"

namespace grix {

struct EtherealRespawnBehaviorDefinition : UnitBehaviorDefinition {
    /// Turns spent ethereal, and stunned, once beaten.
    int etherealTurns = 0;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, etherealTurns);
};

/// A unit that is never killed: beaten, it turns ethereal for some turns and comes back at full strength.
class EtherealRespawnBehavior final : public DefinedBehavior<EtherealRespawnBehaviorDefinition> {
public:
    EtherealRespawnBehavior(Definition populated, Unit& unit);

    void StepEndTurn() override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;
    /// An ethereal unit keeps its stun until it comes back.
    bool HandleUnStun() override;

    void Die();
    void Respawn();

private:
    SecuredUnitStats startStats;
    int turnsUntilRespawn = 0;
    // Noted when the unit is made.
    int myLevel;
    UnitForm initialForm;
};

}  // namespace grix
