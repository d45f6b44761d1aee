#pragma once

#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

struct BeaverWarriorSL2BehaviorDefinition : UnitBehaviorDefinition {
    /// The lowest unit rank that fortifies.
    int fortifyStartRank = 0;
    int fortifyStrength = 0;
    /// Enemy walls that do not count.
    std::vector<const UnitType*> excludeWalls;
    /// Cast by each fortified wall.
    const SkillDefinition* fortifySkill = nullptr;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, fortifyStartRank, fortifyStrength, excludeWalls, fortifySkill);
};

/// At its first end of turn as a matched unit, a warrior fortifies the walls of its side that face enemy walls.
class BeaverWarriorSL2Behavior final : public DefinedBehavior<BeaverWarriorSL2BehaviorDefinition> {
public:
    BeaverWarriorSL2Behavior(Definition populated, Unit& unit);

    void StepEndTurn() override;

    void TriggerFortifySkill();

private:
    bool CountsAsEnemyWall(const Unit& unit) const;
    /// Fortifies the first wall of this side in the column.
    void Fortify(const Unit& enemyWall, int column);

    int rank;
    int turnCounter = 0;
};

}  // namespace grix
