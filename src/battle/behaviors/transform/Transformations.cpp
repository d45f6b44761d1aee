/*
 * Implements five behaviours that replace, copy or change their unit. The cloner and the switch
 * spawn new units through the board, while the colour bomb, the ghost bat and the ethereal unit
 * stay the same unit and change its form or its ethereal state. Turn starts and ends do the
 * counting and choosing; work that must wait for a resting unit or a pending flag, and the
 * cloner's marker, runs in `FixedUpdate`. Cloners also share a list of reserved cells on the
 * board, which has to be released when a spawn is done or the behaviour is destroyed.
 */
#include <algorithm>

#include "battle/behaviors/transform/ClonerBehavior.h"
#include "battle/behaviors/transform/ColorBombBehavior.h"
#include "battle/behaviors/transform/EtherealRespawnBehavior.h"
#include "battle/behaviors/transform/GhostBatBehavior.h"
#include "battle/behaviors/transform/SwitchUnitBehavior.h"
#include "battle/board/Board.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/ViewEvents.h"
#include "battle/units/Unit.h"
#include "core/collections/CollectionExtensions.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

/// The board's custom point list of the cells that cloners have reserved.
constexpr const char* kUsedPositionsKey = "PointsAboutToBeOccupied";
constexpr Vector2i kNoCell = {-1, -1};

}  // namespace

void ClonerBehaviorDefinition::Describe(Archive& archive) {
    UnitBehaviorDefinition::Describe(archive);
    GRIX_FIELDS(archive, attackUnit, teleportInterval, attackInterval);
}

// `usedPositions` refers to the board's own list, so a cell reserved by one cloner is seen at once
// by the others.
ClonerBehavior::ClonerBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit),
      myBoard(unit.board),
      usedPositions(unit.board.customData.GetOrCreatePointList(kUsedPositionsKey)) {}

void ClonerBehavior::StepStartTurn() {
    // An attack leads to a pick at the next turn start; a fresh spawn gets its first pick without
    // one. Both flags are cleared even when no cell was free, so another try needs another attack.
    if (attackedLastTurn || startTurn) {
        if (FindFreeAdjacentSlot(mySpawnSlot)) {
            AddUsedPositions(mySpawnSlot);
            foundSlotToSpawn = true;
        }
    }
    attackedLastTurn = false;
    startTurn = false;
}

bool ClonerBehavior::FindFreeAdjacentSlot(Vector2i& point) {
    // The scan reaches one unit size in each direction, diagonals included. A single-cell unit at
    // (3, 3) tries anchors 2 to 4 on each axis. A 2 x 2 unit there tries 1 to 5: anchor (1, 3)
    // covers columns 1 and 2 and is clear of it, while (2, 3) covers column 3 as well and is
    // dropped because the unit itself stands there.
    const int span = parentUnit.RequireState().form == UnitForm::Large2x2 ? 2 : 1;
    const Vector2i cell = parentUnit.GetPosition();
    const Vector2i gridSize = myBoard.size();

    CellList candidates;
    for (int i = cell.x - span; i <= cell.x + span; ++i) {
        for (int j = cell.y - span; j <= cell.y + span; ++j) {
            const bool inside = i >= 0 && j >= 0 && i + span <= gridSize.x && j + span <= gridSize.y;
            // `inside` is tested first, so the board is not asked about cells beyond the grid.
            if (inside && CheckSurrounding({i, j}, {span, span})) {
                candidates.emplace_back(i, j);
            }
        }
    }

    if (candidates.empty()) {
        // Failure clears the flag here, which keeps `StepEndTurn` from spawning at no cell. On
        // success the flag is left to the caller.
        foundSlotToSpawn = false;
        point = kNoCell;
        return false;
    }
    point = candidates[static_cast<size_t>(parentUnit.GetGameRandom().Next(0, static_cast<int>(candidates.size())))];
    return true;
}

bool ClonerBehavior::CheckSurrounding(Vector2i pos, Vector2i unitSize) const {
    for (int x = pos.x; x < pos.x + unitSize.x; ++x) {
        for (int y = pos.y; y < pos.y + unitSize.y; ++y) {
            if (myBoard.HasUnitInSlot({x, y}) || myBoard.unitGrid.IsVoid(x, y) ||
                Contains(usedPositions, Vector2i(x, y))) {
                return false;
            }
        }
    }
    return true;
}

// Reserves each cell of the footprint, not just the anchor, since `CheckSurrounding` looks up
// single cells.
void ClonerBehavior::AddUsedPositions(Vector2i startPos) {
    const Vector2i footprint = parentUnit.size();
    for (int x = 0; x < footprint.x; ++x) {
        for (int y = 0; y < footprint.y; ++y) {
            usedPositions.push_back(startPos + Vector2i(x, y));
        }
    }
}

