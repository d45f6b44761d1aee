#pragma once

#include "battle/definitions/UnitType.h"
#include "battle/skills/behaviors/SkillBehavior.h"

namespace grix {

struct SpawnUnitSkillBehaviorDefinition : SkillBehaviorDefinition {
    const UnitType* unit = nullptr;
    /// In the form that the caster had when it cast.
    bool inheritForm = false;
    bool inheritAbilityStats = false;
    /// Negative for the unit's own.
    int overrideAttackDelay = -1;

    // What of the split goes into which stat of the unit
    bool strengthToStrength = false;
    /// Of these five, the first that is set counts.
    bool strengthToSpellpower = false;
    bool spellPowerToSpellpower = false;
    bool spellPowerToStrength = false;
    bool abilityPowerToSpellPower = false;
    bool abilityPowerLuckToSpellPower = false;
    /// Always with a luck roll, whatever `rollForExtraStrength` says.
    bool skillPowerToStrength = false;
    bool rollForExtraStrength = false;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, unit, strengthToStrength, strengthToSpellpower, spellPowerToStrength,
                        abilityPowerToSpellPower, abilityPowerLuckToSpellPower, spellPowerToSpellpower,
                        inheritAbilityStats, inheritForm, overrideAttackDelay, skillPowerToStrength,
                        rollForExtraStrength);
};

/// Puts a new unit on each cell that is hit, and kills whoever stood there.
class SpawnUnitSkillBehavior final : public DefinedSkillBehavior<SpawnUnitSkillBehaviorDefinition> {
public:
    SpawnUnitSkillBehavior(Definition populated, SkillInstance& skill);

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;

private:
    void HandOverStats(Unit& spawned);
    /// The skill's power and a luck roll, which `spawned` shows off when it succeeds.
    int RollPower(Unit& spawned);

    UnitForm sourceStartForm = UnitForm::Invalid;
};

}  // namespace grix
