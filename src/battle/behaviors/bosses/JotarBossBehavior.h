#pragma once

#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

class Board;

struct JotarBossBehaviorDefinition : UnitBehaviorDefinition {
    /// What a petrified creature becomes; counted for the cap.
    const UnitType* petrifiedUnit = nullptr;
    /// Creatures never chosen.
    std::vector<const UnitType*> excludeUnitList;
    /// Cast at each of the player's walls, from rank 1 on.
    const SkillDefinition* wallAttack = nullptr;
    const SkillDefinition* petrifyAttack = nullptr;
    /// Kept as data: the boss does not use it.
    const SkillDefinition* voidTileAttack = nullptr;
    /// No petrifying while this many petrified units stand on the player's board.
    int maxNofPetrifiedUnits = 0;
    /// One more at rank 2.
    int nofPetrificationsPerTurn = 0;
    int petrificationStartDelay = 0;
    /// Below 2 counts as 1.
    int petrifyEveryXTurns = 0;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, petrifiedUnit, excludeUnitList, wallAttack, petrifyAttack,
                        voidTileAttack, maxNofPetrifiedUnits, nofPetrificationsPerTurn, petrificationStartDelay,
                        petrifyEveryXTurns);
};

/// A boss that turns the player's front-most creatures to stone every few turns, up to a cap, and from rank 1 on breaks
/// every wall the player builds. Hits on it go to its board.
class JotarBossBehavior final : public DefinedBehavior<JotarBossBehaviorDefinition> {
public:
    JotarBossBehavior(Definition populated, Unit& unit);

    void StepStartTurn() override;
    void StepEndTurn() override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    int turnCounter = 0;
    int petrifyEveryXTurns = 1;
    int rank = 0;

private:
    bool IsPetrifyTurn(int turn) const;
    void Petrify(int count);

    Board& playerBoard;
};

}  // namespace grix