// The list holds bare cells without an owner, so this needs the same anchor and unit size as the
// reservation. It takes out one entry per cell and skips cells that are not listed.
void ClonerBehavior::RemoveUsedPositions(Vector2i startPos) {
    const Vector2i footprint = parentUnit.size();
    for (int x = 0; x < footprint.x; ++x) {
        for (int y = 0; y < footprint.y; ++y) {
            if (const auto found = std::ranges::find(usedPositions, startPos + Vector2i(x, y));
                found != usedPositions.end()) {
                usedPositions.erase(found);
            }
        }
    }
}

bool ClonerBehavior::FootprintIsTaken(Vector2i startPos) const {
    const Vector2i footprint = parentUnit.size();
    for (int x = 0; x < footprint.x; ++x) {
        for (int y = 0; y < footprint.y; ++y) {
            if (myBoard.HasUnitInSlot(startPos + Vector2i(x, y))) {
                return true;
            }
        }
    }
    return false;
}

void ClonerBehavior::StepEndTurn() {
    // Leaving here keeps the slot, its reservation and its marker, so the copy can still appear at
    // the end of a later turn.
    if (parentUnit.IsStunned() || !parentUnit.AttackedAfterAttackDelayThisTurn() || !foundSlotToSpawn) {
        return;
    }

    // Something fell onto the cell since it was picked. The new pick is not reserved.
    if (FootprintIsTaken(mySpawnSlot)) {
        // The old block is released before the search, so those of its cells that are still free
        // can be part of the new pick.
        RemoveUsedPositions(mySpawnSlot);
        if (!FindFreeAdjacentSlot(mySpawnSlot)) {
            return;
        }
    }

    // Without a type nothing is spawned, but the slot is still released below.
    if (definition.attackUnit != nullptr) {
        const UnitState& state = parentUnit.RequireState();
        const int strength = parentUnit.GetStrength();
        // The copy takes the level, configuration and form of the parent. Its strength is set
        // afterwards, so it starts with what the parent has now, and is skipped if the board
        // returns no unit.
        if (Unit* copy = myBoard.SpawnUnit(
                mySpawnSlot, *definition.attackUnit,
                {.level = state.level, .unitConfig = parentUnit.unitConfig.get(), .overrideForm = state.form})) {
            copy->SetStrength(strength);
        }
    }

    RemoveUsedPositions(mySpawnSlot);
    foundSlotToSpawn = false;
    // The next `UpdateHint` sees this change and takes the marker away.
    mySpawnSlot = kNoCell;
}

void ClonerBehavior::ShowTarget() {
    showingTarget = true;
    ViewEvents::AddTarget(TargetType::MoveTarget, previousSpawnSlot, parentUnit.size(), myBoard.side);
}

// Keeps the marker in step with `mySpawnSlot` by comparing it with the slot last handled. A stun
// hides the marker without giving up the slot, and `stunned` remembers to show it again
// afterwards.
void ClonerBehavior::UpdateHint() {
    if (mySpawnSlot != previousSpawnSlot) {
        // Has to run before `previousSpawnSlot` changes, because `RemoveTarget` finds the marker
        // by it.
        if (showingTarget) {
            RemoveTarget();
        }
        previousSpawnSlot = mySpawnSlot;
        if (previousSpawnSlot.x >= 0) {
            ShowTarget();
        }
    } else if (showingTarget && parentUnit.IsStunned()) {
        stunned = true;
        RemoveTarget();
    } else if (stunned && !parentUnit.IsStunned()) {
        stunned = false;
        if (previousSpawnSlot.x >= 0) {
            ShowTarget();
        }
    }
}

void ClonerBehavior::RemoveTarget() {
    showingTarget = false;
    ViewEvents::RemoveTarget(previousSpawnSlot, myBoard.side);
}

void ClonerBehavior::Destroy() {
    RemoveTarget();
    // A reservation left behind would block these cells for the other cloners of the board. With
    // no slot picked, (-1, -1) is not in the list and nothing is released.
    if (Contains(usedPositions, mySpawnSlot)) {
        RemoveUsedPositions(mySpawnSlot);
    }
}

void SwitchUnitBehaviorDefinition::Describe(Archive& archive) {
    UnitBehaviorDefinition::Describe(archive);
    GRIX_FIELDS(archive, switchTo, delay, overrideCountDown);
}

void SwitchUnitBehaviorDefinition::Expose(ObjectPopulator& populator) {
    UnitBehaviorDefinition::Expose(populator);
    // `overrideCountDown` is left out here, so it comes only from `Describe`.
    GRIX_FIELDS(populator, switchTo, delay);
}

