/*
 * Stores replacement tutorials and finds one by a linear search on skill and level together.
 */
#include "battle/definitions/skills/SkillTutorialOverrides.h"

#include "base/Archive.h"

namespace grix {

void SkillTutorialOverride::Describe(Archive& archive) {
    GRIX_FIELDS(archive, skill, skillLevel, skillTutorial);
}

const SkillTutorial* SkillTutorialOverrides::GetSkillTutorial(const SkillDefinition* skill, int skillLevel) const {
    for (const SkillTutorialOverride& entry : overrides) {
        if (entry.skill == skill && entry.skillLevel == skillLevel) {
            // Points into the list, so the result holds only until the list changes. Of duplicate
            // entries, the later ones are never reached.
            return &entry.skillTutorial;
        }
    }
    return nullptr;
}

void SkillTutorialOverrides::Describe(Archive& archive) {
    GRIX_FIELDS(archive, overrides);
}

}  // namespace grix
