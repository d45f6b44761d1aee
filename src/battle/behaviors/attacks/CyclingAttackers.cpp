/*
 * Runs units that switch between an active and an inactive phase, or that leave the board after
 * attacking. The vortex and the windmill count ends of turn to change phase; the vortex also
 * checks every fixed tick for enemies to swallow, and the windmill hides when it is hit or has
 * attacked. Their settings start as copies from the definition, and OnUnitInit may then replace
 * them with the unit's own instance data, so it has to run before the first phase is set. The
 * tentacle and its simpler relative end in Vanish, while the pylon only sets its starting values.
 */
#include <algorithm>

#include "battle/behaviors/attacks/PylonBehavior.h"
#include "battle/behaviors/attacks/TentacleBehavior.h"
#include "battle/behaviors/attacks/VanishAfterAttackBehavior.h"
#include "battle/behaviors/attacks/VortexBehavior.h"
#include "battle/behaviors/attacks/WindmillBehavior.h"
#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

// Placement keys
constexpr const char* kStartActiveKey = "Start Active";
constexpr const char* kActiveTurnsKey = "Active Turns";
constexpr const char* kInactiveTurnsKey = "Inactive Turns";
constexpr const char* kAttackDelayKey = "Attack Delay";
constexpr const char* kStartDelayKey = "Start Delay";
constexpr const char* kUseDisableSkillKey = "Use Disable Skill";
constexpr const char* kDisappearAfterAttacksKey = "Disappear After Attacks";

// Animation parameters and effects
constexpr const char* kVortexActive = "VortexActive";
constexpr const char* kVortexInactive = "VortexInactive";
constexpr const char* kVortexDevour = "VortexDevour";
constexpr const char* kActiveEffect = "CT_VortexActive";
constexpr const char* kInactiveEffect = "CT_VortexInactive";
constexpr const char* kDevourEffect = "CT_VortexDevour";
constexpr const char* kEtherealFlag = "Ethereal";
constexpr const char* kReadyEffect = "CT_ReadyIdle";
constexpr const char* kAttackingFlag = "AttackingUnit";

}  // namespace

VortexBehavior::VortexBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit),
      myBoard(unit.board),
      startActive(definition.startActive),
      activeTurns(definition.activeTurns),
      inactiveTurns(definition.inactiveTurns) {
    unit.view->SetUnitStatusMode(UnitStatusDisplayMode::None);
}

// The first state is set here and not in the constructor, because SetState works from the turn
// counts that the instance data may have just replaced.
void VortexBehavior::OnUnitInit() {
    SetFromInstanceDataIfAvailable(parentUnit.instanceData.GetBools(), kStartActiveKey, startActive);
    const OrderedMap<std::string, int> ints = parentUnit.instanceData.GetInts();
    SetFromInstanceDataIfAvailable(ints, kActiveTurnsKey, activeTurns);
    SetFromInstanceDataIfAvailable(ints, kInactiveTurnsKey, inactiveTurns);
    SetState(startActive ? State::Active : State::Inactive);
}

// Also restarts the turn count, so each call begins a full phase. The sound plays only on a real
// change, which is why the old state is compared before it is overwritten.
void VortexBehavior::SetState(State state) {
    const bool changed = state != currentState;
    currentState = state;
    turnsSinceStateChange = 0;

    IUnitListener& view = *parentUnit.view;
    const bool active = state == State::Active;
    if (active) {
        view.SetUnitStatusActive(true);
        // The delay shown is one less than the length of the phase, as the phase ends one step
        // after 0 is reached. With activeTurns 3 it shows 2, then 1, then 0, and the third end of
        // turn switches.
        parentUnit.SetAttackDelay(std::max(activeTurns - 1, 0));
        view.TriggerEffect(kActiveEffect, EffectType::Singleton);
        view.StopEffect(kInactiveEffect, 0);
    } else {
        if (definition.unitStatusOnlyWhenActive) {
            view.SetUnitStatusActive(false);
        }
        parentUnit.SetAttackDelay(std::max(inactiveTurns - 1, 0));
        view.TriggerEffect(kInactiveEffect, EffectType::Singleton);
        view.StopEffect(kActiveEffect, 0);
    }

    const std::string& sound = active ? definition.activateSFX : definition.deactivateSFX;
    if (changed && !sound.empty()) {
        view.TriggerEffect(sound, EffectType::OneShot);
    }
    view.SetBool(kVortexActive, active);
    view.SetBool(kVortexInactive, !active);
}

