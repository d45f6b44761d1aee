/*
 * Moves the caster along its column into the opposing board, one fixed tick at a time, as a state
 * machine. Each tick first lands a strike that is due and works out the step, then moves the unit,
 * touches a newly entered row and looks ahead for the next row or the back line. A strike is
 * announced when its state begins and lands after a delay, while the state's curve drives the
 * movement. The strength left after the strike decides whether the unit charges on or is done.
 */
#include "battle/skills/movers/ChargeSkillMover.h"

#include <algorithm>
#include <utility>

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/GameEvents.h"
#include "battle/skills/SkillInstance.h"
#include "battle/skills/targeting/CellAreas.h"
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

using Fix64Constants::fixedDeltaTime;

// The parameters of a unit's animator
constexpr std::string_view kJumpTrigger = "AttackMeleeJump";
constexpr std::string_view kHitTrigger = "AttackMeleeHit";
constexpr std::string_view kFinalHitTrigger = "AttackMeleeFinalHit";
constexpr std::string_view kResumeTrigger = "Resume";
constexpr std::string_view kRunSpeedFraction = "RunSpeedFraction";

// Units that are dead, dying or ethereal are run through: they neither guard the last row nor
// start a strike or a jump.
bool StandsInTheWay(const Unit* unit) {
    return unit != nullptr && unit->IsValid() && !unit->IsDead() && !unit->IsDying() && !unit->IsEthereal();
}

}  // namespace

ChargeSkillMover::ChargeSkillMover(const ChargeSkillMoverDefinition& definition, SkillInstance& skill,
                                   const TargetSize& targetSize, GameEvents& gameEvents)
    : ISkillMover(skill, targetSize, gameEvents),
      definition(definition),
      unit(skill.GetCaster()),
      coordinateConverter(CoordinateConverter::Between(skill.friendlyBoard, skill.enemyBoard)),
      startPoint(CoordinateConverter::BoardToGame(unit.GetPosition(), unit.board)),
      position(startPoint),
      direction(unit.GetSide() == Side::Player ? -1 : 1),
      possibleTargets(skill.GetTargets()) {
    // Only a unit with a wall in row 0 of its own column gets a distance, and from row 2 that is 2
    // cells. Without one, Move starts no jump.
    const Vector2i cell = unit.GetPosition();
    const Unit* front = unit.board.GetUnit(cell.x, 0);
    if (cell.y >= 1 && front != nullptr && front->IsWall()) {
        distanceToWall = cell.y;
    }

    if (!skill.skillData.unitDiesAfterUse) {
        GrixLogger::LogError("Skill {} is a charge, but its unit does not die after use", skill.skillData.id);
    }
}

// Without skillDone the state stays as it was, so the mover gets no more ticks but does not count
// as done on that account.
void ChargeSkillMover::Stop(bool skillDone) {
    stopped = true;
    if (skillDone) {
        state = State::Done;
    }
}

bool ChargeSkillMover::IsUnitGone() const {
    return !unit.active || unit.type == nullptr || !unit.unitState;
}

bool ChargeSkillMover::IsStriking() const {
    return state == State::Hitting || state == State::FinalAttack || state == State::FinalAttackBaseline;
}

Fix64Vector2 ChargeSkillMover::GetPointAhead(Fix64 distance) const {
    return {position.x, position.y + distance * direction};
}

CellList ChargeSkillMover::GetLane(int row) const {
    return CellAreas::Of({position.x.ToInt(), row}, {size.x, 1});
}

void ChargeSkillMover::SetState(State newState) {
    // A hit can have the charge stopped. It gets no more ticks then, so any other state would last forever.
    if (stopped && state == State::Done) {
        return;
    }

    onStateChange(newState);
    // A final attack need not be the last: when the unit has strength left it charges on, and its
    // animator has to be told to resume.
    if (newState == State::Charging && (state == State::FinalAttack || state == State::FinalAttackBaseline)) {
        unit.view->TriggerAnimation(kResumeTrigger);
    }

    state = newState;
    stateTime = 0;
    if (IsStriking()) {
        didHit = false;
    }
}

void ChargeSkillMover::Finish() {
    SetState(State::Done);
    skill.OnDone();
}

void ChargeSkillMover::FixedUpdate() {
    if (stopped) {
        return;
    }

    stateTime += fixedDeltaTime;
    if (!skill.properties.canContinue) {
        Finish();
        return;
    }
    if (state == State::WaitingToStart || state == State::Done) {
        return;
    }
    if (IsUnitGone()) {
        GrixLogger::LogError("unit or unit.view is null, this will crash");
        Finish();
        return;
    }

    const Fix64 speed = UpdateSpeed();
    if (IsDone()) {
        return;
    }
    Move(speed);

    // Read before the touch, so whatever that does to the board counts for the back line only from
    // the next tick.
    const bool lastRowGuarded = IsLastRowGuarded();
    TouchNewRow();

    const Board& enemyBoard = skill.enemyBoard;
    const bool atBaseline =
        coordinateConverter.IsPastBaseLine(GetPointAhead(definition.baselineAttackDistance2), enemyBoard.side);
    const int strikeRow = CoordinateConverter::GameToBoard(GetPointAhead(definition.attackDistance2), enemyBoard).y;
    // A final attack on a row runs to its end first. While the last row is guarded, the unit keeps
    // striking rows instead of the back line.
    if (atBaseline && state != State::FinalAttack && !lastRowGuarded) {
        ReachBaseline();
    } else if (strikeRow > currentY) {
        ReachRow(strikeRow);
    }
}

