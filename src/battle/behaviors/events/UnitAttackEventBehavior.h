#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct UnitAttackEventBehaviorDefinition : UnitBehaviorDefinition {
    std::string onAttackEvent;
    // The triggers whose attacks send it
    bool afterAttackDelay = false;
    bool onFuse = false;
    bool onAttackUnitFormed = false;
    bool onWallUnitFormed = false;
    bool onEndTurn = false;
    bool onEndTurnBeforeAttacks = false;
    bool onDeath = false;
    bool onWallDeath = false;
    bool onDamageTaken = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, onAttackEvent, afterAttackDelay, onFuse, onAttackUnitFormed,
                        onWallUnitFormed, onEndTurn, onEndTurnBeforeAttacks, onDeath, onWallDeath, onDamageTaken);
};

/// Sends a unit event when the unit attacks for one of the chosen triggers.
class UnitAttackEventBehavior final : public DefinedBehavior<UnitAttackEventBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    void OnAttack(Skill* skill, AttackTrigger trigger) override;

private:
    bool Sends(AttackTrigger trigger) const;
};

}  // namespace grix
