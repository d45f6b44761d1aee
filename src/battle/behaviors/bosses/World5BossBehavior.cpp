/*
 * Drives the boss by picking an action from the loop of its current variant and phase and turning
 * it into a skill, a mask and a status display. SetSkill does that work, and NextAction moves the
 * loop on when the start delay ends, a phase begins, a hand is broken or an attack is done.
 * Strength serves as the hit points of a raised hand: Damage takes from it and SetSkill refills
 * it. The absorb action works through absorbElement, which is picked when the action is set, read
 * in FixedUpdate to mark matching units, and cleared once the absorb attack is done.
 */
#include "battle/behaviors/bosses/World5BossBehavior.h"

#include <algorithm>
#include <stdexcept>

#include "base/Archive.h"
#include "battle/behaviors/bosses/BossUtil.h"
#include "battle/board/Board.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "battle/skills/SkillProperties.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"
#include "content/units/UnitStats.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace World5Boss {

void BossAction::Describe(Archive& archive) {
    GRIX_FIELDS(archive, skillType, attackDelay);
}

void PhaseConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, enraged, startAtHealthPercent, startAfterTurns, loopingActions);
}

void VariantConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, startDelay, phases);
}

}  // namespace World5Boss

namespace {

constexpr const char* kEnableBaselineDamage = "EnableBaselineDamage";
constexpr const char* kDisableBaselineDamage = "DisableBaselineDamage";

}  // namespace

void World5BossBehaviorDefinition::Describe(Archive& archive) {
    UnitBehaviorDefinition::Describe(archive);
    GRIX_FIELDS(archive, absorbUnitsSkill, eyeBeamSkill, spawnPoisonSlingersSkill, fireHandSkill, iceHandSkill,
                fireHandRetaliateSkill, iceHandRetaliateSkill, absorbDummyBuff, variants);
}

World5BossBehavior::World5BossBehavior(Definition populated, Unit& unit, GameEvents& gameEvents)
    : DefinedBehavior(std::move(populated), unit), battleConfig(unit.board.battleConfig) {
    // Kept for the whole battle: the behaviour outlives its unit until the battle ends.
    gameEvents.onBoardHpZero.Subscribe(this, &World5BossBehavior::OnBoardHpZero);
}

// A variant beyond the list falls back to the last one: with two variants, variant 5 gives min(5,
// 1) = 1. An empty list gives index -1, which the cast turns into a huge number, so at() throws.
const World5Boss::VariantConfig& World5BossBehavior::CurrentVariant() const {
    const auto& variants = definition.variants;
    return variants.at(static_cast<size_t>(std::min(variant, static_cast<int>(variants.size()) - 1)));
}

const World5Boss::PhaseConfig& World5BossBehavior::currentPhase() const {
    return CurrentVariant().phases.at(static_cast<size_t>(phase));
}

// The index is -1 until the first NextAction, so during a start delay callers get null and must
// check for it.
const World5Boss::BossAction* World5BossBehavior::CurrentAction() const {
    if (actionIndex < 0) {
        return nullptr;
    }
    return &currentPhase().loopingActions.at(static_cast<size_t>(actionIndex));
}

// While this holds, strength is the hand's remaining hit points, which is why Damage, FixedUpdate
// and SetNewStats all ask it.
bool World5BossBehavior::IsHandAction() const {
    const World5Boss::BossAction* action = CurrentAction();
    return action != nullptr &&
           (action->skillType == Skills::FIRE_HAND_ATTACK || action->skillType == Skills::ICE_HAND_ATTACK);
}

void World5BossBehavior::OnUnitInit() {
    // The variant has to be read first, since both the delay and the loop below come from it.
    SetFromInstanceDataIfAvailable(parentUnit.instanceData.GetInts(), "variant", variant);
    actionIndex = -1;
    if (CurrentVariant().startDelay < 1) {
        NextAction();
    } else {
        SetSkill(Skills::NONE, 0);
    }
}

void World5BossBehavior::StepEndTurn() {
    ++turnCounter;
    const int startDelay = CurrentVariant().startDelay;
    // The test for equality makes this fire once: with a delay of 2, the first action is set at
    // the end of the second turn and later turns pass by.
    if (startDelay >= 1 && turnCounter == startDelay) {
        NextAction();
    }
}

