#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

class Board;
class GameEvents;

struct World4MiniBossBehaviorDefinition : UnitBehaviorDefinition {
    /// Turns before the first change of state; the boss does not move meanwhile.
    int startDelay = 0;
    /// Sent to each picked minion when the resurrect attack fires; the minions' own behaviours answer it.
    std::string resurrectEvent;
    int rank0UnitsToSpawn = 0;
    int rank1UnitsToSpawn = 0;
    int rank2UnitsToSpawn = 0;
    int rank0UnitsToResurrect = 0;
    int rank1UnitsToResurrect = 0;
    int rank2UnitsToResurrect = 0;
    /// At rank 2, the number picked until the first resurrect attack has fired.
    int rank2UnitsToResurrectFirstTime = 0;
    /// No spawn while the board holds this many minions.
    int rank0MaxUnits = 0;
    int rank1MaxUnits = 0;
    int rank2MaxUnits = 0;
    int normalAttackTurns = 0;
    int buffAttackTurns = 0;
    int resurrectAttackTurns = 0;
    /// The minion that is spawned.
    const UnitType* resurrectUnit = nullptr;
    /// The minions that can be picked.
    const UnitType* resurrectUnitStage2 = nullptr;
    const UnitType* resurrectUnitStage3 = nullptr;
    const SkillDefinition* normalSkill = nullptr;
    const SkillDefinition* buffSkill = nullptr;
    /// Cast at each picked minion's cell.
    const SkillDefinition* resurrectSkill = nullptr;
    /// The box on the boss's board, bounds included, where minions spawn and are kept.
    int resurrectUnitRandomMinX = -1;
    int resurrectUnitRandomMaxX = -1;
    int resurrectUnitRandomMinY = -1;
    int resurrectUnitRandomMaxY = -1;
    std::string pauseMoveEvent;
    std::string unpauseMoveEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, startDelay, resurrectEvent, rank0UnitsToSpawn, rank1UnitsToSpawn,
                        rank2UnitsToSpawn, rank0UnitsToResurrect, rank1UnitsToResurrect, rank2UnitsToResurrect,
                        rank2UnitsToResurrectFirstTime, rank0MaxUnits, rank1MaxUnits, rank2MaxUnits, normalAttackTurns,
                        buffAttackTurns, resurrectAttackTurns, resurrectUnit, resurrectUnitStage2, resurrectUnitStage3,
                        normalSkill, buffSkill, resurrectSkill, resurrectUnitRandomMinX, resurrectUnitRandomMaxX,
                        resurrectUnitRandomMinY, resurrectUnitRandomMaxY, pauseMoveEvent, unpauseMoveEvent);
};

/// The fourth world's mini boss: it cycles through attack states and keeps its board filled with minions, spawning
/// them in a box, picking later-stage ones with a skill and, when its resurrect attack comes, waking the picked ones
/// and keeping them in the box. Its rank sets how many, and whether it alternates with a buff attack.
class World4MiniBossBehavior final : public DefinedBehavior<World4MiniBossBehaviorDefinition> {
public:
    GRIX_NESTED_ENUM(NewState, STATE_NONE, STATE_START_DELAY, STATE_NORMAL_ATTACK, STATE_BUFF_ATTACK,
                     STATE_RESURRECT_ATTACK);

    struct ActiveSelectSkill {
        Vector2i target;
        Skill* skill = nullptr;
    };

    World4MiniBossBehavior(Definition populated, Unit& unit, GameEvents& gameEvents);

    void Destroy() override;
    void FixedUpdate() override;
    void PreStepStartTurn() override;
    void StepStartTurn() override {}
    void StepEndTurn() override;
    void PostStepEndTurn() override;
    void OnSpawnedAndStill() override;
    void OnUnitInit() override;
    bool IsStable() override { return activeSelectSkills.empty(); }

    NewState GetNextState() const;

    const SkillDefinition* normalSkill = nullptr;
    const SkillDefinition* buffSkill = nullptr;
    int startDelay = 0;
    int normalAttackTurns = 0;
    int buffAttackTurns = 0;
    int resurrectAttackTurns = 0;
    int turnCounter = 0;
    int rank = 0;
    int resurrectTurnCounter = 0;
    int turnsSinceStateChange = 0;
    NewState currentState = NewState::STATE_START_DELAY;
    int resurrectUnitRandomMinX = 0;
    int resurrectUnitRandomMaxX = 0;
    int resurrectUnitRandomMinY = 0;
    int resurrectUnitRandomMaxY = 0;
    bool constraintsOnResurrectedUnits = false;
    /// None until the first pick.
    std::optional<std::vector<Vector2i>> unitsToResurrect;
    std::vector<ActiveSelectSkill> activeSelectSkills;

private:
    void NextState();
    void SelectResurrectUnits();
    void Resurrect();
    void SetMoveRestrictions(Unit& minion) const;
    void SpawnUnits();
    bool IsMinion(const Unit& unit) const;
    void OnUnitDied(Unit& unit, bool afterAttack);
    void OnBoardHpZero(Board& board);
    void OnUnitSpawnedAndInitialized(Unit& unit);

    GameEvents& gameEvents;
    Board& myBoard;
};

}  // namespace grix