SwitchUnitBehavior::SwitchUnitBehavior(Definition populated, Unit& unit) : DefinedBehavior(std::move(populated), unit) {
    unit.SetAttackDelay(definition.delay);
}

void SwitchUnitBehavior::StepEndTurn() {
    if (active) {
        ++turn;
        // The comparison is strict: with a delay of 2, counted turn ends 1 and 2 pass and the
        // third sets the flag. Turn ends before the first turn start are not counted. The switch
        // itself waits for the next `FixedUpdate`.
        doSwitch |= turn > definition.delay;
    }
    if (definition.overrideCountDown) {
        parentUnit.SetAttackDelay(definition.delay - turn);
    }
}

void SwitchUnitBehavior::OnSpawnedAndStill() {
    // Shows the turns that are left; before any counted turn this is the full delay.
    parentUnit.SetAttackDelay(definition.delay - turn);
}

void SwitchUnitBehavior::FixedUpdate() {
    if (doSwitch) {
        // Cleared before the call, because `Switch` removes the unit that this behaviour belongs
        // to.
        doSwitch = false;
        Switch();
    }
}

void SwitchUnitBehavior::Switch() {
    // Removing the unit resets it, so what the new one needs is noted first.
    Board& board = parentUnit.board;
    const Vector2i cell = parentUnit.GetPosition();
    const int strength = parentUnit.GetStrength();
    const int level = parentUnit.RequireState().level;

    // The old unit leaves first so that its cell is free for the new one. Without a `switchTo`
    // type the unit simply disappears.
    board.RemoveUnit(&parentUnit, false);
    if (definition.switchTo == nullptr) {
        return;
    }
    // Only the level is handed to the spawn; the strength is carried over afterwards, replacing
    // what the new type would start with.
    if (Unit* switched = board.SpawnUnit(cell, *definition.switchTo, {.level = level})) {
        switched->SetStrength(strength);
    }
}

ColorBombBehavior::ColorBombBehavior(Definition populated, Unit& unit, GameEvents& gameEvents)
    : DefinedBehavior(std::move(populated), unit), gameEvents(gameEvents) {
    GrixLogger::AddBreadcrumb(LogTopic::InGame, "ColorBomb created");
    // Paired with an unsubscribe in `Destroy` and another when the bomb becomes a column, because
    // the event holds a pointer to this object.
    gameEvents.onStable.Subscribe(this, &ColorBombBehavior::OnStable);
    unit.view->SetUnitStatusValue(unit.board.heroStats.stats.colorBombPower);
    unit.view->SetUnitStatusMode(UnitStatusDisplayMode::SpellPower);
    unit.view->ForceUpdateUnitStatus();
}

Unit* ColorBombBehavior::FindColorSource() const {
    const Vector2i cell = parentUnit.GetPosition();
    // Row 0 is the bottom row, with nothing beneath it.
    if (cell.y < 1) {
        return nullptr;
    }

    Unit* below = parentUnit.board.GetUnit(cell.x, cell.y - 1);
    if (below == nullptr || !below->unitState || below->unitState->form == UnitForm::Wall) {
        return nullptr;
    }
    // The condition covers both comparisons: another bomb counts even without an element, and any
    // other unit only if it has one.
    return below->type == parentUnit.type || below->GetElement() != UnitElement::NONE ? below : nullptr;
}

void ColorBombBehavior::FixedUpdate() {
    if (!dropped) {
        return;
    }
    // Stability is refreshed first so that the check reflects where the bomb is now. Until it
    // rests, `dropped` stays set and the next update tries again.
    parentUnit.UpdateStable();
    if (!parentUnit.IsStable()) {
        return;
    }

    if (Unit* source = FindColorSource()) {
        UnitElement element = source->GetElement();
        GrixLogger::AddBreadcrumb(LogTopic::InGame, "ColorBomb ({})", EnumName(element));
        // Two bombs make one of every element.
        if (element == UnitElement::NONE) {
            source->Vanish();
            element = UnitElement::ALL;
        }
        parentUnit.SetForm(UnitForm::Column, parentUnit.RequireState().level, {.overrideElement = element});
        // The status showed the bomb's power, which does not apply to the column.
        parentUnit.view->SetUnitStatusActive(false);
        gameEvents.onStable.Unsubscribe(this, &ColorBombBehavior::OnStable);
    }
    // Cleared even when no source was found: the bomb then stays a bomb and looks again only after
    // its next move.
    dropped = false;
}

