#pragma once

#include <string>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/CellList.h"

namespace grix {

struct OverrideSkillTargetsBehaviorDefinition : UnitBehaviorDefinition {
    /// Serve the main attack, else the other skills.
    bool mainAttack = false;
    /// Cells for each attack.
    int numOfSplits = 0;
    /// The x and y of each cell in turn.
    std::vector<int> targets;
    /// Give every attack the whole list.
    bool setTargetsInstantly = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, mainAttack, numOfSplits, targets, setTargetsInstantly);
};

/// Feeds designed cells to the unit's attacks, a slice at a time. All units of one type on a board share the count
/// of slices used.
class OverrideSkillTargetsBehavior final : public DefinedBehavior<OverrideSkillTargetsBehaviorDefinition> {
public:
    OverrideSkillTargetsBehavior(Definition populated, Unit& unit);

    void PreAttack(SkillProperties& properties, bool mainAttack) override;

    void SetTargets(CellList list) { targets = std::move(list); }

private:
    CellList targets;
    std::string spellKey;
    std::string mainKey;
};

}  // namespace grix
