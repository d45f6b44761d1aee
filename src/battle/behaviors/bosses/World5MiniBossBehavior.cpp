/*
 * Runs the mini boss through one loop of actions per variant, setting a skill and status display
 * for each and pausing or releasing movement by events. NextAction moves the loop on when the
 * start delay ends, an attack is done or the ultimate is broken. During the ultimate, spell power
 * doubles as a pool that hits wear down, while the board is set to take no damage. That mode ends
 * either in Damage, when the pool is empty, or in OnAttackDone, after the strike; both restore
 * normal mode before advancing.
 */
#include "battle/behaviors/bosses/World5MiniBossBehavior.h"

#include <algorithm>
#include <stdexcept>

#include "base/Archive.h"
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

namespace World5MiniBoss {

void BossAction::Describe(Archive& archive) {
    GRIX_FIELDS(archive, skillType, disablesMove, attackDelay);
}

void VariantConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, startDelay, loopingActions);
}

}  // namespace World5MiniBoss

namespace {

/// What the freeze and damage-all actions show, whatever their skills' numbers.
constexpr int kShownStatusValue = 2;

}  // namespace

void World5MiniBossBehaviorDefinition::Describe(Archive& archive) {
    UnitBehaviorDefinition::Describe(archive);
    GRIX_FIELDS(archive, smallAttack, ultiAttack, freezeAttack, damageAllAttack, variants, pauseMoveEvent,
                unpauseMoveEvent, enableBaselineDamageEvent, disableBaselineDamageEvent);
}

World5MiniBossBehavior::World5MiniBossBehavior(Definition populated, Unit& unit, GameEvents& gameEvents)
    : DefinedBehavior(std::move(populated), unit) {
    // Kept for the whole battle: the behaviour outlives its unit until the battle ends.
    gameEvents.onBoardHpZero.Subscribe(this, &World5MiniBossBehavior::OnBoardHpZero);
}

const World5MiniBoss::VariantConfig& World5MiniBossBehavior::CurrentVariant() const {
    // Too high a variant falls back to the last: variant 3 of two gives index 1. An empty list
    // ends in at() throwing.
    const auto& variants = definition.variants;
    return variants.at(static_cast<size_t>(std::min(variant, static_cast<int>(variants.size()) - 1)));
}

const World5MiniBoss::BossAction* World5MiniBossBehavior::CurrentAction() const {
    if (actionIndex < 0) {
        return nullptr;
    }
    return &CurrentVariant().loopingActions.at(static_cast<size_t>(actionIndex));
}

bool World5MiniBossBehavior::IsUlti() const {
    const World5MiniBoss::BossAction* action = CurrentAction();
    return action != nullptr && action->skillType == Skills::ULTI;
}

void World5MiniBossBehavior::OnUnitInit() {
    SetFromInstanceDataIfAvailable(parentUnit.instanceData.GetInts(), "variant", variant);
    actionIndex = -1;
    if (CurrentVariant().startDelay < 1) {
        NextAction();
    } else {
        SetSkill(Skills::NONE, 0);
    }
}

void World5MiniBossBehavior::OnSpawnedAndStill() {
    // Movement is paused for the length of the start delay. The first NextAction releases it,
    // unless the first action disables movement itself.
    if (CurrentVariant().startDelay > 0) {
        parentUnit.SendEvent(definition.pauseMoveEvent);
    }
}

void World5MiniBossBehavior::StepEndTurn() {
    ++turnCounter;
    const int startDelay = CurrentVariant().startDelay;
    // Equality makes the delay end once; with a delay of 3, the first action is set as the third
    // turn ends.
    if (startDelay >= 1 && turnCounter == startDelay) {
        NextAction();
    }
}

void World5MiniBossBehavior::NextAction() {
    // Has to be read before the index moves. Having no previous action counts as movement being
    // disabled, because the start delay pauses it, so a first action that allows movement sends
    // the unpause event.
    const World5MiniBoss::BossAction* previous = CurrentAction();
    const bool previousDisabledMoves = previous == nullptr || previous->disablesMove;
    const auto& actions = CurrentVariant().loopingActions;
    ++actionIndex;
    if (actionIndex >= static_cast<int>(actions.size())) {
        actionIndex = 0;
    }
    const World5MiniBoss::BossAction& action = *CurrentAction();

    if (previousDisabledMoves && !action.disablesMove) {
        parentUnit.SendEvent(definition.unpauseMoveEvent);
    } else if (action.disablesMove) {
        // Sent for each action that disables movement, even when the one before did too. Between
        // two actions that both allow it, neither event is sent.
        parentUnit.SendEvent(definition.pauseMoveEvent);
    }
    SetSkill(action.skillType, action.attackDelay);
    if (action.skillType == Skills::ULTI) {
        EnterUltimateMode();
    }
}

