/*
 * Drives units that change what they are in mid-battle: skeletons that break down from full body
 * to torso to head and can rise again, and sleepers that stand as walls until a hit wakes them. A
 * skeleton changes stage by being replaced: hits, attacks and events set flags, FixedUpdate acts
 * on them, and SwitchToState removes the unit and spawns the next one, with the stage carried in
 * its instance data. A sleeper keeps its unit and changes the form instead, remembering one set of
 * stats for the wall and another for the awake form.
 */
#include "battle/behaviors/transform/SkeletonBehavior.h"
#include "battle/behaviors/transform/SleeperBehavior.h"
#include "battle/board/Board.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

/// The stage of a skeleton, which travels with it from unit to unit in its placement data.
constexpr std::string_view kStartStateKey = "Start state";
/// Sleepers sort in front of everything, as walls.
constexpr int kSleepingSortValue = 9000;
constexpr const char* kWakeUpTrigger = "Custom1";

/// Sets the first entry of the key, or adds one.
void SetInt(WaveItemInstanceData& instanceData, std::string_view key, int value) {
    // Overwriting in place keeps a unit that changes stage again from collecting a second entry
    // for the same key.
    for (WaveItemInstanceData::IntPair& pair : instanceData.ints) {
        if (pair.key == key) {
            pair.value = value;
            return;
        }
    }
    instanceData.AddInt(key, value);
}

}  // namespace

SkeletonBehavior::SkeletonBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit), myBoard(unit.board) {
    // The index in this array is stored as the stage and later cast to State, so the order must
    // match the enum. Empty definitions are skipped.
    const UnitType* stages[] = {definition.fullUnit, definition.torsoUnit, definition.headUnit};
    for (int stage = 0; stage < static_cast<int>(std::size(stages)); ++stage) {
        if (stages[stage] != nullptr && unit.type == stages[stage]) {
            SetInt(unit.instanceData, kStartStateKey, stage);
            break;
        }
    }
}

void SkeletonBehavior::OnUnitInit() {
    const WaveItemInstanceData::IntPair* startState = parentUnit.instanceData.GetIntPair(kStartStateKey);
    if (startState == nullptr) {
        currentState = State::STATE_FULL;
    } else if (startState->value >= 0 && startState->value <= ToInt(State::STATE_HEAD)) {
        currentState = static_cast<State>(startState->value);
    }
}

void SkeletonBehavior::OnSpawnedAndStill() {
    // A full skeleton that is still counting down to its attack stands paused; StepEndTurn lets it
    // go once the countdown reaches 0.
    if (currentState == State::STATE_FULL && parentUnit.GetAttackDelay() > 0) {
        parentUnit.SendEvent(definition.pauseMoveEvent);
    }
}

// Replaces this unit with the one of the given stage on the same cell. currentState is not changed
// here: the new unit reads its stage from the instance data in OnUnitInit. If the definition names
// no unit for the stage, the old one is still removed and nothing takes its place.
void SkeletonBehavior::SwitchToState(State state) {
    if (state == currentState) {
        return;
    }

    // Removing the unit resets it, so what the next stage needs is noted first.
    const Vector2i cell = parentUnit.GetPosition();
    const UnitForm form = parentUnit.RequireState().form;
    const int width = parentUnit.size().x;
    WaveItemInstanceData instanceData = parentUnit.instanceData.Copy();
    SetInt(instanceData, kStartStateKey, ToInt(state));
    // This has to come before the spawn, because SpawnUnit gives null on an occupied cell.
    myBoard.RemoveUnit(&parentUnit, false);

    switch (state) {
        case State::STATE_HEAD:
            if (definition.headUnit != nullptr) {
                myBoard.SpawnUnit(cell, *definition.headUnit, form, &instanceData);
            }
            break;
        case State::STATE_TORSO:
            if (definition.torsoUnit != nullptr) {
                if (Unit* torso = myBoard.SpawnUnit(cell, *definition.torsoUnit, form, &instanceData)) {
                    torso->SetAttackDelay(1);
                }
            }
            break;
        case State::STATE_FULL:
            if (definition.fullUnit != nullptr) {
                // The full body takes its form from the width of the unit it replaces: 1 gives a
                // column, anything wider a 2 x 2 unit. The other stages take over the form
                // unchanged.
                const UnitForm fullForm = width == 1 ? UnitForm::Column : UnitForm::Large2x2;
                Unit* full = myBoard.SpawnUnit(cell, *definition.fullUnit, fullForm, &instanceData);
                if (full != nullptr && definition.stunOnResurrect) {
                    full->Stun(1, false);
                }
            }
            break;
    }
}