void ColorBombBehavior::Destroy() {
    gameEvents.onStable.Unsubscribe(this, &ColorBombBehavior::OnStable);
}

void GhostBatBehaviorDefinition::Describe(Archive& archive) {
    UnitBehaviorDefinition::Describe(archive);
    GRIX_FIELDS(archive, attackTurns, recoverStrength);
}

GhostBatBehavior::GhostBatBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit),
      myStats(unit.GetUnitStats().ToUnitStats()),
      myLevel(unit.RequireState().level),
      initialForm(unit.RequireState().form) {}

void GhostBatBehavior::StepStartTurn() {
    // The stun is noted once for the whole turn and `StepEndTurn` uses this note. A turn that
    // began stunned is not counted and changes no form, so a stunned wall stays a wall.
    stunned = parentUnit.IsStunned();
    if (stunned) {
        return;
    }

    if (parentUnit.RequireState().form != UnitForm::Wall) {
        ++currentAttackTurn;
        return;
    }

    // Without recovery it returns with the strength saved when it hid: made with 50 and hidden at
    // 20, it comes back with 20.
    if (!definition.recoverStrength) {
        myStats.strength = lastStrength;
    }
    parentUnit.SetForm(initialForm, myLevel, {.overrideUnitStats = &myStats});
    parentUnit.SetEthereal(false);
    // The view is not told: it learns the countdown with the form.
    parentUnit.GetUnitStats().attackDelay = definition.attackTurns;
    inWallForm = false;
}

void GhostBatBehavior::StepEndTurn() {
    // With 2 attack turns it counts at the start of turns 1 and 2 and hides at the end of turn 2.
    // At the start of turn 3 it comes back without counting that turn, so it hides again at the
    // end of turn 5.
    if (stunned || currentAttackTurn < definition.attackTurns) {
        return;
    }

    // Read before the form changes and written back after it, so the wall carries the same
    // strength whatever stats the new form brings.
    lastStrength = parentUnit.GetStrength();
    parentUnit.SetForm(UnitForm::Wall, myLevel, {.preserveSize = true});
    parentUnit.SetStrength(lastStrength);
    inWallForm = true;
    parentUnit.SetEthereal(true);
    // Starting again from 0 keeps the unit from hiding again at the end of the turn in which it
    // returns.
    currentAttackTurn = 0;
}

std::optional<AttackResult> GhostBatBehavior::Damage(DamageProperties& /*damageProperties*/, int /*source*/) {
    if (inWallForm) {
        // An empty result answers the hit without touching the strength. Out of wall form the
        // behaviour gives no result of its own.
        return AttackResult();
    }
    return std::nullopt;
}

EtherealRespawnBehavior::EtherealRespawnBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit),
      startStats(unit.RequireState().startStats),
      myLevel(unit.RequireState().level),
      initialForm(unit.RequireState().form) {}

std::optional<AttackResult> EtherealRespawnBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    const AttackResult result(damageProperties, &parentUnit.RequireState(), parentUnit.GetGameRandom(),
                              parentUnit.GetStrength());
    // Clamped at 0, so a hit of 8 on strength 5 leaves 0 and leads to `Die`, while a hit of 4
    // leaves 1 and the unit fights on. The result keeps the full damage either way.
    const int strengthLeft = std::max(0, parentUnit.GetStrength() - result.damage);
    if (strengthLeft < 1) {
        Die();
    } else {
        parentUnit.SetStrength(strengthLeft);
    }
    return result;
}

// Strength is restored at once, not on the return, so the unit is already at full strength while
// ethereal. The attack delay stays 0 until `Respawn` puts the starting one back.
void EtherealRespawnBehavior::Die() {
    parentUnit.SetStrength(startStats.strength);
    parentUnit.SetAttackDelay(0);
    parentUnit.Stun(definition.etherealTurns, true);
    parentUnit.SetEthereal(true);
    turnsUntilRespawn = definition.etherealTurns;
}

void EtherealRespawnBehavior::StepEndTurn() {
    if (!parentUnit.IsEthereal()) {
        return;
    }
    // The end of the turn in which it was beaten counts too: with 2 ethereal turns the first turn
    // end leaves 1 and the second brings it back. A setting of 0 brings it back at the first turn
    // end.
    if (--turnsUntilRespawn <= 0) {
        Respawn();
    }
}

void EtherealRespawnBehavior::Respawn() {
    parentUnit.SetAttackDelay(startStats.attackDelay);
    parentUnit.SetEthereal(false);
}

bool EtherealRespawnBehavior::HandleUnStun() {
    // Tied to the ethereal flag, so the stun is no longer held once `Respawn` has cleared it.
    return parentUnit.IsEthereal();
}

}  // namespace grix
