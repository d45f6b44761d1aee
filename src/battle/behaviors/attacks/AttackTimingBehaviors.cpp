/*
 * Drives how and when certain units attack, using small counters that turn steps, attack callbacks
 * and game events move forward. The behaviours share no state with one another: each reads its
 * settings from its own definition and acts through its parent unit, mostly by setting the attack
 * delay or active skill, sending unit events or creating skills. The greenman part is the largest:
 * event handlers queue enemy units, and the queue is shot at when the enemy board settles or the
 * unit's turn starts. The others count down to an event, swap between skills, or do their work
 * once, in the constructor or at the first end of turn.
 */
#include <algorithm>

#include "battle/behaviors/attacks/AlternateAttackBehavior.h"
#include "battle/behaviors/attacks/AttackDelayBehavior.h"
#include "battle/behaviors/attacks/BeaverWarriorSL2Behavior.h"
#include "battle/behaviors/attacks/BehindBaselineBehavior.h"
#include "battle/behaviors/attacks/CrusadeBossBehavior.h"
#include "battle/behaviors/attacks/GreenmanBehavior.h"
#include "battle/behaviors/attacks/HealerBehavior.h"
#include "battle/board/Board.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/flow/GameEvents.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"
#include "core/collections/CollectionExtensions.h"

namespace grix {

namespace {

// Compares ids, not pointers, since a running skill carries its own data object. A null on either
// side gives false, so an attack left unset in a definition never matches.
bool IsSkill(const Skill* skill, const SkillDefinition* definition) {
    return skill != nullptr && definition != nullptr && skill->data->id == definition->id;
}

}  // namespace

// Subscribes to three events with this object's address, so Destroy has to undo the same three
// pairs before the object goes away. The size of the stock is read once here; a later change to
// the spell's evolve stat does not reach maxNofSprouts.
GreenmanBehavior::GreenmanBehavior(Definition populated, Unit& unit, GameEvents& gameEvents)
    : DefinedBehavior(std::move(populated), unit),
      maxNofSprouts(unit.GetAbilityStats(UnitAbility::Spell).evolve),
      gameEvents(gameEvents),
      enemyBoard(unit.otherBoard) {
    gameEvents.onUnitSpawnedAndInitialized.Subscribe(this, &GreenmanBehavior::OnUnitSpawned);
    gameEvents.onUnitChangeForm.Subscribe(this, &GreenmanBehavior::OnUnitChangeForm);
    gameEvents.onStable.Subscribe(this, &GreenmanBehavior::OnBoardStable);
}

void GreenmanBehavior::Destroy() {
    gameEvents.onUnitSpawnedAndInitialized.Unsubscribe(this, &GreenmanBehavior::OnUnitSpawned);
    gameEvents.onUnitChangeForm.Unsubscribe(this, &GreenmanBehavior::OnUnitChangeForm);
    gameEvents.onStable.Unsubscribe(this, &GreenmanBehavior::OnBoardStable);
}

bool GreenmanBehavior::IsTargetable(const Unit& unit) {
    return unit.IsMatched() && !unit.IsEthereal();
}

// Used for both sides: these forms refill the parent's own stock in OnSetForm, and they make an
// enemy unit a target in OnUnitChangeForm.
bool GreenmanBehavior::IsValidForm(UnitForm form) {
    return form == UnitForm::Column || form == UnitForm::TorL || form == UnitForm::Large2x2;
}

std::vector<Unit*> GreenmanBehavior::GetTaunters() const {
    std::vector<Unit*> taunters = enemyBoard.unitGrid.GetAllUnitsSnapshot();
    std::erase_if(taunters, [](const Unit* unit) { return !unit->IsTaunting(); });
    return taunters;
}

// Refills the stock at once but only flags the effects, because the view may not have a scene node
// yet. FixedUpdate shows them on the first tick that finds one.
void GreenmanBehavior::OnSetForm(UnitForm form, const UnitState* /*oldState*/, UnitState& /*newState*/) {
    if (IsValidForm(form)) {
        currentNofSprouts = maxNofSprouts;
        resetSproutViews = true;
    }
}

// Only queues the unit. Firing waits for OnBoardStable or StepStartTurn, so that all units that
// appeared together can be weighed against the sprouts left.
void GreenmanBehavior::OnUnitSpawned(Unit& unit) {
    if (parentUnit.IsChargingAttack() && unit.GetSide() != parentUnit.GetSide() && !unit.IsWall() &&
        IsTargetable(unit)) {
        spawnedUnits.push_back(&unit);
    }
}

// Unlike a spawn, an enemy that takes an attack form is answered at once with one sprout, without
// passing through the queue. If any enemy taunts, a random taunter is shot in its place.
void GreenmanBehavior::OnUnitChangeForm(Unit& unit, UnitForm toForm) {
    if (!IsValidForm(toForm) || !parentUnit.IsChargingAttack() || unit.GetSide() == parentUnit.GetSide() ||
        !IsTargetable(unit)) {
        return;
    }

    const std::vector<Unit*> taunters = GetTaunters();
    Unit* target = &unit;
    if (!taunters.empty()) {
        target = taunters[static_cast<size_t>(parentUnit.GetGameRandom().Next(static_cast<int>(taunters.size())))];
    }
    FireSprout(target, nullptr);
}

// The event comes for either board, hence the check for the enemy's. The queue is cleared even
// when the sprouts ran out first, so units that got none are not shot at after a later refill.
void GreenmanBehavior::OnBoardStable(Board& board) {
    if (&board == &enemyBoard && parentUnit.IsChargingAttack()) {
        FireSproutsOnSpawnedUnits();
        spawnedUnits.clear();
    }
}

// The order counts: queued units get their aimed sprouts first, then the rest of the stock goes
// out untargeted, and only then is it refilled. A refill placed earlier would be fired off in the
// same step. With a delay of 0 there is no refill here.
void GreenmanBehavior::StepStartTurn() {
    if (!parentUnit.IsChargingAttack()) {
        return;
    }

    FireSproutsOnSpawnedUnits();
    if (definition.fireRemainingOnStartTurn) {
        // One list is handed to every sprout of this volley, so each skill can see the cells that
        // the earlier ones recorded.
        const SharedCellList previouslyTargeted = ShareCells();
        // The loop runs on a copy of the count because FireSprout lowers currentNofSprouts itself.
        for (int sprouts = currentNofSprouts; sprouts > 0; --sprouts) {
            FireSprout(nullptr, previouslyTargeted);
        }
    }
    if (parentUnit.GetAttackDelay() > 0) {
        currentNofSprouts = maxNofSprouts;
        ShowSproutEffects();
    }
}

void GreenmanBehavior::FixedUpdate() {
    if (resetSproutViews && parentUnit.view->GetSceneNode() != nullptr) {
        ShowSproutEffects();
        resetSproutViews = false;
    }
}

void GreenmanBehavior::ShowSproutEffects() {
    if (!definition.sprout1Effect.empty()) {
        parentUnit.view->TriggerEffect(definition.sprout1Effect, EffectType::Stoppable);
    }
    if (currentNofSprouts > 1 && !definition.sprout2Effect.empty()) {
        parentUnit.view->TriggerEffect(definition.sprout2Effect, EffectType::Stoppable);
    }
}

// Spends sprouts on the queue until either runs out. Each pass of the main loop removes one queued
// unit even if FireSprout returns early, as it does for a dying parent, so the loop always ends.
void GreenmanBehavior::FireSproutsOnSpawnedUnits() {
    const bool anyCharging = std::ranges::any_of(spawnedUnits, &Unit::IsChargingAttack);
    std::vector<Unit*> taunters = GetTaunters();

    // When at least one queued unit is charging, idle units make way for charging ones, but only
    // while the queue is longer than the stock. With 2 sprouts and the queue idle A, charging B,
    // idle C, A is dropped at size 3; the size is then 2, so B and C both stay.
    if (anyCharging) {
        for (size_t i = 0; i < spawnedUnits.size();) {
            const Unit& unit = *spawnedUnits[i];
            // Worked out anew on each pass since the erasures shrink the queue. The clamp to 0
            // keeps a negative count from turning into a huge size_t.
            const bool tooMany = spawnedUnits.size() > static_cast<size_t>(std::max(currentNofSprouts, 0));
            if (unit.IsEthereal() || (tooMany && !unit.IsChargingAttack())) {
                spawnedUnits.erase(spawnedUnits.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }

    IRandomIntGenerator& random = parentUnit.GetGameRandom();
    while (!spawnedUnits.empty() && currentNofSprouts > 0) {
        if (taunters.empty()) {
            const auto index = static_cast<size_t>(random.Next(static_cast<int>(spawnedUnits.size())));
            FireSprout(spawnedUnits[index], nullptr);
            spawnedUnits.erase(spawnedUnits.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }

        // A taunter draws a sprout meant for the queue and then leaves the local list, so it takes
        // one at most per call. With A and B queued, one taunter T outside the queue and 3
        // sprouts, T is shot and A or B is dropped at random; the next pass shoots the other, and
        // 1 sprout is left.
        const auto tauntIndex = static_cast<size_t>(random.Next(static_cast<int>(taunters.size())));
        Unit* taunter = taunters[tauntIndex];
        FireSprout(taunter, nullptr);
        if (const auto found = std::ranges::find(spawnedUnits, taunter); found != spawnedUnits.end()) {
            spawnedUnits.erase(found);
        } else {
            const auto index = static_cast<size_t>(random.Next(static_cast<int>(spawnedUnits.size())));
            spawnedUnits.erase(spawnedUnits.begin() + static_cast<std::ptrdiff_t>(index));
        }
        taunters.erase(taunters.begin() + static_cast<std::ptrdiff_t>(tauntIndex));
    }
}

// Uses up one sprout, and does nothing when the stock is empty or the parent is dying or dead. The
// stock falls even if no sprout skill is set. A target is passed on as the cell it stands on now,
// not as a unit.
void GreenmanBehavior::FireSprout(Unit* target, SharedCellList previouslyTargeted) {
    if (currentNofSprouts < 1 || parentUnit.IsDying() || parentUnit.IsDead()) {
        return;
    }

    if (definition.sproutSkillV2 != nullptr) {
        SharedCellList targets = target != nullptr ? ShareCells({target->GetPosition()}) : nullptr;
        Skill& skill =
            CreateSkill(*definition.sproutSkillV2, parentUnit, parentUnit.RequireState().rank, std::move(targets),
                        parentUnit.GetAbilityStats(UnitAbility::Spell), std::move(previouslyTargeted));
        parentUnit.view->OnStartSkill(skill);
    }

    // Looks at the count before it is lowered: going from 2 to 1 kills the second effect, going
    // from 1 to 0 kills the first.
    if (currentNofSprouts > 1 && !definition.sprout2Effect.empty()) {
        parentUnit.view->KillEffect(definition.sprout2Effect);
    } else if (currentNofSprouts == 1 && !definition.sprout1Effect.empty()) {
        parentUnit.view->KillEffect(definition.sprout1Effect);
    }
    --currentNofSprouts;
}

// Passes rank and ability stats to both the properties and the skill data, so the two have to be
// kept in step. A null targets list is handed on as it is, while a null previouslyTargeted is
// replaced by a list of the skill's own.
Skill& GreenmanBehavior::CreateSkill(const SkillDefinition& skillDefinition, Unit& source, int skillRank,
                                     SharedCellList targets, const std::optional<UnitAbilityStats>& skillStats,
                                     SharedCellList previouslyTargeted) {
    const SecuredUnitStats& stats = source.GetUnitStats();
    SkillProperties properties(source, stats.strength, stats.spellPower, stats.critChance, skillRank, skillStats, 0,
                               -1);
    properties.overrideTargets = std::move(targets);
    auto skillData = std::make_shared<SkillData>(&skillDefinition, skillRank, skillStats, 0, -1);
    return source.board.skillHelper.CreateSkill(std::move(skillData), std::move(properties),
                                                previouslyTargeted != nullptr ? previouslyTargeted : ShareCells());
}

AttackDelayBehavior::AttackDelayBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit), currentAttackDelay(definition.attackDelay) {
    unit.SetAttackDelay(currentAttackDelay);
}

// Counts down through 0 before starting again, so a full round lasts attackDelay + 1 steps. With
// attackDelay 2 the values run 2, 1, 0, 2; with 0 the value stays at 0 and the event goes out
// every turn.
void AttackDelayBehavior::Step() {
    if (--currentAttackDelay < 0) {
        currentAttackDelay = definition.attackDelay;
    }
    parentUnit.SetAttackDelay(currentAttackDelay);
}

// Sends the event in the turn that begins with the countdown at 0; StepEndTurn then wraps it. With
// attackDelay 2 that is the third turn counted, and every third one after it.
void AttackDelayBehavior::StepStartTurn() {
    if (!definition.postStepEndTurn && currentAttackDelay == 0) {
        parentUnit.SendEvent(definition.onAttackEvent);
    }
}

void AttackDelayBehavior::StepEndTurn() {
    if (!definition.postStepEndTurn) {
        Step();
    }
}

void AttackDelayBehavior::PostStepEndTurn() {
    if (!definition.postStepEndTurn) {
        return;
    }
    // The event has to go out before Step, which would turn the 0 back into the full delay.
    if (currentAttackDelay == 0) {
        parentUnit.SendEvent(definition.onAttackEvent);
    }
    Step();
}

AlternateAttackBehavior::AlternateAttackBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit) {
    // A length below 1 would satisfy the test in HandleTurns with a counter of 0, so the attack
    // would switch even at the end of a turn that was not counted, such as a stunned one.
    definition.normalAttackTurns = std::max(definition.normalAttackTurns, 1);
    definition.specialAttackTurns = std::max(definition.specialAttackTurns, 1);
    SetAttack(State::STATE_NORMAL_ATTACK, definition.normalAttack, definition.normalAttackDelay,
              definition.normalAttackUseAbilityStatus);
}

void AlternateAttackBehavior::SetAttack(State state, const SkillDefinition* skill, int delay, bool useAbilityStatus) {
    currentState = state;
    parentUnit.SetActiveSkill(skill, delay, -1, std::nullopt, 0);
    parentUnit.view->SetAbilityStatusActive(useAbilityStatus);
}

// The turn in which the unit spawned does not count. With normalAttackTurns 2 and
// specialAttackTurns 1, the second counted end brings in the alternative attack and the next one
// brings back the normal attack.
void AlternateAttackBehavior::StepEndTurn() {
    if (parentUnit.SpawnedThisTurn()) {
        return;
    }
    if (!parentUnit.IsStunned() || definition.countTurnsIfStunned) {
        ++turnCounter;
    }
    HandleTurns();
}

void AlternateAttackBehavior::HandleTurns() {
    if (currentState == State::STATE_NORMAL_ATTACK && turnCounter >= definition.normalAttackTurns) {
        SetAttack(State::STATE_ALTERNATIVE_ATTACK, definition.alternativeAttack, definition.alternativeAttackDelay,
                  definition.alternativeAttackUseAbilityStatus);
        turnCounter = 0;
    } else if (currentState == State::STATE_ALTERNATIVE_ATTACK && turnCounter >= definition.specialAttackTurns) {
        SetAttack(State::STATE_NORMAL_ATTACK, definition.normalAttack, definition.normalAttackDelay,
                  definition.normalAttackUseAbilityStatus);
        turnCounter = 0;
    }
}

void AlternateAttackBehavior::StartAttack(const std::string& event, const std::string& animation,
                                          const SkillDefinition* followUp) {
    parentUnit.SendEvent(event);
    if (!animation.empty()) {
        parentUnit.view->TriggerAnimation(animation);
    }
    if (followUp != nullptr) {
        parentUnit.UseSkill(*followUp, 0, nullptr, true, -1, UnitElement::NONE);
    }
}

// The normal attack is known by its skill id, whatever the trigger. Any other skill counts as the
// alternative attack, but only when it was set off by the attack delay running out, which keeps
// follow-up skills with other triggers from starting it again.
void AlternateAttackBehavior::OnAttack(Skill* skill, AttackTrigger trigger) {
    if (IsSkill(skill, definition.normalAttack)) {
        StartAttack(definition.onNormalAttackEvent, definition.normalAttackAnimation, definition.normalAttack2);
    } else if (trigger == AttackTrigger::AfterAttackDelay) {
        StartAttack(definition.onAlternativeAttackEvent, definition.alternativeAttackAnimation,
                    definition.alternativeAttack2);
    }
}

CrusadeBossBehavior::CrusadeBossBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit) {
    unit.SetActiveSkill(definition.waitAttack, 0, -1, std::nullopt, 0);
    unit.view->SetUnitStatusMode(UnitStatusDisplayMode::SpellPower);
    unit.view->SetUnitStatusValue(unit.GetSpellPower());
}

// Only finished waiting attacks are counted. SetBossAttackDelay stores one less than the
// countdown: a countdown of 4 gives 3, so the third finished waiting attack brings in the final
// one as the fourth.
void CrusadeBossBehavior::OnAttackDone(Skill& skill) {
    if (IsSkill(&skill, definition.waitAttack)) {
        ++waitAttackCounter;
    }
    if (waitAttackCounter >= attackDelay) {
        parentUnit.view->ResetUnitStatusValue();
        parentUnit.SetActiveSkill(definition.finalAttack, 0, -1, std::nullopt, 0);
        parentUnit.view->SetUnitStatusMode(UnitStatusDisplayMode::Strength);
    }
}

// The choice between the two skills is made once, here; the unit then heals through its active
// skill with no further step in this class.
HealerBehavior::HealerBehavior(Definition populated, Unit& unit) : DefinedBehavior(std::move(populated), unit) {
    const SkillDefinition* skill =
        definition.healWithSpellpower ? definition.spellpowerToStrengthSkill : definition.strengthToStrengthSkill;
    unit.SetActiveSkill(skill, -1, -1, std::nullopt, 0);
}

BeaverWarriorSL2Behavior::BeaverWarriorSL2Behavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit), rank(unit.RequireState().rank) {}

// The counter goes up whether or not the fortifying succeeds, so a warrior that is stunned or
// unmatched at this first step gets no second try from here.
void BeaverWarriorSL2Behavior::StepEndTurn() {
    if (turnCounter++ == 0) {
        TriggerFortifySkill();
    }
}

// Walls that cannot be hurt are left out, either by their present state or by an immortal type, as
// are the excluded types. A wall without a type can still count.
bool BeaverWarriorSL2Behavior::CountsAsEnemyWall(const Unit& unit) const {
    return unit.IsWall() && !Contains(definition.excludeWalls, unit.type) && !unit.RequireState().doesNotTakeDamage &&
           (unit.type == nullptr || !unit.type->data.immortal);
}

void BeaverWarriorSL2Behavior::TriggerFortifySkill() {
    if (rank < definition.fortifyStartRank || !parentUnit.IsMatched() || parentUnit.IsStunned()) {
        return;
    }

    const int x = parentUnit.GetPosition().x;
    // Covers the warrior's own column and its neighbours on both sides. A 2x2 unit at x = 3 stands
    // on columns 3 and 4, so its right neighbour is 5, which is x + 2.
    std::vector<int> columns = {x, x - 1, x + 1};
    if (parentUnit.RequireState().form == UnitForm::Large2x2) {
        columns.push_back(x + 2);
    }
    for (const int column : columns) {
        const Unit* candidate = parentUnit.otherBoard.GetFirstUnitInColumn(column, true);
        if (candidate != nullptr && CountsAsEnemyWall(*candidate)) {
            Fortify(*candidate, column);
        }
    }
}

void BeaverWarriorSL2Behavior::Fortify(const Unit& enemyWall, int column) {
    Board& board = parentUnit.board;
    const int enemyRow = enemyWall.GetPosition().y;
    // Searches from row 0 and stops at the first wall whose type belongs to the player, so each
    // column strengthens one wall at most. The skill is cast by that wall at the enemy wall's
    // cell.
    for (int y = 0; y < board.size().y; ++y) {
        Unit* wall = board.GetUnit(column, y);
        if (wall == nullptr || wall->type == nullptr || !wall->type->player || !wall->IsWall()) {
            continue;
        }

        wall->AddStrength(definition.fortifyStrength);
        if (definition.fortifySkill != nullptr) {
            board.skillHelper.CreateSkill(*definition.fortifySkill, *wall, 0, ShareCells({{column, enemyRow}}),
                                          std::nullopt, 0, -1);
        }
        return;
    }
}

BehindBaselineBehavior::BehindBaselineBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit) {
    const Vector2i cell = unit.GetPosition();
    // Rows count from 0, so size().y is one past the last: on a board of 8 rows the unit goes from
    // its cell to row 8 of the same column.
    unit.board.MoveUnit(cell, {cell.x, unit.board.size().y}, false);
}

}  // namespace grix
