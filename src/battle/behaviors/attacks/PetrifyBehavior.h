#pragma once

#include <string>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

struct PetrifyBehaviorDefinition : UnitBehaviorDefinition {
    int nofUnitsToPetrify = 0;
    std::string petrifyEvent;
    const SkillDefinition* petrifySkill = nullptr;
    /// Units of these types are never chosen.
    std::vector<const UnitType*> excludeUnitList;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, nofUnitsToPetrify, petrifyEvent, petrifySkill, excludeUnitList);
};

/// On a unit event, aims a skill at front units of the opposing board, chosen at random.
class PetrifyBehavior final : public DefinedBehavior<PetrifyBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    void OnEvent(std::string_view eventName) override;
    void OnUnitInit() override;

private:
    std::vector<Unit*> FindCandidates() const;
    bool IsExcluded(const Unit& unit) const;
};

}  // namespace grix
