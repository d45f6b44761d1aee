#pragma once

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

struct CrusadeBossBehaviorDefinition : UnitBehaviorDefinition {
    /// The attack while the boss waits.
    const SkillDefinition* waitAttack = nullptr;
    const SkillDefinition* finalAttack = nullptr;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, waitAttack, finalAttack);
};

/// A crusade's boss: it attacks with its waiting attack as often as the crusade rules say, then with its final one.
class CrusadeBossBehavior final : public DefinedBehavior<CrusadeBossBehaviorDefinition> {
public:
    CrusadeBossBehavior(Definition populated, Unit& unit);

    void OnAttackDone(Skill& skill) override;

    /// The crusade's boss countdown, in turns.
    void SetBossAttackDelay(int delay) { attackDelay = delay - 1; }

private:
    int waitAttackCounter = 0;
    int attackDelay = 0;
};

}  // namespace grix