void World5BossBehavior::StepStartTurn() {
    const auto& phases = CurrentVariant().phases;
    const int maxHp = parentUnit.board.GetMaxHp();
    // Integer division rounds down, so 305 of 600 hit points count as 50 percent and already meet
    // a threshold of 50. A maximum of zero counts as 0 percent rather than dividing by zero.
    const int healthPercent = maxHp == 0 ? 0 : parentUnit.board.GetHp() * 100 / maxHp;
    // Searching from the last phase down to the one after the current lets the latest phase that
    // qualifies win. A heavy hit can therefore jump from phase 0 to phase 2 without entering phase
    // 1, and a healed board never brings an earlier phase back.
    for (int index = static_cast<int>(phases.size()) - 1; index > phase; --index) {
        const World5Boss::PhaseConfig& candidate = phases[static_cast<size_t>(index)];
        const bool byHealth = candidate.startAtHealthPercent > 0 && candidate.startAtHealthPercent >= healthPercent;
        const bool byTurns = candidate.startAfterTurns > 0 && turnCounter >= candidate.startAfterTurns;
        if (byHealth || byTurns) {
            SwitchToPhase(index);
            return;
        }
    }
}

void World5BossBehavior::SwitchToPhase(int index) {
    phase = index;
    // NextAction increments before it reads, so -1 makes the new phase start at its first action,
    // whatever the old loop had reached.
    actionIndex = -1;
    if (currentPhase().enraged) {
        parentUnit.view->SetBool("Enraged", true);
    }
    NextAction();
}

void World5BossBehavior::NextAction() {
    const auto& actions = currentPhase().loopingActions;
    // A loop of three runs 0, 1, 2, 0. With a single action the index returns to 0 and the same
    // skill is set afresh, which also refills strength. An empty loop makes CurrentAction throw.
    ++actionIndex;
    if (actionIndex >= static_cast<int>(actions.size())) {
        actionIndex = 0;
    }
    const World5Boss::BossAction& action = *CurrentAction();
    SetSkill(action.skillType, action.attackDelay);
}

void World5BossBehavior::SetSkill(Skills skill, int delay) {
    GrixLogger::LogDebug("SetSkill {}", EnumName(skill));
    UnitState& state = parentUnit.RequireState();
    // Hits on a hand lower the strength, so it goes back to its starting value before the next
    // action; otherwise a second hand would be raised already worn down or broken.
    state.stats.strength = state.startStats.strength;
    state.stats.spellPower = state.startStats.spellPower;

    IUnitListener& view = *parentUnit.view;
    // The three flags are written together, and each call below turns on exactly one, so the mask
    // of the previous action can't linger.
    const auto masks = [&](bool none, bool blue, bool yellow) {
        view.SetBool("NoMask", none);
        view.SetBool("BlueMask", blue);
        view.SetBool("YellowMask", yellow);
    };
    switch (skill) {
        case Skills::NONE:
            parentUnit.SendEvent(kEnableBaselineDamage);
            masks(true, false, false);
            BossUtil::SetSkill(parentUnit, nullptr, delay);
            break;
        case Skills::ABSORB_AND_EYE_BEAM:
            parentUnit.SendEvent(kEnableBaselineDamage);
            ChooseElementToAbsorb();
            masks(true, false, false);
            view.ResetUnitStatusValue();
            view.SetUnitStatusMode(UnitStatusDisplayMode::SpellPower);
            // Just the first half of the attack is set here; OnAttackDone queues the eye beam when
            // the absorb skill has finished.
            BossUtil::SetSkill(parentUnit, definition.absorbUnitsSkill, delay);
            break;
        case Skills::FIRE_HAND_ATTACK:
            parentUnit.SendEvent(kDisableBaselineDamage);
            masks(false, false, true);
            view.SetUnitStatusMode(UnitStatusDisplayMode::Strength);
            BossUtil::SetSkill(parentUnit, definition.fireHandSkill, delay);
            break;
        case Skills::ICE_HAND_ATTACK:
            parentUnit.SendEvent(kDisableBaselineDamage);
            masks(false, true, false);
            view.SetUnitStatusMode(UnitStatusDisplayMode::Strength);
            BossUtil::SetSkill(parentUnit, definition.iceHandSkill, delay);
            break;
        default:
            throw std::out_of_range("skill");
    }
}

void World5BossBehavior::ChooseElementToAbsorb() {
    // An element already picked is kept until the absorb attack is done, so setting the action
    // again, for example on a phase change, doesn't switch to another element after units were
    // marked.
    if (absorbElement != UnitElement::NONE) {
        return;
    }
    const auto& types = battleConfig.playerUnitTypes;
    const int index = parentUnit.GetGameRandom().Next(0, static_cast<int>(types.size()));
    // Covers an empty line-up, which has no valid index, and an empty slot. In both cases the
    // element stays NONE, no override is set and FixedUpdate marks nothing.
    if (index >= static_cast<int>(types.size()) || types[static_cast<size_t>(index)] == nullptr) {
        return;
    }
    absorbElement = types[static_cast<size_t>(index)]->element;
    parentUnit.SetOverrideTargetElementForNextSkill(absorbElement);
}