// Spell power isn't touched here; EnterNormalMode restores it when an ultimate ends.
void World5MiniBossBehavior::SetSkill(Skills skill, int delay) {
    IUnitListener& view = *parentUnit.view;
    switch (skill) {
        case Skills::NONE:
            BossUtil::SetSkill(parentUnit, nullptr, delay);
            break;
        case Skills::SMALL:
            // Clears a number left by an earlier action, such as the fixed one of the freeze
            // action.
            view.ResetUnitStatusValue();
            view.SetUnitStatusMode(UnitStatusDisplayMode::SpellPower);
            BossUtil::SetSkill(parentUnit, definition.smallAttack, delay);
            break;
        case Skills::ULTI:
            // No value is set for the ultimate, since FixedUpdate writes the current spell power
            // on every update.
            view.SetUnitStatusMode(UnitStatusDisplayMode::Strength);
            BossUtil::SetSkill(parentUnit, definition.ultiAttack, delay);
            break;
        case Skills::FREEZE:
            view.SetUnitStatusMode(UnitStatusDisplayMode::Wall);
            view.SetUnitStatusValue(kShownStatusValue);
            BossUtil::SetSkill(parentUnit, definition.freezeAttack, delay);
            break;
        case Skills::DAMAGE_ALL:
            view.SetUnitStatusMode(UnitStatusDisplayMode::SpellPowerBig);
            view.SetUnitStatusValue(kShownStatusValue);
            BossUtil::SetSkill(parentUnit, definition.damageAllAttack, delay);
            break;
        default:
            throw std::out_of_range("skill");
    }
}

// Whatever is switched here must be switched back by EnterNormalMode. The exception is the
// UltimateMode flag, which Damage clears on a break and OnAttack clears as the strike begins.
void World5MiniBossBehavior::EnterUltimateMode() {
    parentUnit.SendEvent(definition.disableBaselineDamageEvent);
    ViewEvents::SetBoardCanTakeDamage(parentUnit.board, false);
    parentUnit.view->SetBool("UltimateMode", true);
}

void World5MiniBossBehavior::EnterNormalMode() {
    UnitState& state = parentUnit.RequireState();
    // Hits during the ultimate have lowered the spell power, so it returns to its starting value
    // before the next action uses it.
    state.stats.spellPower = state.startStats.spellPower;
    parentUnit.SendEvent(definition.enableBaselineDamageEvent);
    ViewEvents::SetBoardCanTakeDamage(parentUnit.board, true);
}

void World5MiniBossBehavior::FixedUpdate() {
    if (IsUlti()) {
        parentUnit.view->SetUnitStatusValue(parentUnit.GetSpellPower());
    }
}

std::optional<AttackResult> World5MiniBossBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    // Hits are ignored between the start of the ultimate strike and its completion. Breaking the
    // pool in that time would call NextAction here and again in OnAttackDone, skipping an action.
    if (ultiAnimationActive || dead) {
        return std::nullopt;
    }
    parentUnit.view->TriggerAnimation("HitMiddle");
    if (!IsUlti()) {
        return std::nullopt;
    }

    AttackResult result(damageProperties, &parentUnit.RequireState(), parentUnit.board.GetGameRandom());
    // With 6 spell power left, a result of 9 takes 6 and breaks the ultimate, and
    // damageProperties.damage is lowered by 6. A result of 4 would leave 2 and the ultimate would
    // go on.
    const int taken = std::min(result.damage, parentUnit.GetSpellPower());
    damageProperties.damage -= taken;
    result.damage = taken;
    parentUnit.GetUnitStats().spellPower -= taken;

    if (parentUnit.GetSpellPower() <= 0) {
        parentUnit.view->SetBool("UltimateMode", false);
        // Must come before NextAction. If the next action is an ultimate again, as in a loop of
        // one, NextAction enters the mode anew, and restoring normal mode afterwards would undo
        // it.
        EnterNormalMode();
        NextAction();
        parentUnit.Stun(1, true);
    }
    return result;
}

void World5MiniBossBehavior::OnAttack(Skill* skill, AttackTrigger /*trigger*/) {
    // The null test on the definition keeps a skill without a definition from passing as an
    // ultimate that was left unset. Anything else, including a null skill, plays the small attack.
    if (skill != nullptr && definition.ultiAttack != nullptr && skill->data->definition == definition.ultiAttack) {
        parentUnit.view->SetBool("UltimateMode", false);
        parentUnit.view->TriggerAnimation("AttackUltimate");
        ultiAnimationActive = true;
    } else {
        parentUnit.view->TriggerAnimation("AttackSmall");
    }
}

void World5MiniBossBehavior::OnAttackDone(Skill& skill) {
    if (definition.ultiAttack != nullptr && skill.data->definition == definition.ultiAttack) {
        // Ends the mode before NextAction for the same reason as in Damage. The animation flag is
        // cleared as well, so the boss reacts to hits again.
        EnterNormalMode();
        ultiAnimationActive = false;
    }
    NextAction();
}

void World5MiniBossBehavior::OnBoardHpZero(Board& board) {
    // Compares boards by address, because the event may concern the other one, and reacts once.
    if (!dead && &board == &parentUnit.board) {
        dead = true;
        parentUnit.view->TriggerAnimation("Die");
    }
}

void World5MiniBossBehavior::SetNewStats(const UnitStats& newStats) {
    // Passes on whether an ultimate is running, the time when spell power is the remaining pool
    // rather than a plain stat.
    BossUtil::ApplyNewStats(parentUnit, newStats, IsUlti());
}

}  // namespace grix
