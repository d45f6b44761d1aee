#pragma once

#include <optional>

#include "base/Event.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/skills/movers/ISkillMover.h"

namespace grix {

/// Distances are in cells and times in seconds. A movement curve gives the distance covered since its state began, and
/// the state lasts until the curve's last key.
struct ChargeSkillMoverDefinition : SkillMoverDefinition {
    /// The share of the skill's speed over the time since the start; 1 after its last key.
    Fix64AnimationCurve accelerationCurve2;

    /// How far before its own front wall the unit jumps.
    Fix64 jumpDistance2;
    Fix64AnimationCurve jumpMovementCurve2;

    /// How far ahead of the unit a strike reaches.
    Fix64 attackDistance2;
    Fix64 hitDelay2;
    Fix64AnimationCurve attackMovementCurve2;

    /// For the strike on a row that holds, and on the back line.
    Fix64 finalHitDelay2;
    Fix64AnimationCurve finalAttackMovementCurve2;
    Fix64 baselineAttackDistance2;
    Fix64AnimationCurve baselineAttackMovementCurve2;

    /// Also jumps the enemy's walls that are not targets.
    bool triggerJumpOnNonTargets = false;

    GRIX_EXPOSED_FIELDS(SkillMoverDefinition, accelerationCurve2, jumpDistance2, jumpMovementCurve2, attackDistance2,
                        hitDelay2, attackMovementCurve2, finalHitDelay2, finalAttackMovementCurve2,
                        baselineAttackDistance2, baselineAttackMovementCurve2, triggerJumpOnNonTargets);
};

/// The melee attack: the caster itself runs into the opposing board and strikes row after row, until it meets one that
/// it cannot break or reaches the back line. The skill's speed is in tenths of a cell per tick.
class ChargeSkillMover final : public ISkillMover {
public:
    GRIX_NESTED_ENUM(State, WaitingToStart, Charging, Jumping, Hitting, FinalAttack, FinalAttackBaseline, Done);

    ChargeSkillMover(const ChargeSkillMoverDefinition& definition, SkillInstance& skill, const TargetSize& targetSize,
                     GameEvents& gameEvents);

    void FixedUpdate() override;
    bool IsDone() const override { return state == State::Done || IsUnitGone(); }
    void OnStart() override { SetState(State::Charging); }
    Fix64Vector2 GetPosition() const override { return position; }
    void Stop(bool skillDone) override;

    State GetState() const { return state; }

    /// Raised before the state changes.
    Event<State> onStateChange;
    /// Whether the strike is a final attack, and whether it is special.
    Event<bool, bool> onImpact;

private:
    /// The targets that stand in the row that the unit has just reached.
    struct RowAhead {
        std::vector<Unit*> units;
        /// For each unit, the first of its target cells.
        CellList cells;
        /// The charge will not get through.
        bool holds = false;
    };

    bool IsUnitGone() const;
    bool IsStriking() const;
    /// The point that lies `distance` further along the way.
    Fix64Vector2 GetPointAhead(Fix64 distance) const;
    /// The cells of a row that the unit runs through.
    CellList GetLane(int row) const;

    void SetState(State newState);
    void Finish();

    /// The distance to cover in this tick.
    Fix64 UpdateSpeed();
    Fix64 UpdateAttackingState(Fix64 hitTime, const Fix64AnimationCurve& attackCurve);
    void Move(Fix64 speed);
    void Jump();
    void TouchNewRow();

    bool IsLastRowGuarded() const;
    void ReachBaseline();
    void ReachRow(int row);
    RowAhead GatherRow();
    void JumpNonTargetWalls(const RowAhead& row);
    void AttackRow(const RowAhead& row);
    void FinalAttack(bool baseline);
    void LandOverdueHit();
    void Hit();

    const ChargeSkillMoverDefinition definition;
    Unit& unit;
    CoordinateConverter coordinateConverter;
    Fix64Vector2 startPoint;
    Fix64Vector2 position;
    /// Along game y, towards the opposing board: 1 or -1.
    Fix64 direction;
    /// The split's targets that have not been struck yet.
    CellList possibleTargets;

    State state = State::WaitingToStart;
    Fix64 stateTime;
    Fix64 accelerationTime;
    /// The strike of the current state has landed.
    bool didHit = false;
    /// The rows of the opposing board that the strike point, and the unit itself, have reached.
    int currentY = -1;
    int currentTouchY = -1;
    /// To the unit's own front wall, while that lies ahead.
    std::optional<Fix64> distanceToWall;
};

}  // namespace grix
