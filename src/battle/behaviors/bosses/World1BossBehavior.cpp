/*
 * Switches a boss between a normal mode and a charged ultimate, counting turn ends once the start
 * delay has passed. StepEndTurn starts the charge, and either OnAttackDone or the abort event
 * leads back to normal mode. Some effects are put off through flags: movement is released and,
 * after an abort, the normal skill returned at a later turn end. Damage only plays an animation,
 * while death follows from the hit points of the boss's board.
 */
#include "battle/behaviors/bosses/World1BossBehavior.h"

#include "battle/behaviors/bosses/BossUtil.h"
#include "battle/board/Board.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/ViewEvents.h"
#include "battle/skills/Skill.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"
#include "content/units/UnitStats.h"

namespace grix {

namespace {

constexpr const char* kDieAnimation = "Die";

}  // namespace

World1BossBehavior::World1BossBehavior(Definition populated, Unit& unit, GameEvents& gameEvents)
    : DefinedBehavior(std::move(populated), unit),
      normalModeTurns(definition.normalModeTurns),
      ultiModeTurns(definition.ultiModeTurns),
      startDelay(definition.startDelay),
      turnsUntilPhase2(definition.turnsUntilPhase2) {
    EnterNormalMode();
    SetNormalSkill();
    gameEvents.onBoardHpZero.Subscribe(this, &World1BossBehavior::OnBoardHpZero);
}

// Undoes the damage, spell power, board and status settings of EnterUltiMode, so the two must be
// changed together. It leaves the skill to its callers, because AbortUlti has to delay it, and
// releases movement only through the flag.
void World1BossBehavior::EnterNormalMode() {
    enableMoveOnPostStepEndTurn = true;
    parentUnit.SendEvent(definition.enableBaselineDamageEvent);
    parentUnit.SendEvent(definition.disableSpellPowerEvent);
    mode = Mode::NORMAL;
    ViewEvents::SetBoardCanTakeDamage(parentUnit.board, true);
    parentUnit.view->SetUnitStatusMode(UnitStatusDisplayMode::SpellPowerBig);
}

void World1BossBehavior::SetNormalSkill() {
    BossUtil::SetSkill(parentUnit, definition.normalSkill, 0);
}

void World1BossBehavior::EnterUltiMode() {
    // The count restarts one lower than after an abort: with normalModeTurns 3, the next charge
    // takes four counted turn ends after a completed ultimate, but three after a broken one.
    normalModeTurnCounter = -1;
    parentUnit.SendEvent(definition.disableBaselineDamageEvent);
    parentUnit.SendEvent(definition.pauseMoveEvent);
    parentUnit.SendEvent(definition.enableSpellPowerEvent);
    mode = Mode::ULTI;
    BossUtil::SetSkill(parentUnit, definition.ultiSkill, ultiModeTurns);
    ViewEvents::SetBoardCanTakeDamage(parentUnit.board, false);
    parentUnit.view->SetBool(definition.ultiChargeAnimation, true);
    parentUnit.view->SetUnitStatusMode(UnitStatusDisplayMode::Strength);
}

void World1BossBehavior::AbortUlti() {
    normalModeTurnCounter = 0;
    parentUnit.view->SetBool(definition.ultiChargeAnimation, false);
    parentUnit.view->TriggerAnimation(definition.ultiAbortAnimation);
    EnterNormalMode();
    parentUnit.SendEvent(definition.unpauseMoveEvent);
    // The boss is left without a skill until the next StepEndTurn, which sees the flag and
    // restores the normal one.
    BossUtil::SetSkill(parentUnit, nullptr, -1);
    setNormalSkillOnEndTurn = true;
}

void World1BossBehavior::OnUnitInit() {
    const OrderedMap<std::string, int> ints = parentUnit.instanceData.GetInts();
    SetFromInstanceDataIfAvailable(ints, "Start Delay", startDelay);
    SetFromInstanceDataIfAvailable(ints, "Turns Until Phase2", turnsUntilPhase2);
    // Replaces the delay of 0 given by the constructor, which ran before the instance data could
    // change startDelay.
    parentUnit.SetAttackDelay(startDelay);
    if (startDelay > 0) {
        parentUnit.view->SetUnitStatusMode(UnitStatusDisplayMode::SpellPower);
    }
}

void World1BossBehavior::OnSpawnedAndStill() {
    parentUnit.view->TriggerEffect(definition.tauntSfx, EffectType::OneShot);
    if (startDelay > 0) {
        parentUnit.SendEvent(definition.pauseMoveEvent);
    }
}

void World1BossBehavior::OnEvent(std::string_view eventName) {
    // Without the check for an empty name, a boss with no abort event set would react to an event
    // with an empty name.
    if (!definition.onAbortUltiEvent.empty() && eventName == definition.onAbortUltiEvent) {
        AbortUlti();
    }
}

void World1BossBehavior::OnAttack(Skill* skill, AttackTrigger /*trigger*/) {
    if (skill == nullptr) {
        return;
    }
    const SkillDefinition* skillDefinition = skill->data->definition;
    if (skillDefinition == definition.normalSkill) {
        parentUnit.view->TriggerAnimation(definition.normalAttackAnimation);
    } else if (skillDefinition == definition.ultiSkill) {
        parentUnit.view->SetBool(definition.ultiChargeAnimation, false);
        parentUnit.view->TriggerAnimation(definition.ultiAttackAnimation);
        parentUnit.view->TriggerEffect(definition.squealFarSfx, EffectType::OneShot);
        // Holds back the hit animation in Damage until OnAttackDone clears it.
        ultiAnimationActive = true;
    }
}

void World1BossBehavior::OnAttackDone(Skill& skill) {
    if (skill.data->definition == definition.ultiSkill) {
        EnterNormalMode();
        SetNormalSkill();
        ultiAnimationActive = false;
    }
}

std::optional<AttackResult> World1BossBehavior::Damage(DamageProperties& /*damageProperties*/, int /*source*/) {
    // Only shows the hit: the unit's buffs, other behaviours or default damage settle it.
    if (!ultiAnimationActive && !dead) {
        parentUnit.view->TriggerAnimation(definition.hitAnimation);
    }
    return std::nullopt;
}

// With startDelay 2 and normalModeTurns 3, turn end 2 restores the big status display, turn end 3
// releases movement and counts as the first normal turn, and turn end 5 starts the ultimate. Turns
// in ultimate mode are not counted.
void World1BossBehavior::StepEndTurn() {
    const Mode modeAtStart = mode;
    ++turnCounter;
    if (modeAtStart == Mode::NORMAL && startDelay < turnCounter) {
        ++normalModeTurnCounter;
    }
    if (modeAtStart == Mode::NORMAL && normalModeTurnCounter == normalModeTurns) {
        EnterUltiMode();
    }
    if (enableMoveOnPostStepEndTurn && startDelay < turnCounter) {
        parentUnit.SendEvent(definition.unpauseMoveEvent);
        enableMoveOnPostStepEndTurn = false;
    }
    if (turnCounter == startDelay) {
        parentUnit.view->SetUnitStatusMode(UnitStatusDisplayMode::SpellPowerBig);
    }
    if (setNormalSkillOnEndTurn) {
        SetNormalSkill();
        setNormalSkillOnEndTurn = false;
    }
}

void World1BossBehavior::PostStepEndTurn() {
    // Holds for a single turn, the last of the start delay, and frees the boss to attack.
    if (turnCounter == startDelay) {
        parentUnit.SetAttackDelay(0);
    }
}

void World1BossBehavior::OnBoardHpZero(Board& board) {
    // The event can report another board, so the address is compared. The dead flag lets the
    // animation start once, even if the event comes again.
    if (!dead && &board == &parentUnit.board) {
        dead = true;
        parentUnit.view->TriggerAnimation(kDieAnimation);
    }
}

void World1BossBehavior::SetNewStats(const UnitStats& newStats) {
    // The last argument tells the helper whether an ultimate is being charged.
    BossUtil::ApplyNewStats(parentUnit, newStats, mode == Mode::ULTI);
}

}  // namespace grix
