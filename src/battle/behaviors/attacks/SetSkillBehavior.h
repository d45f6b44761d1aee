#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

struct SetSkillBehaviorDefinition : UnitBehaviorDefinition {
    std::string setSkillEvent;
    /// Set the skill when the unit is made and whenever the behaviour is switched on.
    bool setFromStart = false;
    const SkillDefinition* skill = nullptr;
    int attackDelay = 0;
    // What the number plate shows, the first set one counting
    bool statusNone = false;
    bool statusStrength = true;
    bool statusWall = false;
    bool statusSpellower = false;
    bool statusSpellpowerBig = false;
    bool statusMultiplier = false;
    /// The unit vanishes as it attacks with the skill.
    bool vanishOnAttack = false;
    std::string onAttackEvent;
    std::string onAttackDoneEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, setSkillEvent, setFromStart, skill, attackDelay, statusNone,
                        statusStrength, statusWall, statusSpellower, statusSpellpowerBig, statusMultiplier,
                        vanishOnAttack, onAttackEvent, onAttackDoneEvent);
};

/// Gives the unit an attack with a countdown, and tells the other behaviours when it attacks with it.
class SetSkillBehavior final : public DefinedBehavior<SetSkillBehaviorDefinition> {
public:
    SetSkillBehavior(Definition populated, Unit& unit);

    void OnEvent(std::string_view eventName) override;
    void OnAttackDone(Skill& skill) override;
    void OnAttack(Skill* skill, AttackTrigger trigger) override;
    void OnEnable() override;

    void SetSkill();

private:
    bool IsOwnSkill(const Skill* skill) const;
};

}  // namespace grix