// Charging uses the run speed, the other moving states their curves. With a skill speed of 3 and a
// share of 0.5, the run speed is 1.5 and the step 0.15 cells.
Fix64 ChargeSkillMover::UpdateSpeed() {
    const Fix64AnimationCurve& acceleration = definition.accelerationCurve2;
    accelerationTime += fixedDeltaTime;
    const Fix64 share = accelerationTime >= acceleration.Duration() ? 1 : acceleration.Evaluate(accelerationTime);
    const Fix64 runSpeed = share * skill.skillData.speed;
    unit.view->SetFloat(kRunSpeedFraction, runSpeed.ToFloat());

    switch (state) {
        case State::Jumping:
            // A jump strikes nothing.
            didHit = true;
            // The hit time of 0 has Hit called on each tick of the jump, where it returns at once
            // because didHit is set.
            return UpdateAttackingState(0, definition.jumpMovementCurve2);
        case State::Hitting:
            return UpdateAttackingState(definition.hitDelay2, definition.attackMovementCurve2);
        case State::FinalAttack:
            return UpdateAttackingState(definition.finalHitDelay2, definition.finalAttackMovementCurve2);
        case State::FinalAttackBaseline:
            return UpdateAttackingState(definition.finalHitDelay2, definition.baselineAttackMovementCurve2);
        default:
            return runSpeed * Fix64::FromIntFraction(1, 10);
    }
}

Fix64 ChargeSkillMover::UpdateAttackingState(Fix64 hitTime, const Fix64AnimationCurve& attackCurve) {
    if (stateTime >= hitTime) {
        Hit();
    }

    // The curve holds the total distance, so the step is its growth over one tick: 0.5 now and 0.4
    // a tick ago give 0.1.
    const Fix64 step = attackCurve.Evaluate(stateTime) - attackCurve.Evaluate(stateTime - fixedDeltaTime);
    if (stateTime >= attackCurve.Duration()) {
        if (!didHit) {
            GrixLogger::LogError(
                "Unit: {} Melee attack with ID: {} has longer (Final) Hit Delay duration than (Final) Attack Movement "
                "Curve duration.",
                Required(unit.type).Name(), skill.skillData.id);
            Hit();
        }
        // Hit has already written the remaining strength to the unit. A strike on the back line
        // leaves 0 and so ends the charge here.
        SetState(unit.GetStrength() >= 1 ? State::Charging : State::Done);
    }
    return step;
}

void ChargeSkillMover::Move(Fix64 speed) {
    // From 2 cells away, with steps of 0.3 and a jump distance of 1, the rest goes 1.7, 1.4, 1.1,
    // 0.8, and the fourth tick jumps. The distance is then cleared, so this wall causes one jump
    // only.
    if (distanceToWall && *distanceToWall >= 0) {
        *distanceToWall -= speed;
        if (*distanceToWall < definition.jumpDistance2) {
            distanceToWall.reset();
            Jump();
        }
    }

    position = GetPointAhead(speed);
    // The offset is the negative distance covered, whichever way the unit runs.
    unit.offset.y = -Fix64::Abs(position.y - startPoint.y);
}

void ChargeSkillMover::Jump() {
    unit.view->TriggerAnimation(kJumpTrigger);
    SetState(State::Jumping);
}

// The highest row touched is remembered, so staying within a row for several ticks touches it
// once.
void ChargeSkillMover::TouchNewRow() {
    const int row = CoordinateConverter::GameToBoard(position, skill.enemyBoard).y;
    if (row > currentTouchY) {
        currentTouchY = row;
        skill.OnTouch(GetLane(row), skill.targetBoard);
    }
}

// Struck rows have left possibleTargets, so a target that survived its strike no longer guards the
// back line.
bool ChargeSkillMover::IsLastRowGuarded() const {
    const Board& enemyBoard = skill.enemyBoard;
    return std::ranges::any_of(possibleTargets, [&](Vector2i cell) {
        const Unit* guard = enemyBoard.GetUnit(cell);
        return cell.y == enemyBoard.size().y - 1 && StandsInTheWay(guard) && guard->GetStrength() > 0;
    });
}

void ChargeSkillMover::ReachBaseline() {
    // The pending strike has to land before the state changes, or its row would be skipped. That
    // hit can also end the skill, hence the check of canContinue afterwards.
    if (state == State::Hitting) {
        LandOverdueHit();
    }

    if (skill.properties.canContinue && state != State::FinalAttackBaseline) {
        gameEvents.SkillAboutToHit(skill, nullptr, skill.enemyBoard.GetBaselinePosition(position.x.ToInt()),
                                   definition.finalHitDelay2.ToFloat(), position);
        FinalAttack(true);
    }
}