void VortexBehavior::StepEndTurn() {
    ++turnsSinceStateChange;
    // The lowering comes before any switch; the other way round, the new phase would lose a turn
    // from its fresh delay at once.
    if (parentUnit.GetAttackDelay() > 0) {
        parentUnit.SetAttackDelay(parentUnit.GetAttackDelay() - 1);
    }

    // A length of 0 makes a phase permanent, since neither branch then leaves it.
    if (currentState == State::Inactive && inactiveTurns > 0 && turnsSinceStateChange == inactiveTurns) {
        SetState(State::Active);
    } else if (currentState == State::Active && activeTurns > 0 && turnsSinceStateChange == activeTurns) {
        SetState(State::Inactive);
    }
}

bool VortexBehavior::Swallows(const Unit& unit) const {
    // Where the unit is now, moving offset included, in this board's cells.
    const Board& unitBoard = unit.board;
    const Fix64Vector2 cellPosition = CoordinateConverter::BoardToGame(unit.GetPosition(), unitBoard);
    // Offsets are kept in the unit's own board direction, so y is turned round for units that are
    // not on the player's side before it is added to the game position.
    const Fix64 offsetY = unitBoard.side == Side::Player ? unit.offset.y : -unit.offset.y;
    const Fix64Vector2 position(cellPosition.x + unit.offset.x, cellPosition.y + offsetY);
    // Only the row follows the unit's movement; the column is that of its cell, so a sideways
    // offset has no effect.
    const Vector2i probe(unit.GetPosition().x, CoordinateConverter::GameToBoard(position, myBoard).y);

    // A vortex 2 wide at column 3 swallows a unit 1 wide in column 3 or 4, but a unit 2 wide only
    // if that also starts at 3. A vortex 1 wide never takes a unit 2 wide. Only the row of the
    // vortex's own position is compared.
    const Vector2i cell = parentUnit.GetPosition();
    const int width = parentUnit.size().x;
    if (unit.size().x == 1) {
        return probe == cell || (width == 2 && probe == cell + Vector2i(1, 0));
    }
    return unit.size().x == 2 && width == 2 && probe == cell;
}

// Checks on every tick, not once a turn, so that units are caught while they move across the
// vortex. The loop walks a snapshot, so it stays valid if Devour changes the grid.
void VortexBehavior::FixedUpdate() {
    if (currentState != State::Active) {
        return;
    }

    for (Unit* unit : parentUnit.otherBoard.unitGrid.GetAllUnitsSnapshot()) {
        if (unit->unitState && !unit->IsDying() && !unit->IsDead() && Swallows(*unit)) {
            Devour(*unit);
        }
    }
}

void VortexBehavior::Devour(Unit& unit) {
    parentUnit.view->TriggerAnimation(kVortexDevour);
    parentUnit.view->TriggerEffect(kDevourEffect, EffectType::OneShot);

    const Fix64Vector2 position = CoordinateConverter::BoardToGame(parentUnit.GetPosition(), myBoard);
    const Vector2i size = parentUnit.size();
    // Units are pulled to the middle of the vortex: a size of 1 adds nothing, while a size of 2
    // adds 0.5. Vertically the middle lies towards lower y on the player's side and towards higher
    // y on the other.
    const float centreX = static_cast<float>(size.x - 1) * 0.5f;
    const float centreY = static_cast<float>(size.y - 1) * 0.5f;
    const float y = myBoard.side == Side::Player ? position.y.ToFloat() - centreY : position.y.ToFloat() + centreY;
    unit.GetSuckedIn(Vector2(position.x.ToFloat() + centreX, y));
}