void World5BossBehavior::FixedUpdate() {
    const World5Boss::BossAction* action = CurrentAction();
    if (IsHandAction()) {
        parentUnit.view->SetUnitStatusValue(parentUnit.GetStrength());
    } else if (action != nullptr && action->skillType == Skills::ABSORB_AND_EYE_BEAM) {
        parentUnit.view->SetUnitStatusValue(parentUnit.GetSpellPower());
    }

    if (absorbElement == UnitElement::NONE || definition.absorbDummyBuff == nullptr) {
        return;
    }
    // This runs on every update while an element is picked, so units that turn up later are marked
    // too. The Weakspot tag is what stops a unit from getting the buff again on the next update.
    for (Unit* unit : parentUnit.otherBoard.unitGrid.GetAllUnitsSnapshot()) {
        if (!unit->unitState || unit->GetElement() != absorbElement || unit->unitState->form != UnitForm::Base ||
            unit->HasTag(UnitTags::Weakspot)) {
            continue;
        }
        unit->AddTag(UnitTags::Weakspot);
        const SkillProperties properties(parentUnit, 1, 0, 0, 0, std::nullopt, 0, -1);
        parentUnit.board.skillHelper.CreateBuff(*definition.absorbDummyBuff, *unit, properties);
    }
}

// An empty result means the boss took nothing itself and damageProperties is unchanged. That is
// the case when it is dead, has no action yet or has no hand raised, though without a hand the hit
// animation still plays.
std::optional<AttackResult> World5BossBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    if (dead || CurrentAction() == nullptr) {
        return std::nullopt;
    }
    const int column = damageProperties.pointOfImpact.x;
    // Columns 0 and 1 play the left animation, 2 to 4 the middle one and 5 upwards the right one.
    parentUnit.view->TriggerAnimation(column <= 1 ? "HitLeft" : column <= 4 ? "HitMiddle" : "HitRight");
    if (!IsHandAction()) {
        return std::nullopt;
    }

    AttackResult result(damageProperties, &parentUnit.RequireState(), parentUnit.board.GetGameRandom());
    // The hand absorbs no more than the strength it has left. If the result is 14 against a
    // strength of 10, 10 is taken, the result reports 10, and damageProperties.damage drops by 10
    // with the rest left in it.
    const int taken = std::min(result.damage, parentUnit.GetStrength());
    damageProperties.damage -= taken;
    result.damage = taken;
    parentUnit.SetStrength(parentUnit.GetStrength() - taken);

    if (parentUnit.GetStrength() <= 0) {
        // NextAction refills the strength, so the check for a broken hand has to come before it.
        // The stun follows once the new action is set.
        NextAction();
        parentUnit.Stun(1, true);
    } else {
        // CurrentAction can't be null here: IsHandAction held above, and this branch hasn't moved
        // the loop.
        const bool ice = CurrentAction()->skillType == Skills::ICE_HAND_ATTACK;
        const SkillDefinition* retaliate = ice ? definition.iceHandRetaliateSkill : definition.fireHandRetaliateSkill;
        if (retaliate != nullptr) {
            BossUtil::UseSkillQueued(parentUnit, *retaliate, 0, {});
        }
    }
    return result;
}

void World5BossBehavior::OnAttack(Skill* skill, AttackTrigger /*trigger*/) {
    const SkillDefinition* used = skill != nullptr ? skill->data->definition : nullptr;
    // Retaliations don't play the attack animation. The null test comes first so that a skill
    // without a definition isn't taken for a retaliation that was left unset.
    if (used == nullptr || (used != definition.fireHandRetaliateSkill && used != definition.iceHandRetaliateSkill)) {
        parentUnit.view->TriggerAnimation("Attack");
    }
}

void World5BossBehavior::OnAttackDone(Skill& skill) {
    const SkillDefinition* done = skill.data->definition;
    if (done != nullptr && done == definition.absorbUnitsSkill) {
        // Stops FixedUpdate from marking further units and lets the next absorb action pick a new
        // element. The loop doesn't move yet: the eye beam's own completion reaches the last
        // branch and advances it.
        absorbElement = UnitElement::NONE;
        if (definition.eyeBeamSkill != nullptr) {
            BossUtil::UseSkillQueued(parentUnit, *definition.eyeBeamSkill, 0, {});
        }
    } else if (done != nullptr &&
               (done == definition.fireHandRetaliateSkill || done == definition.iceHandRetaliateSkill)) {
        // The hand is still raised after a counter-attack, so the loop must stay where it is;
        // advancing would drop the hand before its main attack.
        return;
    } else {
        NextAction();
    }
}

void World5BossBehavior::OnBoardHpZero(Board& board) {
    // The event carries the board concerned, so it is compared by address with the boss's own. The
    // flag keeps the death animation from being triggered twice and makes Damage ignore later
    // hits.
    if (!dead && &board == &parentUnit.board) {
        dead = true;
        parentUnit.view->TriggerAnimation("Die");
    }
}

void World5BossBehavior::SetNewStats(const UnitStats& newStats) {
    BossUtil::ApplyNewStats(parentUnit, newStats, IsHandAction());
}

}  // namespace grix
