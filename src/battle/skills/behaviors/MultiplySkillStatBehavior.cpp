/*
 * At the start of a split, runs a target search of its own and scales the split's spell power by
 * the size of the result.
 */
#include "battle/skills/behaviors/MultiplySkillStatBehavior.h"

#include "battle/skills/Skill.h"

namespace grix {

void MultiplySkillStatBehaviorDefinition::Describe(Archive& archive) {
    SkillBehaviorDefinition::Describe(archive);
    GRIX_FIELDS(archive, multiplyWithNumTargets, targeting, filterModifiers, multiplySpellPower);
}

void MultiplySkillStatBehavior::OnStart(const CellList&, Board&) {
    if (!definition.multiplyWithNumTargets) {
        return;
    }

    // Only the number of cells matters afterwards. A spell power of 4 with 3 cells found becomes
    // 12, and with no cells found it becomes 0.
    CellList targetedArea;
    const SharedCellList counted = Skill::CalculateTargets(definition.targeting, definition.filterModifiers,
                                                           skill.properties, skill.skill, targetedArea, nullptr);
    Apply(static_cast<int>(counted->size()));
}

void MultiplySkillStatBehavior::Apply(int multiplier) {
    if (definition.multiplySpellPower) {
        skill.properties.spellPower *= multiplier;
    }
}

}  // namespace grix
