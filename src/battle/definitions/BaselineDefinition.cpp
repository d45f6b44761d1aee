/*
 * Carries a back line's design between the data and its fields, and stamps the two rule flags onto
 * a newly made one.
 */
#include "battle/definitions/BaselineDefinition.h"

#include "battle/board/Baseline.h"

namespace grix {

void BaselineDefinition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, takesDamage, targetable, blueprintReference, overrideHeroReference, overrideUnitHintMaterials,
                unitHintEffects, overrideUnitHintShadowReference, hideUnitBaselineLayer);
}

// Takes ownership and returns it; `baseline` is dereferenced unchecked, so it must not be null.
std::unique_ptr<Baseline> BaselineDefinition::Initialize(std::unique_ptr<Baseline> baseline) const {
    baseline->takesDamage = takesDamage;
    baseline->targetable = targetable;
    return baseline;
}

}  // namespace grix
