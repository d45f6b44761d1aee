#pragma once

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

struct HealerBehaviorDefinition : UnitBehaviorDefinition {
    /// Heal with the spell-power skill, else with the strength skill.
    bool healWithSpellpower = true;
    /// Carried with the data.
    bool excludeWalls = true;
    const SkillDefinition* strengthToStrengthSkill = nullptr;
    const SkillDefinition* spellpowerToStrengthSkill = nullptr;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, healWithSpellpower, excludeWalls, strengthToStrengthSkill,
                        spellpowerToStrengthSkill);
};

/// Gives the unit one of two healing skills as its attack.
class HealerBehavior final : public DefinedBehavior<HealerBehaviorDefinition> {
public:
    HealerBehavior(Definition populated, Unit& unit);
};

}  // namespace grix
