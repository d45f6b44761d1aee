#pragma once

#include <string>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct ReflectSkillBehaviorDefinition : UnitBehaviorDefinition {
    /// The lowest unit rank, for the ability below.
    int minUnitRank = 0;
    UnitAbility useStatsFromAbility = UnitAbility::Attack;
    /// The reflection is no stronger than the ability's power.
    bool capWithAbilityPower = false;
    bool onlyIfSurvived = true;
    /// Only skills that travel as targeted projectiles.
    bool onlyTargeted = true;
    std::string animationTrigger;
    /// Each reflection adds the ability's evolve stat to the unit.
    bool addEvolveStrength = false;
    bool onlyIfSkillIsDrawnToTaunt = true;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, minUnitRank, useStatsFromAbility, capWithAbilityPower, onlyIfSurvived,
                        onlyTargeted, animationTrigger, addEvolveStrength, onlyIfSkillIsDrawnToTaunt);
};

/// A charging unit that sends an enemy's targeted skill back at its caster, once per caster between two turn steps.
class ReflectSkillBehavior final : public DefinedBehavior<ReflectSkillBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    void StepStartTurn() override { reflectedSkillFromUnits.clear(); }
    void StepEndTurn() override { reflectedSkillFromUnits.clear(); }
    void WasHitBySkill(SkillInstance& skillInstance) override;

private:
    bool MayReflect(const SkillInstance& skillInstance, const Unit* caster) const;

    /// The casters answered since the last turn step.
    std::vector<const Unit*> reflectedSkillFromUnits;
};

}  // namespace grix
