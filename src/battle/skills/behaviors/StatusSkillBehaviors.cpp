/*
 * Changes the condition of the units on the hit cells: stun, freeze, ethereal state and form. Stun
 * and freeze work in three steps. OnStart marks the targeted units ahead of the hit and remembers
 * cells and board, OnHit applies the effect and takes the mark off, and OnDone clears the marks
 * that are left. The other behaviours act on the hit alone, and some of them turn the skill's
 * stats into strength.
 */
#include "battle/skills/behaviors/StatusSkillBehaviors.h"

#include "battle/board/Board.h"
#include "battle/definitions/UnitRules.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

/// Sets or clears the flag on the units on the cells.
void Mark(const Board& board, const CellList& cells, Unit::UnitFlags flag, bool set) {
    for (const Vector2i cell : cells) {
        if (Unit* unit = board.GetUnit(cell)) {
            if (set) {
                unit->SetFlag(flag);
            } else {
                unit->RemoveFlag(flag);
            }
        }
    }
}

}  // namespace

void StunSkillBehavior::OnStart(const CellList& targets, Board& board) {
    // Kept because OnDone receives neither the cells nor the board, yet has to find the marks
    // again.
    markedTargets = targets;
    targetBoard = &board;
    lucky = false;
    // One roll at the start decides for the whole split, so the marks and the later hits agree.
    if (definition.onlyIfLucky && skill.skillData.skillStats) {
        lucky = UnitCalculator::GetNumSuccessfulRolls(1, skill.skillData.skillStats->luck, skill.gameRandom) > 0;
    }
    if (!targets.empty() && LuckOk()) {
        Mark(board, targets, Unit::UnitFlags::MarkedForStun, true);
    }
}

void StunSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    if (!LuckOk()) {
        return;
    }
    for (const Vector2i cell : targets) {
        if (Unit* unit = board.GetUnit(cell)) {
            unit->Stun(1, definition.forceStun);
            // Removed at the hit, so the mark does not outlast its purpose while the mover is
            // still under way.
            unit->RemoveFlag(Unit::UnitFlags::MarkedForStun);
            if (lucky) {
                skill.properties.luckyResult = true;
            }
        }
    }
}

void StunSkillBehavior::OnDone() {
    // The board is null until OnStart has run. Clearing goes by cell, so it reaches whoever stands
    // there now, and doing it again on later ticks changes nothing.
    if (targetBoard != nullptr && LuckOk()) {
        Mark(*targetBoard, markedTargets, Unit::UnitFlags::MarkedForStun, false);
    }
}

void RemoveStunSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    for (const Vector2i cell : targets) {
        Unit* unit = board.GetUnit(cell);
        if (unit != nullptr && unit->IsStunned()) {
            unit->UnStun();
            // Called once per unit freed, so two freed units give the bonus twice, each time with
            // its own luck roll.
            AddStrength();
        }
    }
}

void RemoveStunSkillBehavior::AddStrength() {
    const UnitAbilityStats stats = skill.GetSkillStats();
    const int luck = definition.rollForStrengthOnRemove ? skill.RollLuck() : 0;
    // A power of 2, a luck of 1 and a fixed increase of 1 add up to 4, provided that power and
    // roll are switched on.
    const int amount = (definition.powerStrengthOnRemove ? stats.power : 0) + luck +
                       definition.strengthIncreaseOnRemove + (definition.evolveStrengthOnRemove ? stats.evolve : 0);
    if (amount <= 0) {
        return;
    }

    Unit& source = skill.GetCaster();
    // When the caster is its board's hero, the bonus goes to the board's hit points instead of
    // strength.
    if (&source == source.board.heroUnit.get()) {
        source.board.AddHp(amount);
    } else {
        source.AddStrength(amount, {.ignoreStrengthCeiling = true, .lucky = luck > 0, .quick = true});
    }
}

void FreezeSkillBehavior::OnStart(const CellList& targets, Board& board) {
    markedTargets = targets;
    targetBoard = &board;
    for (const Vector2i cell : targets) {
        Unit* unit = board.GetUnit(cell);
        // Ethereal units are not frozen by the hit, so they get no mark that would announce it.
        if (unit != nullptr && !unit->IsEthereal()) {
            unit->SetFlag(Unit::UnitFlags::MarkedForFreeze);
        }
    }
}

void FreezeSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    for (const Vector2i cell : targets) {
        Unit* unit = board.GetUnit(cell);
        // Asked again, since the unit on the cell may be another one, or have changed, since the
        // start.
        if (unit != nullptr && !unit->IsEthereal()) {
            unit->Freeze(kFrozenStrength);
            unit->RemoveFlag(Unit::UnitFlags::MarkedForFreeze);
        }
    }
}

void FreezeSkillBehavior::OnDone() {
    if (targetBoard != nullptr) {
        // Here ethereal units are not skipped, so one that turned ethereal after being marked
        // loses its mark too.
        Mark(*targetBoard, markedTargets, Unit::UnitFlags::MarkedForFreeze, false);
    }
}

void SetEtherealSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    for (const Vector2i cell : targets) {
        Unit* unit = board.GetUnit(cell);
        // Walls, merging units and units without an element keep their state.
        if (unit != nullptr && !unit->IsWall() && !unit->IsMerging() && unit->GetElement() != UnitElement::NONE) {
            unit->SetEthereal(true);
        }
    }
}

void SetUnitFormSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    for (const Vector2i cell : targets) {
        Unit* unit = board.GetUnit(cell);
        if (unit == nullptr || unit->IsMerging()) {
            continue;
        }

        unit->SetForm(definition.unitForm, 1, {.disableFormSkillsExceptAurasOrTaunts = true});
        if (!definition.StrengthFromSkillStats()) {
            continue;
        }
        // From here on the strength is built from nothing and replaces the unit's strength; it is
        // not added to it.
        const UnitAbilityStats stats = skill.GetSkillStats();
        int strength = definition.powerStrength ? stats.power : 0;
        int rolls = 0;
        if (definition.luckStrength && skill.properties.skillStats) {
            // Rolled anew for each unit, so units hit together can end up with different
            // strengths. A power of 2 and 2 successes out of 3 rolls give 4.
            rolls = UnitCalculator::GetNumSuccessfulRolls(stats.roll, stats.luck, skill.friendlyBoard.GetGameRandom());
            strength += rolls;
        }
        unit->SetStrength(strength);
        // Waits until the new strength is set, and is left out when no roll succeeded.
        if (rolls > 0) {
            unit->TriggerLucky();
        }
    }
}

}  // namespace grix
