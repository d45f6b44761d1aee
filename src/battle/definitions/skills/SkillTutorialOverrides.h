#pragma once

#include <vector>

#include "battle/definitions/skills/SkillDefinition.h"
#include "content/ZTContentAsset.h"

namespace grix {

/// Replaces the try-out battle of one skill at one ability level, without changing the skill's definition.
struct SkillTutorialOverride {
    const SkillDefinition* skill = nullptr;
    /// From 0, the index of the skill's own list.
    int skillLevel = 0;
    SkillTutorial skillTutorial;

    void Describe(Archive& archive);
};

/// The catalogue's replacements of ability tutorials, in designed order.
struct SkillTutorialOverrides : ZTContentAsset {
    std::vector<SkillTutorialOverride> overrides;

    /// The first replacement for that skill and level; null when none applies.
    const SkillTutorial* GetSkillTutorial(const SkillDefinition* skill, int skillLevel) const;

    void Describe(Archive& archive) override;
};

}  // namespace grix
