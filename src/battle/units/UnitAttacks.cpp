/*
 * Decides when a unit's skills fire, casts them and cleans up when they end. TryAttack applies the
 * checks on state, delay and turn, then Attack walks the skills of one trigger, lets ShouldFire
 * filter them and hands the rest to Fire. Fire builds the properties and casts the skill, or puts
 * it in queuedSkills while activeSkill is still set; AttackDone clears activeSkill and starts the
 * next in the queue. The flags attackedAfterAttackDelay, attackedOnEndTurnBeforeAttacks and
 * canAttackMoreThisTurn carry what has already fired from one trigger to the next. The last
 * methods keep linkedAttacks, the units that attack along with this one.
 */
#include <algorithm>
#include <utility>

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "battle/skills/SkillInstance.h"
#include "battle/units/Unit.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/GrixLogger.h"

namespace grix {

const std::vector<const SkillDefinition*>& Unit::GetSpells() const {
    return Required(type).spells;
}

UnitAbilityStats Unit::GetAbilityStats(UnitAbility ability) const {
    return unitConfig != nullptr ? unitConfig->GetFinalAbilityStats(ability) : UnitAbilityStats();
}

int Unit::GetUnitRankForAbility(UnitAbility ability) const {
    // Any ability other than Spell gets the attack rank.
    return ability == UnitAbility::Spell ? unitSkills.unitRankForSpell : unitSkills.unitRankForAttack;
}

void Unit::OverrideAbilityStats(const std::optional<UnitAbilityStats>& stats) {
    unitSkills.OverrideAllAbilityStats(stats);
}

void Unit::SetActiveSkill(const SkillDefinition* definition, int attackDelay, int rank,
                          const std::optional<UnitAbilityStats>& skillStats, int abilityLevel) {
    // A negative delay leaves the countdown alone. Otherwise the reset value is stored in any
    // case, but the running countdown changes only if the main attack has not fired yet.
    if (attackDelay >= 0) {
        RequireState().resetAttackDelay = attackDelay;
        if (!attackedAfterAttackDelay) {
            SetAttackDelay(attackDelay);
        }
    }
    // A rank of -1 stands for the unit's own rank, which needs a unit state.
    unitSkills.SetSkill(definition, rank == -1 ? RequireState().rank : rank, skillStats, abilityLevel);
}

void Unit::ChargeAttack() {
    // Lifts a negative delay to 0 and keeps a positive one: -1 becomes 0, 3 stays 3.
    SetAttackDelay(std::max(0, GetAttackDelay()));
}

void Unit::SetAttackDelay(int turnsUntilAttack) {
    // A dying unit keeps its last delay, and the view is not told.
    if (IsDying()) {
        return;
    }
    GetUnitStats().attackDelay = turnsUntilAttack;
    view->OnSetNumTurnsUntilAttack(turnsUntilAttack);
}

// The targets are held per trigger and serve one skill. MakeAttackProperties takes them out, so a
// second skill on the same trigger picks its targets without them.
void Unit::SetOverrideTargets(SharedCellList targets, AttackTrigger trigger) {
    overrideTargets.at(ToInt(trigger)) = std::move(targets);
}

// True means that a skill fired or that the unit is still held up by moveDelay; in the second case
// nothing has been cast.
bool Unit::TryAttack(AttackTrigger trigger, int skillStatsPercent, bool forceActivated, bool disableSecondaryEffects) {
    const bool mainAttack = trigger == AttackTrigger::AfterAttackDelay;
    if (!unitState || !unitState->IsChargingAttack() || !canAttackMoreThisTurn) {
        return false;
    }
    // OnDeathByTargetedSkill is let through because WasHitBySkill raises it on a unit that is
    // already dying, and so not Still.
    if (state != State::Still && trigger != AttackTrigger::OnDeathByTargetedSkill) {
        return false;
    }
    // Only the main attack waits for the countdown here. Other triggers go on to Attack, where
    // ShouldFire may still look at the delay.
    if (mainAttack && GetAttackDelay() > 0) {
        return false;
    }
    if (trigger == AttackTrigger::OnEndTurnBeforeAttacks && attackedOnEndTurnBeforeAttacks) {
        return false;
    }
    if (moveDelay > 0) {
        return true;
    }

    if (mainAttack) {
        // The loop runs over a copy, since a linked unit that dies in its attack removes itself
        // from this unit's list through ClearLinkedAttacks. Linked units go through Attack and not
        // TryAttack, so their state and delay are not checked and they do not set off their own
        // links in turn.
        for (Unit* linked : std::vector(linkedAttacks)) {
            if (linked->unitState) {
                linked->Attack(AttackTrigger::AfterAttackDelay);
            }
        }
    }
    return Attack(trigger, {.skillStatsPercent = skillStatsPercent,
                            .forceActivated = forceActivated,
                            .disableSecondaryEffects = disableSecondaryEffects});
}

// Checks neither state nor delay, which lets Die use it for death skills. Callers that need those
// checks must go through TryAttack.
bool Unit::Attack(AttackTrigger trigger, const AttackOptions& options) {
    if (!canAttackMoreThisTurn) {
        return false;
    }
    if (trigger == AttackTrigger::AfterAttackDelay) {
        // Once set here the flag stays set for later calls, so IsForced also holds for other
        // triggers that follow a forced main attack.
        afterAttackDelayAttackForceTriggered |= options.forceActivated;
        // Must come before the skills, because Fire reads strength from the unit's stats when it
        // builds their properties.
        ConsumeLinkedAttacksRoot();
    }

    // A skill can hit as it is cast, and so change this unit's skills or take it out of play.
    const UnitSkills::SkillList skills = GetSkills(trigger);
    bool fired = false;
    // canAttackMoreThisTurn is not read again inside the loop: the first skill may clear it, and
    // the other skills of the same trigger still fire.
    for (const std::shared_ptr<SkillData>& skill : skills) {
        if (unitState && ShouldFire(skill, trigger, options)) {
            Fire(skill, trigger, options);
            fired = true;
        }
    }
    return fired;
}

bool Unit::IsForced(const AttackOptions& options) const {
    return options.forceActivated || afterAttackDelayAttackForceTriggered;
}

bool Unit::ShouldFire(const std::shared_ptr<SkillData>& skill, AttackTrigger trigger,
                      const AttackOptions& options) const {
    if (options.onlyDieAfterUseSkills && !skill->unitDiesAfterUse) {
        return false;
    }

    const SkillDefinition& definition = *skill->definition;
    // The second flag refuses a forced attack only for a unit with wasSetToAttackFormByColorBomb
    // set; the first refuses it for every unit.
    const bool refusesForce =
        definition.dontTriggerOnForcedActivation ||
        (definition.dontTriggerOnForcedActivationUnlessAlreadyWaitingToAttack && wasSetToAttackFormByColorBomb);
    if (refusesForce && IsForced(options)) {
        return false;
    }

    switch (trigger) {
        case AttackTrigger::OnAttackForm:
        case AttackTrigger::OnWallForm:
            // disableAllFormSkills wins over the other option, which still lets through skills
            // with startsTauntOrAura.
            return !options.disableAllFormSkills &&
                   (!options.disableFormSkillsExceptAurasOrTaunts || skill->startsTauntOrAura);
        // A skill that has both of these triggers fires once, before the attacks.
        case AttackTrigger::OnEndTurnBeforeAttacks:
            // With a delay of 2, all skills of this trigger fire. With a delay of 0, only those
            // that also have AfterAttackDelay do, and the case below then leaves them out of the
            // main attack.
            return GetAttackDelay() > 0 || Contains(GetSkills(AttackTrigger::AfterAttackDelay), skill);
        case AttackTrigger::AfterAttackDelay:
            return !Contains(GetSkills(AttackTrigger::OnEndTurnBeforeAttacks), skill);
        default:
            return true;
    }
}

// Not a plain builder: it uses up the override element and the override targets, so call it once
// per skill that is really cast.
SkillProperties Unit::MakeAttackProperties(const SkillData& skill, AttackTrigger trigger,
                                           const AttackOptions& options) {
    // Scaling works on a copy. On the stored stats it would add up from cast to cast: at 50
    // percent, a value of 100 would give 50 and then 25.
    std::optional<UnitAbilityStats> skillStats = skill.skillStats;
    if (skillStats && options.skillStatsPercent != 100) {
        skillStats->ScaleByPercent(options.skillStatsPercent);
    }

    const SecuredUnitStats& stats = GetUnitStats();
    SkillProperties properties(*this, stats.strength, stats.spellPower, stats.critChance, skill.rank, skillStats,
                               skill.abilityLevel, skill.sourceRank, skill.definition->sourceOffset);
    // The element goes to whichever skill is built next, while the targets go only to a skill of
    // the trigger they were set for.
    properties.targetElement = std::exchange(overrideTargetElementForNextSkill, UnitElement::NONE);
    properties.overrideTargets = std::exchange(overrideTargets.at(ToInt(trigger)), nullptr);
    properties.disableSecondaryEffects = options.disableSecondaryEffects;
    return properties;
}

void Unit::Fire(const std::shared_ptr<SkillData>& skill, AttackTrigger trigger, const AttackOptions& options) {
    const bool mainAttack = trigger == AttackTrigger::AfterAttackDelay;
    const bool useMatchSkillAnimation = Required(type).useMatchSkillAnimation;

    SkillProperties properties = MakeAttackProperties(*skill, trigger, options);
    // Behaviours see the properties before they are moved into the skill or the queue; after that,
    // this local must not be read.
    ForEachEnabledBehavior([&](UnitBehavior& behavior) { behavior.PreAttack(properties, mainAttack); });

    if (mainAttack) {
        NotifyBuffs(BuffEvent::StartAttack);
        attackedAfterAttackDelay = true;
        skill->SetIsMainAttack();
    } else if (trigger == AttackTrigger::OnEndTurnBeforeAttacks) {
        attackedOnEndTurnBeforeAttacks = true;
    }
    // The flag can only be cleared here. After a main attack it survives if the unit has skills
    // for OnAfterAttackDeath, which Attack would otherwise refuse when AttackDone calls Die.
    // OnEndTurn clears it, and the remaining triggers leave it as it is.
    canAttackMoreThisTurn &= mainAttack ? HasOnAfterAttackDeathSkills() : trigger != AttackTrigger::OnEndTurn;

    const bool inAttackPhase =
        mainAttack || trigger == AttackTrigger::OnEndTurn || trigger == AttackTrigger::OnEndTurnBeforeAttacks;
    // dontTriggerAnimation overrules everything else. Without it, a skill outside the attack phase
    // is shown only for a forced attack or a type that uses the match animation.
    const bool notifyView =
        !skill->definition->dontTriggerAnimation && (inAttackPhase || useMatchSkillAnimation || IsForced(options));
    // A dying unit will not be there to work off its queue.
    const bool queued = trigger != AttackTrigger::OnDeath && trigger != AttackTrigger::OnAfterAttackDeath;
    UseSkillInternal(skill, std::move(properties), queued, notifyView);

    // activeSkill need not be the skill just fired: it is still the earlier one if this one was
    // queued, and can be null if the cast removed the unit.
    ForEachEnabledBehavior([&](UnitBehavior& behavior) { behavior.OnAttack(activeSkill, trigger); });
}

void Unit::AttackIfCharging(bool growToRemoveDelay, bool onlyDieAfterUseSkills, bool disableSecondaryEffects) {
    if (!IsChargingAttack() || state == State::Attacking) {
        return;
    }

    // Counts down in single steps so that growth happens once per turn skipped: a delay of 3 grows
    // the unit three times.
    while (GetAttackDelay() > 0) {
        if (growToRemoveDelay) {
            GrowUnit();
        }
        SetAttackDelay(GetAttackDelay() - 1);
    }
    // Goes past TryAttack, so a unit that is moving or sorting attacks too, and linked units are
    // not set off from here.
    Attack(AttackTrigger::AfterAttackDelay, {.onlyDieAfterUseSkills = onlyDieAfterUseSkills,
                                             .forceActivated = true,
                                             .disableSecondaryEffects = disableSecondaryEffects});
}

void Unit::Kamikaze() {
    if (!unitState || GetSkills(AttackTrigger::Kamikaze).empty()) {
        return;
    }

    ClearBuffs();
    // The skill is created directly, without UseSkill and its call to the view. Strength is raised
    // to at least 1, so a unit at 0 still casts with 1.
    activeSkill = &board.skillHelper.CreateSkill(GetSkills(AttackTrigger::Kamikaze).front(),
                                                 SkillProperties(*this, std::max(GetStrength(), 1), 1, 0));
    canAttackMoreThisTurn = false;
    // Attacking together with activeSkill is what lets UpdateStateTimers notice the end of the
    // skill and call AttackDone.
    SetState(State::Attacking);
    Hide();
}

// Casts any definition, whether or not the unit owns it, in a fresh SkillData without ability
// stats. It does not queue: a skill still running is replaced as activeSkill.
Skill& Unit::UseSkill(const SkillDefinition& definition, int skillRank, SharedCellList targets, bool notifyView,
                      int attackLocator, UnitElement targetElement) {
    const SecuredUnitStats& stats = GetUnitStats();
    SkillProperties properties(*this, stats.strength, stats.spellPower, stats.critChance, skillRank, std::nullopt, 0,
                               -1, definition.sourceOffset);
    properties.overrideTargets = std::move(targets);
    properties.overrideAttackLocator = attackLocator;
    properties.targetElement = targetElement;

    return UseSkill(std::make_shared<SkillData>(&definition, skillRank), std::move(properties), notifyView, true);
}

Skill& Unit::UseSkill(std::shared_ptr<SkillData> skillData, SkillProperties skillProperties, bool notifyView,
                      bool notifyBehaviorsOnDone) {
    GrixLogger::AddBreadcrumb(LogTopic::InGame, "UseSkill({}, {})", config != nullptr ? config->id : "", skillData->id);
    // A dying unit must stay in Dying, as UpdateStateTimers removes it from the board only in that
    // state.
    if (!IsDying()) {
        SetState(State::Attacking);
    }
    notifyBehaviorsOnNextSkillDone = notifyBehaviorsOnDone;

    const int casterId = id;
    Skill& skill = board.skillHelper.CreateSkill(std::move(skillData), std::move(skillProperties));
    // A skill that removed its own caster as it was cast must not stick to the next piece in this object.
    if (!unitState || id != casterId) {
        return skill;
    }

    activeSkill = &skill;
    // A skill without targets is not shown, but it still becomes activeSkill and has to finish.
    if (notifyView && skill.HasTargets()) {
        view->OnStartSkill(skill);
    }
    return skill;
}

// Returns null when the skill was queued. Death skills pass queued as false and start even while
// another skill is active.
Skill* Unit::UseSkillInternal(std::shared_ptr<SkillData> skillData, SkillProperties skillProperties, bool queued,
                              bool notifyView) {
    if (queued && activeSkill != nullptr) {
        queuedSkills.push_back({std::move(skillProperties), std::move(skillData)});
        return nullptr;
    }
    return &UseSkill(std::move(skillData), std::move(skillProperties), notifyView, true);
}

void Unit::AttackDone(Skill& skill) {
    if (skill.data->unitDiesAfterUse) {
        Die(true);
    } else {
        // A jump that the skill cut short goes on to its cell.
        SetState(offset != Fix64Vector2::zero ? State::Moving : State::Still);
    }

    // Cleared before the behaviours run, so that a skill one of them casts is not queued behind
    // the finished one.
    activeSkill = nullptr;
    if (notifyBehaviorsOnNextSkillDone) {
        ForEachEnabledBehavior([&](UnitBehavior& behavior) { behavior.OnAttackDone(skill); });
    }
    notifyBehaviorsOnNextSkillDone = true;

    // Starts one skill per call, oldest first; its own AttackDone starts the next. The entry is
    // taken out before the cast, since the cast may itself change the queue.
    if (!queuedSkills.empty()) {
        QueuedSkill next = std::move(queuedSkills.front());
        queuedSkills.erase(queuedSkills.begin());
        UseSkill(std::move(next.skillData), std::move(next.skillProperties), true, true);
    }
}

void Unit::StopActiveSkill(bool skillDone) {
    if (activeSkill != nullptr) {
        activeSkill->Stop(skillDone);
    }
}

void Unit::OnSkillHit(Skill& skill, const CellList& targets, Board& targetBoard, bool wasLastHit) {
    if (skill.data->IsMainSkill()) {
        ForEachBuff([&](IBuff& buff) { buff.OnParentUnitSkillHit(skill, targets, targetBoard, wasLastHit); });
    }
}

void Unit::OnSkillTouch(Skill& skill, const CellList& targets, Board& targetBoard) {
    if (skill.data->IsMainSkill()) {
        ForEachBuff([&](IBuff& buff) { buff.OnParentUnitSkillTouch(skill, targets, targetBoard); });
    }
}

void Unit::WasHitBySkill(SkillInstance& skillInstance) {
    ForEachBehavior([&](UnitBehavior& behavior) { behavior.WasHitBySkill(skillInstance); });
    if (IsDying() && skillInstance.MovesAsTargetedProjectile()) {
        TryAttack(AttackTrigger::OnDeathByTargetedSkill);
    }
}

void Unit::AddLinkedUnit(Unit& unit) {
    // Linking the same unit twice has no effect. The link is stored on this side only, so a mutual
    // link takes a call on each unit.
    if (IsMerging() || unit.IsMerging() || unit.state == State::Attacking || Contains(linkedAttacks, &unit)) {
        return;
    }
    linkedAttacks.push_back(&unit);
    view->OnAttackLinked();
}

void Unit::RemoveLinkedUnit(Unit& unit) {
    if (std::erase(linkedAttacks, &unit) > 0 && unitState) {
        view->OnSetStrength(GetStrength());
    }
}

// Tells just the units in this list to drop their link back. Each call edits the other unit's
// list, so this loop stays valid.
void Unit::ClearLinkedAttacks() {
    for (Unit* linked : linkedAttacks) {
        linked->RemoveLinkedUnit(*this);
    }
    linkedAttacks.clear();
}

void Unit::VerifyLinkedAttacks() {
    std::erase_if(linkedAttacks, [this](const Unit* linked) {
        // A link lasts only while both units count down together: with this unit at 2 and the
        // linked one at 1, it goes.
        return !linked->unitState || linked->GetAttackDelay() != GetAttackDelay();
    });
}

int Unit::GetAttackStrengthBonus() const {
    // The bonus does not grow with the number of links: a linkedBonus of 5 gives 5 for one linked
    // unit and for three.
    return unitState && !linkedAttacks.empty() ? unitState->stats.linkedBonus : 0;
}

void Unit::ConsumeLinkedAttacks() {
    if (unitState) {
        // Strength is set before the list is emptied, because GetAttackStrengthBonus returns 0
        // without links. Unlike ClearLinkedAttacks, this leaves the other units' links in place.
        SetStrength(GetAttackStrength());
    }
    linkedAttacks.clear();
}

}  // namespace grix