// Marks the unit as broken but leaves the swap to the next FixedUpdate, since SwitchToState
// removes the unit and would do so in the middle of the hit or attack that led here.
void SkeletonBehavior::FallApart() {
    parentUnit.SetStrength(0);
    parentUnit.view->SetUnitStatusActive(false);
    parentUnit.SetEthereal(true);
    switchUnitNextUpdate = true;
}

void SkeletonBehavior::OnAttackDone(Skill& /*skill*/) {
    if (currentState == State::STATE_FULL) {
        moveInStepEndTurn = true;
    } else if (currentState == State::STATE_TORSO && ++nofTorsoAttacksDone == definition.nofTorsoAttacks) {
        parentUnit.SetActiveSkill(nullptr, 0, -1, std::nullopt, 0);
        FallApart();
        parentUnit.SendEvent(definition.pauseMoveEvent);
    }
}

// Returning a result means the hit was handled here. With strength 5, a hit of 3 leaves 2 and is
// simply booked; a hit of 5 leaves 0, which kills a head and makes any other stage fall apart.
std::optional<AttackResult> SkeletonBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    const AttackResult result(damageProperties, &parentUnit.RequireState(), parentUnit.GetGameRandom());
    const int strengthLeft = parentUnit.GetStrength() - result.damage;
    if (strengthLeft >= 1) {
        parentUnit.SetStrength(strengthLeft);
        return result;
    }

    if (currentState == State::STATE_HEAD) {
        parentUnit.Kill();
        return result;
    }
    // Broken, it lets the hit go on to the default damage, which an ethereal unit shrugs off.
    FallApart();
    return std::nullopt;
}

void SkeletonBehavior::FixedUpdate() {
    // Resurrection wins over a pending break and clears both flags, so a torso broken in the same
    // tick goes to full and not to head. The flags are cleared before the switch because that
    // removes this unit.
    if (resurrectNextUpdate) {
        resurrectNextUpdate = false;
        switchUnitNextUpdate = false;
        SwitchToState(State::STATE_FULL);
    } else if (switchUnitNextUpdate) {
        switchUnitNextUpdate = false;
        if (currentState == State::STATE_FULL) {
            SwitchToState(State::STATE_TORSO);
        } else if (currentState == State::STATE_TORSO) {
            SwitchToState(State::STATE_HEAD);
        }
    }
}

void SkeletonBehavior::StepStartTurn() {
    if (currentState == State::STATE_TORSO && parentUnit.GetAttackDelay() == 0) {
        parentUnit.SetAttackDelay(0);
    }
}

void SkeletonBehavior::StepEndTurn() {
    if (currentState != State::STATE_FULL) {
        return;
    }

    // The move that OnAttackDone asked for is held back until the end of the turn, and sent once.
    if (moveInStepEndTurn) {
        parentUnit.SendEvent(definition.moveEvent);
        moveInStepEndTurn = false;
    }
    if (parentUnit.GetAttackDelay() == 0 && !parentUnit.AttackedAfterAttackDelayThisTurn()) {
        parentUnit.SendEvent(definition.unpauseMoveEvent);
    }
}

// Each finished move pauses the skeleton again, until StepEndTurn sends the next move or unpause
// event.
void SkeletonBehavior::OnUnitMoveDone() {
    parentUnit.SendEvent(definition.pauseMoveEvent);
}

void SkeletonBehavior::OnEvent(std::string_view eventName) {
    if (eventName == definition.resurrectEvent) {
        resurrectNextUpdate = true;
    }
}