// The strength at creation is kept because Activate and Deactivate both reset the unit to it,
// undoing whatever changed it in between.
WindmillBehavior::WindmillBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit),
      inactiveTurns(definition.inactiveTurns),
      startDelay(definition.startDelay),
      attackDelay(definition.attackDelay),
      ethereal(definition.ethereal),
      startStrength(unit.GetStrength()),
      useDisableSkill(definition.useDisableSkill) {
    unit.view->SetInvulnerableStatusActive(false);
    unit.view->SetUnitStatusActive(false);
    unit.view->SetUnitStatusMode(UnitStatusDisplayMode::SpellPower);
}

void WindmillBehavior::OnUnitInit() {
    const OrderedMap<std::string, int> ints = parentUnit.instanceData.GetInts();
    SetFromInstanceDataIfAvailable(ints, kAttackDelayKey, attackDelay);
    SetFromInstanceDataIfAvailable(ints, kInactiveTurnsKey, inactiveTurns);
    SetFromInstanceDataIfAvailable(ints, kStartDelayKey, startDelay);
    SetFromInstanceDataIfAvailable(parentUnit.instanceData.GetBools(), kUseDisableSkillKey, useDisableSkill);
}

// With a start delay the windmill begins hidden, and `started` stays false until StepEndTurn has
// counted the delay out.
void WindmillBehavior::OnSpawnedAndStill() {
    if (startDelay == 0) {
        started = true;
        parentUnit.view->SetUnitStatusActive(true);
        Activate();
    } else {
        Deactivate(false, 0, false);
    }
}

// Undoes what Deactivate set: the skill, the ethereal state and the damage immunity. A new flag
// changed in one of them needs its counterpart in the other.
void WindmillBehavior::Activate() {
    active = true;
    IUnitListener& view = *parentUnit.view;
    view.TriggerEffect(kReadyEffect, EffectType::OneShot);
    view.SetBool(kEtherealFlag, false);
    view.SetUnitStatusActive(true);
    parentUnit.SetActiveSkill(definition.skill, attackDelay, -1, std::nullopt, 0);
    parentUnit.SetAttackDelay(attackDelay);
    parentUnit.SetEthereal(false);
    parentUnit.RequireState().doesNotTakeDamage = false;
    parentUnit.SetStrength(startStrength);
    view.ForceUpdateUnitStatus();
}

void WindmillBehavior::Deactivate(bool onPlayerTurn, int attackDelayLeft, bool triggerSkill) {
    active = false;
    parentUnit.view->SetBool(kEtherealFlag, true);
    parentUnit.SetActiveSkill(nullptr, -1, -1, std::nullopt, 0);
    // Starts below 0 so that the rest of the current turn and the unused attack delay are added to
    // the hidden time. With inactiveTurns 2 and a hit on the player's turn at delay 1, it starts
    // at -2 and reaches 2 at the fourth end of turn.
    inactiveTurnsCount = -(onPlayerTurn ? 1 : 0) - attackDelayLeft;
    parentUnit.view->SetUnitStatusActive(false);
    parentUnit.SetStrength(startStrength);
    parentUnit.SetEthereal(ethereal);
    parentUnit.RequireState().doesNotTakeDamage = true;
    if (triggerSkill && useDisableSkill) {
        CastDisableSkill();
    }
    parentUnit.RemoveAllBuffs();
}

