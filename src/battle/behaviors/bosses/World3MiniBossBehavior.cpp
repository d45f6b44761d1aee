/*
 * Runs the boss through a list of turn states that BuildCycle lays out once, one entry per turn.
 * StepEndTurn moves the index on, and EnterState then sets up the skill, the animation and the
 * move events that the new entry needs. StepStartTurn and OnEvent look one entry ahead, so that
 * the animation and the pausing can change before the turn ends. A normal attack takes two steps:
 * OnUnitMoveDone raises a flag, and the next FixedUpdate casts.
 */
#include "battle/behaviors/bosses/World3MiniBossBehavior.h"

#include "battle/behaviors/bosses/BossUtil.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr const char* kAttackingAnimation = "AttackingUnit";
constexpr const char* kChargeEffect = "CT_Charge";

}  // namespace

// The rank is read first because BuildCycle depends on it; without one in the instance data it is
// 0. The first entry is current from the start without passing through EnterState, so the idle
// skill and animation are set here.
World3MiniBossBehavior::World3MiniBossBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit) {
    rank = unit.instanceData.GetInts().GetOr("rank", 0);
    BossUtil::SetSkill(unit, nullptr, 0);
    SetAttacking(false);
    unit.view->SetUnitStatusMode(UnitStatusDisplayMode::SpellPower);
    BuildCycle();
}

void World3MiniBossBehavior::SetAttacking(bool attacking) {
    parentUnit.view->SetBool(kAttackingAnimation, attacking);
}

// Two normal attacks with a delay of 1, and one special attack with 2 charge turns and a delay of
// 1, give eight entries: attack, pause, attack, pause, charge, charge, special, pause.
void World3MiniBossBehavior::BuildCycle() {
    int normalAttacks = 0;
    int specialAttacks = 0;
    switch (rank) {
        case 0:
            normalAttacks = definition.rank0NormalAttacks;
            specialAttacks = definition.rank0SpecialAttacks;
            break;
        case 1:
            normalAttacks = definition.rank1NormalAttacks;
            specialAttacks = definition.rank1SpecialAttacks;
            break;
        case 2:
            normalAttacks = definition.rank2NormalAttacks;
            specialAttacks = definition.rank2SpecialAttacks;
            break;
        // Another rank leaves both counts at 0 and gets the single entry added at the end.
        default:
            break;
    }

    // A negative count is raised to 0, as insert takes an unsigned count and would read it as a
    // huge one.
    const auto add = [this](State state, int times) { states.insert(states.end(), std::max(0, times), state); };
    for (int attack = 0; attack < normalAttacks; ++attack) {
        add(State::STATE_NORMAL_ATTACK, 1);
        add(State::STATE_NORMAL_ATTACK_POST_DELAY, definition.delayAfterNormalAttack);
    }
    for (int attack = 0; attack < specialAttacks; ++attack) {
        add(State::STATE_SPECIAL_ATTACK_CHARGE, definition.delayBeforeSpecialAttack);
        add(State::STATE_SPECIAL_ATTACK, 1);
        add(State::STATE_SPECIAL_ATTACK_POST_DELAY, definition.delayAfterSpecialAttacK);
    }
    // The list must not stay empty: CurrentState indexes it, and NextState and StepEndTurn take a
    // remainder by its size.
    if (states.empty()) {
        states.push_back(State::STATE_NORMAL_ATTACK);
    }
}

void World3MiniBossBehavior::StepEndTurn() {
    const State previous = CurrentState();
    currentState = (currentState + 1) % static_cast<int>(states.size());
    EnterState(CurrentState(), previous);
}

void World3MiniBossBehavior::EnterState(State state, State previous) {
    switch (state) {
        case State::STATE_NORMAL_ATTACK:
            parentUnit.SendEvent(definition.unpauseMoveEvent);
            SetAttacking(false);
            BossUtil::SetSkill(parentUnit, nullptr, 0);
            break;
        case State::STATE_NORMAL_ATTACK_POST_DELAY:
            parentUnit.SendEvent(definition.pauseMoveEvent);
            BossUtil::SetSkill(parentUnit, nullptr, 0);
            break;
        case State::STATE_SPECIAL_ATTACK_CHARGE:
            parentUnit.SendEvent(definition.pauseMoveEvent);
            parentUnit.view->TriggerEffect(kChargeEffect, EffectType::OneShot);
            // The charge's delay is set when it starts: set again on each of its turns, it would never run out.
            if (previous != State::STATE_SPECIAL_ATTACK_CHARGE) {
                BossUtil::SetSkill(parentUnit, definition.specialAttack, definition.delayBeforeSpecialAttack);
            }
            SetAttacking(true);
            break;
        case State::STATE_SPECIAL_ATTACK: {
            // A charge has already put the special attack in place. With a charge length of 0
            // there is no such entry, and the skill is set here instead.
            const auto& skills = parentUnit.GetSkills(AttackTrigger::AfterAttackDelay);
            const bool hasSpecial = !skills.empty() && skills.front()->definition == definition.specialAttack;
            if (!hasSpecial) {
                BossUtil::SetSkill(parentUnit, definition.specialAttack, 0);
            }
            break;
        }
        case State::STATE_SPECIAL_ATTACK_POST_DELAY:
            parentUnit.SendEvent(definition.pauseMoveEvent);
            BossUtil::SetSkill(parentUnit, nullptr, definition.delayAfterSpecialAttacK);
            SetAttacking(false);
            break;
    }
}

// The attacking animation starts in the turn before the first charge, and stops in the special
// attack's own turn when a pause follows. Other entries leave it as it is.
void World3MiniBossBehavior::StepStartTurn() {
    const State next = NextState();
    if (next == State::STATE_SPECIAL_ATTACK_CHARGE || next == State::STATE_SPECIAL_ATTACK_POST_DELAY) {
        SetAttacking(next == State::STATE_SPECIAL_ATTACK_CHARGE);
    }
}

void World3MiniBossBehavior::OnEvent(std::string_view eventName) {
    // Without the test for an empty name, a definition that names no event would match an empty
    // incoming one.
    if (definition.onMovedEvent.empty() || eventName != definition.onMovedEvent) {
        return;
    }
    // The pause goes out right after the move if the boss is to stand still next turn. When
    // another normal attack follows, nothing is sent.
    const State next = NextState();
    if (next == State::STATE_NORMAL_ATTACK_POST_DELAY || next == State::STATE_SPECIAL_ATTACK_CHARGE ||
        next == State::STATE_SPECIAL_ATTACK_POST_DELAY) {
        parentUnit.SendEvent(definition.pauseMoveEvent);
    }
}

void World3MiniBossBehavior::OnUnitMoveDone() {
    if (CurrentState() == State::STATE_NORMAL_ATTACK) {
        doNormalAttack = true;
    }
}

void World3MiniBossBehavior::FixedUpdate() {
    // The flag is cleared even when no skill is defined, and several moves before one tick give a
    // single cast.
    if (doNormalAttack) {
        if (definition.normalAttack != nullptr) {
            parentUnit.UseSkill(*definition.normalAttack, 0, nullptr, true, -1, UnitElement::NONE);
        }
        doNormalAttack = false;
    }
    const State state = CurrentState();
    if (state == State::STATE_SPECIAL_ATTACK_CHARGE || state == State::STATE_SPECIAL_ATTACK) {
        parentUnit.view->SetUnitStatusValue(parentUnit.GetSpellPower());
    } else {
        parentUnit.view->ResetUnitStatusValue();
    }
}

}  // namespace grix
