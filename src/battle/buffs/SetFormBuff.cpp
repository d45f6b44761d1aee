/*
 * Changes its unit's form once, either while being constructed or at a turn end, and can set the
 * new form's strength from the skill's stats. After that one attempt the buff counts as done.
 */
#include "battle/buffs/SetFormBuff.h"

#include "battle/definitions/UnitRules.h"
#include "battle/units/Unit.h"

namespace grix {

void SetFormBuffDefinition::Describe(Archive& archive) {
    BuffDefinition::Describe(archive);
    GRIX_FIELDS(archive, unitForm, endOfTurn, instant, clearEthereal, powerStrength, luckStrength);
}

SetFormBuff::SetFormBuff(const Definition& definition, Unit& target, SkillProperties properties)
    : IBuff(definition.id, target, std::move(properties)), definition(definition) {
    if (definition.instant) {
        Apply();
    }
}

void SetFormBuff::Apply() {
    if (target != nullptr && target->IsValid() && !done) {
        // Taken before the form change, which ends this buff; the code below uses this reference
        // and not target.
        Unit& unit = *target;
        if (!unit.IsMerging() && !unit.IsAttackingAndWillDieAfter()) {
            unit.SetForm(definition.unitForm, 1, {.disableFormSkillsExceptAurasOrTaunts = true});
            // The form change has ended this buff already; the strength is still its to set.
            const std::optional<UnitAbilityStats>& stats = skillProperties.skillStats;
            // Power alone sets the strength to the skill's power, luck alone to the number of
            // successful rolls, and both to the sum: power 5 with two successes gives 7. With
            // neither, the strength is left alone.
            if (definition.powerStrength && !definition.luckStrength) {
                unit.SetStrength(stats.value_or(UnitAbilityStats()).power);
            } else if (definition.luckStrength) {
                const int start = definition.powerStrength ? stats.value_or(UnitAbilityStats()).power : 0;
                if (stats) {
                    const int rolls =
                        UnitCalculator::GetNumSuccessfulRolls(stats->roll, stats->luck, unit.GetGameRandom());
                    unit.SetStrength(start + rolls);
                    if (rolls > 0) {
                        unit.TriggerLucky();
                    }
                } else {
                    unit.SetStrength(start);
                }
            }
        }
        // Applies even when a merging or dying unit was refused the form change.
        if (definition.clearEthereal) {
            unit.SetEthereal(false);
        }
    }

    // Also set when the form change was skipped, so it is not tried again at a later turn end.
    done = true;
    OnEffectEnd();
}

void SetFormBuff::StepEndTurn() {
    if (definition.endOfTurn) {
        Apply();
    }
}

}  // namespace grix
