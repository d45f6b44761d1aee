/*
 * Carries a unit through the steps of a turn: its countdown to the attack, growth, stun and
 * freeze. The step methods pass each phase on to the enabled behaviors, then in StepStartTurn and
 * StepEndTurn to the buffs. A stun is kept twice, as stunnedTurns and as extra attack delay, so
 * code that changes one must mind the other. The attack flags last for a turn and decide in
 * PostStepEndTurn whether the countdown starts afresh.
 */
#include <algorithm>

#include "battle/board/Board.h"
#include "battle/units/Unit.h"

namespace grix {

void Unit::PreStepStartTurn() {
    spawnedThisTurn = false;
    ForEachEnabledBehavior([](UnitBehavior& behavior) { behavior.PreStepStartTurn(); });
}

void Unit::StepStartTurn() {
    // Enemy units get these two flags reset at the start of a turn too; for the other side that is
    // left to ResetAttackFlags.
    if (GetSide() == Side::Enemy) {
        attackedAfterAttackDelay = false;
        canAttackMoreThisTurn = true;
    }
    attackedOnEndTurnBeforeAttacks = false;

    ForEachEnabledBehavior([](UnitBehavior& behavior) { behavior.StepStartTurn(); });
    for (IBuff* buff : SnapshotBuffs()) {
        buff->StepStartTurn();
    }
}

void Unit::PreStepEndTurn() {
    ForEachEnabledBehavior([](UnitBehavior& behavior) { behavior.PreStepEndTurn(); });
}

void Unit::StepEndTurn() {
    ForEachEnabledBehavior([](UnitBehavior& behavior) { behavior.StepEndTurn(); });
    for (IBuff* buff : SnapshotBuffs()) {
        buff->StepEndTurn();
    }
}

void Unit::PostStepEndTurn() {
    ForEachEnabledBehavior([](UnitBehavior& behavior) { behavior.PostStepEndTurn(); });

    // The stun is shortened first, because the new countdown includes what is left of it. With 2
    // stunned turns and a reset delay of 3, the delay becomes 1 + 3 = 4; on a stun tile the stun
    // stays at 2 and the delay becomes 5. The flags are cleared only after they have been read
    // here.
    if (IsStunned() && !IsStandingOnStunTile()) {
        --stunnedTurns;
    }
    if (attackedAfterAttackDelay) {
        SetAttackDelay(stunnedTurns + RequireState().resetAttackDelay);
    }
    spawnedThisTurn = false;
    ResetAttackFlags();
}

void Unit::OnGameRevived() {
    if (attackedAfterAttackDelay) {
        SetAttackDelay(RequireState().resetAttackDelay);
    }
    ResetAttackFlags();
}

void Unit::ResetAttackFlags() {
    attackedAfterAttackDelay = false;
    attackedOnEndTurnBeforeAttacks = false;
    canAttackMoreThisTurn = true;
}

// Returns true only if the countdown moved. A stunned unit counts down even when it is not
// charging, but one that has already attacked waits for PostStepEndTurn to restart its delay.
bool Unit::DelayDown() {
    if (IsDying() || IsFrozen() || (CanBeStunned() && IsStandingOnStunTile())) {
        return false;
    }
    if ((!IsChargingAttack() && !IsStunned()) || attackedAfterAttackDelay) {
        return false;
    }

    SetAttackDelay(GetAttackDelay() - 1);
    return true;
}

bool Unit::Grow() {
    return !IsDying() && !IsFrozen() && !IsStunned() && GrowUnit();
}

bool Unit::GrowUnit() {
    const int growth = unitState ? unitState->stats.growth : 0;
    if (growth <= 0 || !AddStrength(growth, {.grow = true})) {
        return false;
    }

    view->OnGrowUnit(growth);
    return true;
}

bool Unit::WillGrow() const {
    return IsChargingAttack() && unitState->stats.growth > 0;
}

void Unit::Stun(int stunDelay, bool forceStun) {
    if (IsDying()) {
        return;
    }
    // A forced stun skips this check. Otherwise a charging unit that resists shows its immunity,
    // and one that is not charging ignores the stun without a sign.
    if (!forceStun && !CanBeStunned()) {
        if (IsChargingAttack()) {
            view->OnImmune();
        }
        return;
    }
    // Stuns do not add up: one that is no longer than the current stun has no effect.
    if (stunDelay <= stunnedTurns) {
        return;
    }

    ClearLinkedAttacks();
    stunnedTurns = stunDelay;
    view->OnStunned(stunDelay);
    // A delay of 2 under a first stun of 3 becomes 5, and an UnStun right after takes the 3 off
    // again.
    SetAttackDelay(GetAttackDelay() + stunDelay);
    board.UpdateLinkedAttacks();
}

void Unit::UnStun() {
    for (size_t i = 0; i < behaviors.size(); ++i) {
        // The first behavior that returns true takes over the whole job, and the steps below are
        // skipped.
        if (behaviors[i]->HandleUnStun()) {
            return;
        }
    }

    SetAttackDelay(GetAttackDelay() - stunnedTurns);
    stunnedTurns = 0;
    board.UpdateLinkedAttacks();
}

bool Unit::CanBeStunned() const {
    return IsChargingAttack() && unitState->stunnable && !IsEthereal();
}

// Unlike CanBeStunned, this refuses a unit that is stunned already and does not ask whether it is
// ethereal.
bool Unit::IsStunnable() const {
    return IsChargingAttack() && unitState->stunnable && !IsStunned();
}

void Unit::Freeze(int frozenStrength) {
    if (!unitState || unitState->frozen || !unitState->stunnable) {
        return;
    }

    // The strength must be saved before it is overwritten. The early return for a frozen unit
    // protects it too: a second freeze would otherwise save the frozen strength as the one to
    // restore.
    unitState->unfrozenStrength = GetStrength();
    SetStrength(frozenStrength);
    unitState->frozen = true;
    ClearLinkedAttacks();
    view->OnFrozen();
    HandleSetFrozen(true);
}

void Unit::UnFreeze() {
    if (!IsFrozen()) {
        return;
    }

    SetStrength(unitState->unfrozenStrength);
    // Cleared before the board updates its links, so that the state no longer counts as a wall
    // because of the frost.
    unitState->frozen = false;
    board.UpdateLinkedAttacks();
    HandleSetFrozen(false);
}

void Unit::HandleSetFrozen(bool frozen) {
    for (IBuff* buff : SnapshotBuffs()) {
        buff->OnParentUnitFrozen(frozen);
    }
}

void Unit::SetEthereal(bool ethereal) {
    if (unitState) {
        unitState->ethereal = ethereal;
    }
}

bool Unit::IsStandingOnStunTile() const {
    const Vector2i anchor = GetPosition();
    const Vector2i footprint = size();
    for (int x = 0; x < footprint.x; ++x) {
        for (int y = 0; y < footprint.y; ++y) {
            const UnitGridSlot* cell = board.unitGrid.GetSlot(anchor + Vector2i(x, y));
            // One stun tile anywhere under the footprint is enough, and positions without a slot
            // are passed over.
            if (cell != nullptr && cell->HasTileEffectOfType(TileEffectType::Stun)) {
                return true;
            }
        }
    }
    return false;
}

bool Unit::IsStandingOnAny(std::span<const Vector2i> positions) const {
    const Vector2i anchor = GetPosition();
    // The end is exclusive: a unit at (2, 3) of size (2, 1) ends at (4, 4) and covers (2, 3) and
    // (3, 3), but not (4, 3).
    const Vector2i end = anchor + size();
    return std::ranges::any_of(positions, [&](Vector2i cell) {
        return cell.x >= anchor.x && cell.x < end.x && cell.y >= anchor.y && cell.y < end.y;
    });
}

}  // namespace grix