// Targets all units on the windmill's own board except those of its type, which also leaves out
// the windmill itself.
void WindmillBehavior::CastDisableSkill() {
    if (definition.disableSkill == nullptr) {
        return;
    }

    CellList targets;
    for (const Unit* unit : parentUnit.board.unitGrid.GetAllUnits()) {
        if (unit->type != parentUnit.type) {
            targets.push_back(unit->GetPosition());
        }
    }
    parentUnit.board.skillHelper.CreateSkill(*definition.disableSkill, parentUnit, 0, ShareCells(std::move(targets)),
                                             std::nullopt, 0, -1);
}

// The result is built first, from the state as the hit finds it, since Deactivate then switches on
// doesNotTakeDamage. A hit while hidden changes nothing, so it cannot lengthen the hidden phase.
std::optional<AttackResult> WindmillBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    const AttackResult result(damageProperties, &parentUnit.RequireState(), parentUnit.GetGameRandom());
    if (active) {
        Deactivate(true, parentUnit.GetAttackDelay(), true);
    }
    return result;
}

// Until the start delay has run out, nothing else is counted. With startDelay 2 the second end of
// turn activates the windmill.
void WindmillBehavior::StepEndTurn() {
    if (!started) {
        if (++startDelayturn == startDelay) {
            started = true;
            Activate();
        }
        return;
    }

    if (active) {
        inactiveTurnsCount = 0;
    } else if (++inactiveTurnsCount == inactiveTurns) {
        Activate();
    }
    // Hiding after its own attack casts no disable skill and starts the count at 0, so exactly
    // inactiveTurns further ends of turn bring it back.
    if (parentUnit.AttackedAfterAttackDelayThisTurn()) {
        Deactivate(false, 0, false);
    }
}

void TentacleBehavior::OnUnitInit() {
    SetFromInstanceDataIfAvailable(parentUnit.instanceData.GetInts(), kDisappearAfterAttacksKey, disappearAfterAttacks);
    if (disappearAfterAttacks < 1) {
        enabled = false;
    }
}

// Only attacks set off by the delay are counted. The last one is marked here, but the unit stays
// until OnAttackDone so that the attack can still play out.
void TentacleBehavior::OnAttack(Skill* skill, AttackTrigger trigger) {
    if (trigger != AttackTrigger::AfterAttackDelay) {
        return;
    }
    if (++attackCounter == disappearAfterAttacks) {
        if (skill != nullptr) {
            skill->data->unitDiesAfterUse = true;
        }
        vanishAfterAttack = true;
    }
}

void TentacleBehavior::OnAttackDone(Skill& /*skill*/) {
    if (vanishAfterAttack) {
        parentUnit.Vanish();
    }
}

// Sends the event at each end of turn while just one attack is left: with disappearAfterAttacks 3,
// once the second attack has been counted.
void TentacleBehavior::PostStepEndTurn() {
    if (attackCounter + 1 == disappearAfterAttacks) {
        parentUnit.SendEvent(definition.disableMoveEvent);
    }
}

// The flags choose the moment: onAttack removes the unit as its delayed attack begins,
// onAttackDone when a skill has finished. The named event works alongside either.
void VanishAfterAttackBehavior::OnAttack(Skill* /*skill*/, AttackTrigger trigger) {
    if (trigger == AttackTrigger::AfterAttackDelay && definition.onAttack) {
        parentUnit.Vanish();
    }
}

void VanishAfterAttackBehavior::OnAttackDone(Skill& /*skill*/) {
    if (definition.onAttackDone) {
        parentUnit.Vanish();
    }
}

void VanishAfterAttackBehavior::OnEvent(std::string_view eventName) {
    if (eventName == definition.vanishEvent) {
        parentUnit.Vanish();
    }
}

// Sets the delay once; this constructor starts no countdown of its own.
PylonBehavior::PylonBehavior(Definition populated, Unit& unit) : DefinedBehavior(std::move(populated), unit) {
    unit.SetAttackDelay(definition.attackDelay);
    unit.view->SetBool(kAttackingFlag, false);
}

}  // namespace grix
