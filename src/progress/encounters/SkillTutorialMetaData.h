#pragma once

#include "content/units/UnitEnums.h"

namespace grix {

struct UnitTypeConfig;

/// What a try-out encounter demonstrates, so that the battle's texts can quote the ability's values.
struct SkillTutorialMetaData {
    const UnitTypeConfig* unit = nullptr;
    UnitAbility ability = UnitAbility::Attack;
    int abilityLevel = 0;
};

}  // namespace grix
