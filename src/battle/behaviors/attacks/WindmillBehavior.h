#pragma once

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

struct WindmillBehaviorDefinition : UnitBehaviorDefinition {
    int startDelay = 0;
    /// Carried with the data: a hit always disarms.
    bool deactivateOnHit = false;
    int inactiveTurns = 0;
    /// The armed attack.
    const SkillDefinition* skill = nullptr;
    bool useDisableSkill = false;
    /// Cast when a hit disarms it.
    const SkillDefinition* disableSkill = nullptr;
    int attackDelay = 0;
    /// Whether it is ethereal while disarmed.
    bool ethereal = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, startDelay, deactivateOnHit, inactiveTurns, skill, useDisableSkill,
                        disableSkill, attackDelay, ethereal);
};

/// Armed after a start delay; a hit or its own attack disarms it and makes it untouchable, and it arms itself again
/// some turns later.
class WindmillBehavior final : public DefinedBehavior<WindmillBehaviorDefinition> {
public:
    WindmillBehavior(Definition populated, Unit& unit);

    void FixedUpdate() override { initialized = true; }
    void StepEndTurn() override;
    void OnSpawnedAndStill() override;
    void OnUnitInit() override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    /// Replaces the strength that it returns to.
    void SetStrength(int strength) { startStrength = strength; }
    bool IsActive() const { return active; }

private:
    void Activate();
    void Deactivate(bool onPlayerTurn, int attackDelayLeft, bool triggerSkill);
    void CastDisableSkill();

    int startDelayturn = 0;
    int inactiveTurnsCount = 0;
    int inactiveTurns;
    int startDelay;
    int attackDelay;
    bool started = false;
    bool active = false;
    bool ethereal;
    bool initialized = false;
    int startStrength;
    bool useDisableSkill;
};

}  // namespace grix
