/*
 * Advances a unit by one fixed tick: its slide, jump or merge across the board, its timers and its
 * pending change of form. The offset is the distance from the unit's cell to where it stands, and
 * each kind of motion brings it to its goal before the state changes. OnMove, MatchInto and
 * MergeInto set up the values that FixedUpdate then works off. UpdateStable sums up whether the
 * unit has come to rest.
 */
#include "battle/board/Board.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/GameEvents.h"
#include "battle/skills/Skill.h"
#include "battle/units/Unit.h"

// Fixed-point products round, so the order of the operations in this file is part of every replay.
namespace grix {

namespace {

using Fix64Constants::fixedDeltaTime;
using Fix64Constants::targetFps;

/// The ticks that a deleted unit gets to play its removal.
constexpr int kDeleteFrames = 100;

Fix64 StepTowards(Fix64 value, Fix64 target, Fix64 step) {
    if (value > target) {
        // Stops at the target and never overshoots: 0.3 with a step of 0.5 towards 0 gives 0.
        // Callers can therefore compare with zero exactly.
        value = Fix64::Max(value - step, target);
    }
    if (value < target) {
        value = Fix64::Min(value + step, target);
    }
    return value;
}

Fix64Vector2 StepTowards(Fix64Vector2 value, Fix64Vector2 target, Fix64 step) {
    // Each axis moves on its own, so from (1, 2) with a step of 0.5, x arrives after two steps and
    // y after four.
    return {StepTowards(value.x, target.x, step), StepTowards(value.y, target.y, step)};
}

Fix64Vector2 ToFixedPoint(Vector2i cell) {
    return {cell.x, cell.y};
}

}  // namespace

void Unit::FixedUpdate() {
    diedThisFrame = false;
    ++stateFrame;
    // Counted down before UpdateOffset, so a delay of 1 no longer holds the unit in this tick.
    if (moveDelay > 0) {
        --moveDelay;
    }

    // The tick that changes the form does nothing else: motion, behaviours, state timers and
    // finished buffs wait for the next one.
    if (framesToTransformation > 0 && --framesToTransformation == 0) {
        SetForm(mergeIntoForm, RequireState().level);
        return;
    }

    UpdateOffset();
    ForEachEnabledBehavior([](UnitBehavior& behavior) { behavior.FixedUpdate(); });
    UpdateStateTimers();
    RemoveFinishedBuffs();
}

void Unit::UpdateOffset() {
    // The state timers still run during a move delay; only the motion waits.
    if (moveDelay > 0 || slot == nullptr) {
        return;
    }

    switch (state) {
        case State::Spawning:
            StepSlide(tweakValues.reinforceMovementSpeed);
            break;
        case State::Sorting:
            StepSlide(tweakValues.sortingMovementSpeed);
            break;
        case State::Merging:
            StepMerge();
            break;
        case State::Moving:
            StepMove();
            break;
        case State::Attacking:
            // A unit that starts a skill while it jumps, as a behaviour may make it do in one step, lands all the
            // same: else it would stand half-way for good and the board would never settle.
            if (offset != Fix64Vector2::zero && StepMoveTween()) {
                OnMoveDone();
            }
            break;
        default:
            break;
    }
}

void Unit::StepSlide(Fix64 cellsPerFrame) {
    offset = StepTowards(offset, Fix64Vector2::zero, cellsPerFrame * targetFps * fixedDeltaTime);
    if (offset != Fix64Vector2::zero) {
        return;
    }

    // Read before SetState overwrites it. The unit must be Still before SpawnedAndStill, or
    // TryAttack would refuse the attack on landing.
    const bool wasSpawning = state == State::Spawning;
    SetState(State::Still);
    if (wasSpawning) {
        SpawnedAndStill();
    }
}

void Unit::StepMerge() {
    const Fix64Vector2 anchor = ToFixedPoint(GetPosition());
    // mergeTo is a place on the board and the offset counts from the unit's own cell: in cell (3,
    // 2) with mergeTo (5, 2), the offset heads for (2, 0).
    offset = StepTowards(offset, mergeTo - anchor, mergeSpeed * fixedDeltaTime);

    const Fix64Vector2 distance = anchor + offset - mergeTo;
    // A hundredth of a cell is close enough, so rounding cannot keep the unit from arriving.
    if (Fix64::Abs(distance.x) < Fix64::OnePercent && Fix64::Abs(distance.y) < Fix64::OnePercent) {
        board.RemoveUnit(this, false);
    }
}

void Unit::StepMove() {
    if (StepMoveTween()) {
        // A skill that the jump cut short is still to be seen to its end.
        SetState(activeSkill != nullptr ? State::Attacking : State::Still);
        OnMoveDone();
    }
}

bool Unit::StepMoveTween() {
    // The unit is there after four fifths of the time that its view takes.
    const UnitTypeData& data = Required(type).data;
    // A moveDuration2 of 0.4 seconds is thus over after 0.32.
    moveTween += fixedDeltaTime / data.moveDuration2 * Fix64::FromIntFraction(5, 4);
    offset = (Fix64::One - data.moveTween2.Evaluate(moveTween)) * startOffset;

    // The jump ends early if the curve reaches exactly 1. At the end of the time the offset is
    // forced to zero, whatever the curve gives.
    if (offset == Fix64Vector2::zero || moveTween >= Fix64::One) {
        offset = Fix64Vector2::zero;
        return true;
    }
    return false;
}

void Unit::UpdateStateTimers() {
    switch (state) {
        case State::Dying:
            // Vanish relies on this count of frames: it enters Dying with a higher one to shorten
            // the wait.
            if (type != nullptr && stateFrame * fixedDeltaTime > type->data.deathDelay2) {
                board.RemoveUnit(this, false);
                SetState(State::Dead);
            }
            break;
        case State::Attacking:
            if (activeSkill != nullptr && activeSkill->IsDone()) {
                AttackDone(*activeSkill);
            }
            break;
        case State::Deleting:
            if (stateFrame > kDeleteFrames) {
                Destroy(false);
            }
            break;
        default:
            break;
    }
}

void Unit::OnMove(Vector2i from, Vector2i to, bool willMatch) {
    SetState(State::Moving);
    // The offset points back to the old cell: from (2, 3) to (3, 3) it starts at (-1, 0) and
    // shrinks to zero. This fits only if the unit's position is the new cell by then.
    offset = ToFixedPoint(from - to);
    startOffset = offset;
    moveTween = 0;
    view->MoveTo(to, Required(type).data.moveDuration2.ToFloat(), willMatch);
}

void Unit::OnMoved() {
    ForEachEnabledBehavior([](UnitBehavior& behavior) { behavior.OnUnitMoved(); });
}

void Unit::OnMoveDone() {
    ForEachEnabledBehavior([](UnitBehavior& behavior) { behavior.OnUnitMoveDone(); });
}

void Unit::SpawnedAndStill() {
    SendEvent(UnitEvents::kOnSpawnedAndStill);
    ForEachEnabledBehavior([](UnitBehavior& behavior) { behavior.OnSpawnedAndStill(); });

    if (attackOnLanding && unitState && UnitCalculator::FormIsAttacking(unitState->form)) {
        TryAttack(AttackTrigger::OnAttackForm);
    }
}

void Unit::UpdateStable() {
    // Dying, Deleting and Attacking units are not stable, nor is one that waits for a delay or a
    // change of form.
    stable = offset == Fix64Vector2::zero && (state == State::Still || state == State::Dead) && moveDelay <= 0 &&
             framesToTransformation <= 0;
    if (!stable) {
        return;
    }

    // Behaviours are asked only if the unit itself is at rest, and they can only take stability
    // away.
    ForEachEnabledBehavior([this](UnitBehavior& behavior) {
        if (!behavior.IsStable()) {
            stable = false;
        }
    });
}

void Unit::MatchInto(UnitForm intoForm, int bonusStrength) {
    mergeIntoBonusStrength = bonusStrength;
    // Matches the time that MergeInto gives the arriving units: the start delay plus the travel.
    // At 60 frames a second, 0.25 seconds and a delay of 3 make 18 frames.
    SetFormAfterFrames(intoForm, (tweakValues.mergeTime * targetFps).ToInt() + tweakValues.mergeStartDelay);
    view->OnMatchInto(intoForm);
}

void Unit::SetFormAfterFrames(UnitForm intoForm, int frames) {
    mergeIntoForm = intoForm;
    framesToTransformation = frames;
}

void Unit::FuseInto() {
    view->OnFuse();
    ForEachBehavior([](UnitBehavior& behavior) { behavior.OnFuse(); });
    gameEvents.UnitFused(*this);
}

void Unit::MergeInto(const Unit& targetUnit, Fix64Vector2 targetOffset) {
    ClearLinkedAttacks();
    SetState(State::Merging);

    mergeTo = ToFixedPoint(targetUnit.GetPosition()) + targetOffset;
    const Fix64Vector2 distance = mergeTo - ToFixedPoint(GetPosition());
    // The longer axis sets the speed: a distance of (3, 1) in 0.5 seconds gives 6 cells a second,
    // and the shorter axis arrives early and waits. With no distance the speed is 0, and StepMerge
    // removes the unit at its first step.
    mergeSpeed = Fix64::Max(Fix64::Abs(distance.x), Fix64::Abs(distance.y)) / tweakValues.mergeTime;
    moveDelay = tweakValues.mergeStartDelay;

    SetStrength(0);
    view->OnMerged();
}

}  // namespace grix
