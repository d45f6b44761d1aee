/*
 * Runs the phases of a turn over the units of one board, with the baseline stepped alongside in
 * some of them. Most phases work on a snapshot of the units, while growing and counting down walk
 * the live list. The file also ends timed shields, tracks whether the board has come to rest, and
 * links charging units that will attack together.
 */
#include <algorithm>

#include "battle/board/Baseline.h"
#include "battle/board/Board.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitPool.h"

namespace grix {

namespace {

// The snapshot keeps the loop intact when a step adds or removes units. Units that join during the
// phase are not stepped in it.
void RunStep(const std::vector<Unit*>& snapshot, void (Unit::*step)()) {
    for (Unit* unit : snapshot) {
        (unit->*step)();
    }
}

/// Walks the live list by index, to its end; true when any unit answered true.
bool RunLiveStep(const std::vector<Unit*>& units, bool (Unit::*step)()) {
    bool any = false;
    for (size_t i = 0; i < units.size(); ++i) {
        // The |= doesn't short-circuit, so each unit takes its step even after one has answered
        // true.
        any |= (units[i]->*step)();
    }
    return any;
}

bool CanLink(const Unit& unit, const Unit& other) {
    return &other != &unit && other.IsChargingAttack() && other.GetElement() == unit.GetElement() &&
           other.GetAttackDelay() == unit.GetAttackDelay();
}

}  // namespace

void Board::StepStartTurn() {
    // Taken before the baseline and the grid take their steps, so units those might add are left
    // out of this phase.
    const std::vector<Unit*> units = unitGrid.GetAllUnitsSnapshot();
    baseline->OnStepStartTurn();
    unitGrid.StepStartTurn();
    RunStep(units, &Unit::PreStepStartTurn);
    RunStep(units, &Unit::StepStartTurn);

    // A shield with duration 2 survives the first turn start and is removed at the second. A
    // duration of 0 means no countdown, and the shield is left alone.
    if (shieldDuration > 0 && --shieldDuration == 0) {
        shield = 0;
    }
}

bool Board::Grow() {
    return RunLiveStep(unitGrid.GetAllUnits(), &Unit::Grow);
}

bool Board::AnyUnitWillGrow() const {
    return std::ranges::any_of(unitGrid.GetAllUnits(), &Unit::WillGrow);
}

bool Board::DelayDown() {
    const bool counted = RunLiveStep(unitGrid.GetAllUnits(), &Unit::DelayDown);
    // Links depend on equal attack delays, so they are refreshed once all delays have been counted
    // down.
    UpdateLinkedAttacks();
    return counted;
}

void Board::StepEndTurn() {
    const std::vector<Unit*> units = unitGrid.GetAllUnitsSnapshot();
    baseline->OnStepEndTurn();
    RunStep(units, &Unit::PreStepEndTurn);
    RunStep(units, &Unit::StepEndTurn);
}

void Board::PostStepEndTurn() {
    RunStep(unitGrid.GetAllUnitsSnapshot(), &Unit::PostStepEndTurn);
}

void Board::OnGameRevived() {
    const std::vector<Unit*> units = unitGrid.GetAllUnitsSnapshot();
    baseline->OnGameRevived();
    RunStep(units, &Unit::OnGameRevived);
}

void Board::FixedUpdate() {
    RemoveDeadUnits();
    unitPool->FixedUpdate();
    baseline->FixedUpdate();
}

// Returns whether the resting state changed, not whether the board is at rest. The padded rows
// behind the board count too.
bool Board::UpdateStable() {
    bool allAtRest = true;
    for (int x = 0; x < size().x; ++x) {
        for (int y = 0; y < unitGrid.sizePaddedY(); ++y) {
            if (Unit* unit = GetUnit(x, y)) {
                // Called before the result is combined, so each unit is updated even when an
                // earlier one is still moving.
                unit->UpdateStable();
                allAtRest = allAtRest && unit->IsStable();
            }
        }
    }

    const bool changed = allAtRest != stable;
    stable = allAtRest;
    return changed;
}

void Board::UpdateLinkedAttacks() {
    for (int x = 0; x < size().x; ++x) {
        for (int y = 0; y < size().y; ++y) {
            Unit* unit = GetUnit(x, y);
            if (unit != nullptr && unit->IsChargingAttack() && unit->GetUnitStats().linkedBonus > 0) {
                LinkWithLaterUnits(*unit, {x, y});
                unit->VerifyLinkedAttacks();
            }
        }
    }
}

void Board::LinkWithLaterUnits(Unit& unit, Vector2i cell) {
    for (int x = cell.x; x < size().x; ++x) {
        // Only the starting column begins at the unit's own row. From cell (2,3) the scan runs
        // through (2,3), (2,4) and so on, then restarts at (3,0). Links are added on both sides,
        // so a linked pair needn't be met again from its later unit.
        for (int y = x == cell.x ? cell.y : 0; y < size().y; ++y) {
            Unit* other = GetUnit(x, y);
            if (other != nullptr && CanLink(unit, *other)) {
                unit.AddLinkedUnit(*other);
                other->AddLinkedUnit(unit);
            }
        }
    }
}

}  // namespace grix
