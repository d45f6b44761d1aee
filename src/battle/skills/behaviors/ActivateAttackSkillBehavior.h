#pragma once

#include "battle/skills/behaviors/SkillBehavior.h"

namespace grix {

struct ActivateAttackSkillBehaviorDefinition : SkillBehaviorDefinition {
    // Which creatures attack
    bool onlyCharging = false;
    bool onlyUnmatched = false;

    // The strength of one that was unmatched; without any of these, that of a column of its level
    /// The hero's colour bomb power.
    bool isColorBomb = false;
    bool powerStrength = false;
    bool rollForExtraStrength = false;

    // How they attack
    bool onlyTriggerDieAfterUseSkills = false;
    /// Fires the skills of a new match in place of the main attack.
    bool triggerOnMatchSkill = false;
    /// Those skills get this skill's luck as a percentage of their stats.
    bool luckPercentSkillStats = false;
    bool disableSecondaryEffects = false;

    bool StrengthFromSkillStats() const { return powerStrength || rollForExtraStrength; }

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, isColorBomb, onlyCharging, onlyUnmatched, powerStrength,
                        rollForExtraStrength, onlyTriggerDieAfterUseSkills, triggerOnMatchSkill, luckPercentSkillStats,
                        disableSecondaryEffects);
};

/// Has creatures attack at once, making columns of those that are unmatched.
class ActivateAttackSkillBehavior final : public DefinedSkillBehavior<ActivateAttackSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;

private:
    void FormColumn(Unit& unit);
    void StartAttack(Unit& unit) const;
};

}  // namespace grix