void ChargeSkillMover::ReachRow(int row) {
    // This must come before currentY moves on, because Hit picks its targets by currentY and would
    // otherwise strike the new row.
    if (IsStriking()) {
        LandOverdueHit();
    }

    currentY = row;
    if (!skill.properties.canContinue || row >= skill.enemyBoard.size().y) {
        return;
    }

    const RowAhead ahead = GatherRow();
    if (definition.triggerJumpOnNonTargets) {
        JumpNonTargetWalls(ahead);
    }
    if (!ahead.units.empty()) {
        AttackRow(ahead);
    }
}

ChargeSkillMover::RowAhead ChargeSkillMover::GatherRow() {
    const auto getExpectedDamage = [this](Unit* target, Vector2i cell) {
        const DamageProperties* expected = skill.GetDamageNextHit(target, cell);
        return expected != nullptr ? expected->damage : 0;
    };

    RowAhead row;
    int highestStrength = 0;
    bool blocked = false;
    for (const Vector2i cell : possibleTargets) {
        Unit* target = skill.enemyBoard.GetUnit(cell);
        if (cell.y != currentY || !StandsInTheWay(target)) {
            continue;
        }

        highestStrength = std::max(highestStrength, target->GetStrength());
        blocked |= target->type->data.immortal || target->type->data.doesNotTakeDamage;
        // A tie counts as holding: against an expected damage of 5, strengths of 3 and 4 let the
        // charge through, while 3 and 5 stop it. Immortal units and those that take no damage hold
        // at any strength. Without expected damage it counts as 0, so the row holds.
        row.holds = blocked || highestStrength >= getExpectedDamage(target, cell);
        // A unit that covers several target cells is listed once, so its hit is announced once.
        if (!Contains(row.units, target)) {
            row.units.push_back(target);
            row.cells.push_back(cell);
        }
    }
    return row;
}

// Searches the whole lane, since these walls are not among the targets. If the row has targets
// too, AttackRow follows and its state replaces the jump.
void ChargeSkillMover::JumpNonTargetWalls(const RowAhead& row) {
    for (const Vector2i cell : GetLane(currentY)) {
        Unit* obstacle = skill.enemyBoard.GetUnit(cell);
        if (StandsInTheWay(obstacle) && obstacle->IsWall() && !Contains(row.units, obstacle)) {
            Jump();
        }
    }
}

void ChargeSkillMover::AttackRow(const RowAhead& row) {
    if (row.holds) {
        FinalAttack(false);
    } else {
        SetState(State::Hitting);
        // Clears a resume left from an earlier final attack, so that it cannot affect this
        // strike's animation.
        unit.view->ResetTrigger(kResumeTrigger);
        unit.view->TriggerAnimation(kHitTrigger);
        unit.NotifyBuffs(BuffEvent::TargetAttacked);
    }

    const Fix64 delay = row.holds ? definition.finalHitDelay2 : definition.hitDelay2;
    // Announced now with the delay until the hit lands; the damage itself comes later, from Hit.
    for (size_t i = 0; i < row.units.size(); ++i) {
        gameEvents.SkillAboutToHit(skill, row.units[i], row.cells[i], delay.ToFloat(), position);
    }
}

void ChargeSkillMover::FinalAttack(bool baseline) {
    SetState(baseline ? State::FinalAttackBaseline : State::FinalAttack);
    if (baseline) {
        unit.view->SetWillHitBaseline();
    }
    unit.view->ResetTrigger(kResumeTrigger);
    unit.view->TriggerAnimation(kFinalHitTrigger);
    unit.NotifyBuffs(BuffEvent::TargetAttacked);
}

void ChargeSkillMover::LandOverdueHit() {
    if (!didHit) {
        GrixLogger::LogWarning(
            "Had to backup hit from charging attack because \"hit\" wasnt triggered and its potentially already time "
            "to attack again");
        Hit();
    }
}

void ChargeSkillMover::Hit() {
    // Makes the strike land once per state, although UpdateAttackingState calls this on each tick
    // after the hit time.
    if (std::exchange(didHit, true)) {
        return;
    }

    if (state == State::FinalAttackBaseline) {
        skill.OnBaselineHit(startPoint.x.ToInt(), skill.enemyBoard);
        unit.SetStrength(0);
        onImpact(true, false);
        return;
    }

    const auto isInRow = [this](Vector2i cell) { return cell.y == currentY; };
    CellList targets;
    std::ranges::copy_if(possibleTargets, std::back_inserter(targets), isInRow);
    // Taken out before the hit is dealt, so a row is struck at most once.
    std::erase_if(possibleTargets, isInRow);

    // The hit comes from the row before the struck one, which is -1 for row 0.
    const Vector2i hitSource(skill.properties.sourcePosition.x, currentY - 1);
    const HitResult result = skill.OnHit(targets, skill.enemyBoard, hitSource);
    // The split's strength after the hit becomes the unit's, and UpdateAttackingState reads it to
    // choose between charging on and ending.
    unit.SetStrength(skill.properties.strength);
    onImpact(state == State::FinalAttack, result.specialHit);
}

}  // namespace grix