SleeperBehavior::SleeperBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit), is2x2(unit.RequireState().form == UnitForm::Large2x2) {
    UnitState& state = unit.RequireState();
    const UnitTypeConfig& config = *state.unit;
    // The level bonus goes to the wall stats of 2 x 2 sleepers alone: at level 3 with a bonus of
    // 2, the wall has the stats of level 5 and the awake form those of level 3.
    const int wallLevel = state.level + (is2x2 ? definition.wallStat2x2LevelAdd : 0);
    currentWallStats = UnitState(config, UnitForm::Wall, wallLevel).stats.ToUnitStats();
    currentColumnStats =
        UnitState(config, is2x2 ? UnitForm::Large2x2 : UnitForm::Column, state.level).stats.ToUnitStats();

    state.alwaysWall = true;
    unit.SetStrength(currentWallStats.strength);
    state.stats.strengthCeiling = currentWallStats.strengthCeiling;
    unit.SetSortValue(kSleepingSortValue);
    unit.view->TriggerEffect(definition.frozenEffect, EffectType::Singleton);
}

void SleeperBehavior::OnEvent(std::string_view eventName) {
    if (eventName != definition.onDamageEvent) {
        return;
    }

    // The animation plays on the first hit; further hits do not restart it while wasHit is set.
    if (!wasHit) {
        parentUnit.view->TriggerAnimation(kWakeUpTrigger);
    }
    wasHit = true;
    // A hit that kills the sleeper must not wake it, as WakeUp would give a dying unit a new form.
    if (definition.instantWakeUp && sleeping && !parentUnit.IsDying() && !parentUnit.IsDead()) {
        WakeUp();
    }
}

void SleeperBehavior::StepEndTurn() {
    // Without instantWakeUp the sleeper stays a wall for the rest of the turn in which it was hit,
    // and wakes here.
    if (!definition.instantWakeUp && sleeping && wasHit) {
        WakeUp();
        wasHit = false;
    }
    if (definition.sleepAfterAttack && parentUnit.AttackedAfterAttackDelayThisTurn()) {
        Sleep();
    }
}

void SleeperBehavior::WakeUp() {
    parentUnit.view->StopEffect(definition.frozenEffect, 0);
    sleeping = false;
    // Unless strength is to be reset, the awake form gets the remembered column stats, whose
    // strength Damage keeps up to date.
    const UnitStats* stats = definition.resetStrength ? nullptr : &currentColumnStats;
    parentUnit.SetForm(is2x2 ? UnitForm::Large2x2 : UnitForm::Column, parentUnit.RequireState().level,
                       {.overrideUnitStats = stats});
    // The wall traits are undone after the form change: sort value 0 takes the unit out of the
    // front, and it no longer counts as a construct.
    UnitState& state = parentUnit.RequireState();
    state.alwaysWall = false;
    state.sortValue = 0;
    state.tags = state.tags & ~UnitTags::Construct;
    parentUnit.AddTag(UnitTags::HasHead);
}

// The reverse of WakeUp: back to a wall at the same level, with the wall's remembered stats unless
// strength is to be reset, and sorted in front again.
void SleeperBehavior::Sleep() {
    sleeping = true;
    const UnitStats* stats = definition.resetStrength ? nullptr : &currentWallStats;
    parentUnit.SetForm(UnitForm::Wall, parentUnit.RequireState().level,
                       {.overrideUnitStats = stats, .useUnitWallStats = true});
    parentUnit.RequireState().alwaysWall = true;
    parentUnit.SetSortValue(kSleepingSortValue);
}

// Takes no part in the damage itself and leaves it to the default by returning nothing. It notes
// the current strength under the form the unit has now, so wall and awake form keep separate
// values across changes.
std::optional<AttackResult> SleeperBehavior::Damage(DamageProperties& /*damageProperties*/, int /*source*/) {
    const int strength = parentUnit.GetStrength();
    if (parentUnit.IsWall()) {
        currentWallStats.strength = strength;
        if (strength < 1) {
            parentUnit.view->StopEffect(definition.frozenEffect, 0);
        }
    } else {
        currentColumnStats.strength = strength;
    }
    return std::nullopt;
}

}  // namespace grix
