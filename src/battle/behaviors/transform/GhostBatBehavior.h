#pragma once

#include "battle/behaviors/UnitBehavior.h"
#include "content/units/UnitStats.h"

namespace grix {

struct GhostBatBehaviorDefinition : UnitBehaviorDefinition {
    /// Turns spent attacking before it hides as a wall.
    int attackTurns = 0;
    /// Come back with the strength it was made with, not the one it hid with.
    bool recoverStrength = false;

    /// Set on the asset only.
    void Describe(Archive& archive) override;
};

/// Attacks in its own form for some turns, then hides as a wall that nothing can touch for a turn, and comes back.
class GhostBatBehavior final : public DefinedBehavior<GhostBatBehaviorDefinition> {
public:
    GhostBatBehavior(Definition populated, Unit& unit);

    void StepStartTurn() override;
    void StepEndTurn() override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

private:
    UnitStats myStats;
    int myLevel;
    UnitForm initialForm;
    int currentAttackTurn = 0;
    bool inWallForm = false;
    int lastStrength = 0;
    bool stunned = false;
};

}  // namespace grix
