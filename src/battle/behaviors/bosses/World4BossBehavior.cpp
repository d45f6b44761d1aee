/*
 * Switches the boss between a tentacle state and a head state by counting turns, with lengths and
 * amounts looked up by phase. StepEndTurn raises the counters, and StepBossState calls
 * EnterBossState, which also picks the head's attack. A drain runs from OnAttack through
 * FixedUpdate to SpawnHearts, with drainHp carrying the amount along. Cloning is prepared on
 * entering the head, when units and cells are chosen and marked, and carried out by StepHeadAttack
 * at a later turn end. attackState tells these steps which attack is under way.
 */
#include "battle/behaviors/bosses/World4BossBehavior.h"

#include <ranges>

#include "battle/behaviors/bosses/BossUtil.h"
#include "battle/board/Board.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/ViewEvents.h"
#include "battle/skills/Skill.h"
#include "battle/spawning/Spawner.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "progress/units/UnitSpawnStats.h"

namespace grix {

namespace {

constexpr const char* kAttackingAnimation = "AttackingUnit";
/// The head's strength while it does not drain.
constexpr int kHeadStrength = 10;
constexpr UnitElement kCloneColors[] = {UnitElement::GREEN, UnitElement::RED, UnitElement::YELLOW, UnitElement::PURPLE};

}  // namespace

World4BossBehavior::World4BossBehavior(Definition populated, Unit& unit, GameEvents& gameEvents)
    : DefinedBehavior(std::move(populated), unit),
      myBoard(unit.board),
      playerLineup(unit.board.battleConfig.playerUnits()) {
    // The board's hit points at construction are the base that the phase fractions are measured
    // against, so they are taken once and kept.
    initialHP = myBoard.GetHp();
    unit.view->SetUnitStatusMode(UnitStatusDisplayMode::SpellPower);
    unit.view->SetUnitStatusActive(false);
    startDelay = definition.startDelay;
    // Phase 3 wins if both switches are set. The global turn counter is moved along with the phase
    // because ApplyPhaseRule reads it again on later turns.
    if (definition.debugStartPhase3) {
        currentPhase = Phase::PHASE_3;
        globalTurnCounter = definition.turnsUntilPhase3;
    } else if (definition.debugStartPhase2) {
        currentPhase = Phase::PHASE_2;
        globalTurnCounter = definition.turnsUntilPhase2;
    }
    unit.view->SetBool(kAttackingAnimation, false);
    // The four keys are put in here because ResetCloneColors only walks the entries that exist.
    for (const UnitElement element : kCloneColors) {
        cloneColorStatus[element] = false;
    }
    gameEvents.onBoardHpZero.Subscribe(this, &World4BossBehavior::OnBoardHpZero);
}

void World4BossBehavior::OnUnitInit() {
    // A start delay in the instance data takes the place of the definition's.
    SetFromInstanceDataIfAvailable(parentUnit.instanceData.GetInts(), "Start Delay", startDelay);
}

int World4BossBehavior::HeadTurns() const {
    switch (currentPhase) {
        case Phase::PHASE_2:
            return definition.turnsUntilTentaclesStatePhase2;
        case Phase::PHASE_3:
            return definition.turnsUntilTentaclesStatePhase3;
        default:
            return definition.turnsUntilTentaclesState;
    }
}

int World4BossBehavior::Tentacles() const {
    switch (currentPhase) {
        case Phase::PHASE_2:
            return definition.nofTentaclesPhase2;
        case Phase::PHASE_3:
            return definition.nofTentaclesPhase3;
        default:
            return definition.nofTentacles;
    }
}

int World4BossBehavior::ClonedUnits() const {
    switch (currentPhase) {
        case Phase::PHASE_2:
            return definition.nofClonedUnitsPhase2;
        case Phase::PHASE_3:
            return definition.nofClonedUnitsPhase3;
        default:
            return definition.nofClonedUnits;
    }
}

float World4BossBehavior::DrainFraction() const {
    switch (currentPhase) {
        case Phase::PHASE_2:
            return definition.drainHPFractionPhase2;
        case Phase::PHASE_3:
            return definition.drainHPFractionPhase3;
        default:
            return definition.drainHPFraction;
    }
}

// The amount is a share of the player's current hit points, rounded down: a fraction of 0.25 of 50
// points gives 12. It shrinks as the player loses points, so callers that need a fixed amount must
// store it, as OnAttack does.
int World4BossBehavior::DrainAmount() const {
    return static_cast<int>(DrainFraction() * static_cast<float>(parentUnit.otherBoard.GetHp()));
}

void World4BossBehavior::ApplyPhaseRule() {
    // An empty result leaves the phase as it is. The number returned is cast straight to Phase, so
    // the two must keep the same numbering.
    if (const std::optional<int> phase = BossUtil::PhaseByRule(
            globalTurnCounter, definition.turnsUntilPhase2, definition.turnsUntilPhase3, myBoard.GetHp(), initialHP,
            definition.phase2HPFraction, definition.phase3HPFracion)) {
        currentPhase = static_cast<Phase>(*phase);
    }
}

// Picks different columns at random by taking each one out of the list once drawn. A column
// without a spawner still uses up a pick, so fewer than count may be switched on: 4 picks of which
// one has no spawner give 3.
void World4BossBehavior::SwitchOnTentacleSpawners(int count) {
    std::vector<int> columns;
    for (int x = 0; x < myBoard.size().x; ++x) {
        columns.push_back(x);
    }
    for (int tentacle = 0; tentacle < count && !columns.empty(); ++tentacle) {
        const auto picked = columns.begin() + myBoard.GetGameRandom().Next(static_cast<int>(columns.size()));
        const int column = *picked;
        columns.erase(picked);
        if (UnitGridSlot* slot = myBoard.unitGrid.GetSlot(column, definition.tentacleRow); slot && slot->spawner) {
            slot->spawner->spawnerState.active = true;
        }
    }
}

void World4BossBehavior::EnterBossState(BossState state) {
    // Entering the current state again changes nothing, so a repeated call does not restart its
    // turn counter.
    if (state == currentBossState) {
        return;
    }
    if (state == BossState::TENTACLES) {
        attackState = AttackState::STATE_TENTACLE_ATTACK;
        BossUtil::SetSkill(parentUnit, nullptr, 0);
        currentBossState = BossState::TENTACLES;
        parentUnit.view->SetUnitStatusActive(false);
        parentUnit.view->TriggerAnimation(definition.tentacleSpawnAnim);
        // The spawners are switched on ahead of this state, by SwitchOnTentacleSpawners; here the
        // whole row is switched off again, whichever columns were drawn.
        for (int x = 0; x < myBoard.size().x; ++x) {
            if (UnitGridSlot* slot = myBoard.unitGrid.GetSlot(x, definition.tentacleRow); slot && slot->spawner) {
                slot->spawner->spawnerState.active = false;
            }
        }
        turnCounter = 0;
        return;
    }
    if (state != BossState::HEAD) {
        return;
    }

    // The tentacles reset the attack state, so a head opens with the drain in phases 1 and 3 and cloning in phase 2.
    if (currentPhase == Phase::PHASE_2) {
        // SetUpClone runs at this point, a turn end or more before the clones appear, so the
        // player sees the chosen colours and cells first.
        if (attackState == AttackState::STATE_TENTACLE_ATTACK) {
            attackState = AttackState::STATE_CLONE_ATTACK;
            SetUpClone();
        } else {
            attackState = AttackState::STATE_TENTACLE_ATTACK;
        }
    } else if (attackState != AttackState::STATE_TENTACLE_ATTACK) {
        attackState = AttackState::STATE_TENTACLE_ATTACK;
    } else {
        attackState = AttackState::STATE_DRAIN_ATTACK;
        SetUpDrain();
    }
    currentBossState = BossState::HEAD;
    parentUnit.view->SetBool(kAttackingAnimation, false);
    parentUnit.view->SetUnitStatusActive(true);
    parentUnit.SetStrength(kHeadStrength);
    // StepEndTurn raises this counter before it is compared, so the first turn end after entry
    // counts as 1.
    turnCounter = 0;
    cloneAttackCounter = 0;
}

void World4BossBehavior::SetUpDrain() {
    // Restarting the count here lets StepHeadAttack measure the turns since the head came up with
    // a drain.
    drainAttackTurnCounter = 0;
    BossUtil::SetSkill(parentUnit, definition.drainAttack, 0);
    parentUnit.view->SetAbilityStatusActive(false);
    parentUnit.view->SetUnitStatusValue(DrainAmount());
}

void World4BossBehavior::SetUpClone() {
    BossUtil::SetSkill(parentUnit, nullptr, 0);
    ChooseUnitsToClone(ClonedUnits());
    PreselectCloneCells(ClonedUnits());
    parentUnit.view->SetAbilityStatusActive(true);
}

void World4BossBehavior::OnSpawnedAndStill() {
    // With a delay of 1 the spawners are on during the single turn of waiting, until the tentacle
    // state switches them off.
    if (startDelay == 1) {
        SwitchOnTentacleSpawners(Tentacles());
    } else if (startDelay == 0) {
        EnterBossState(BossState::TENTACLES);
    }
}

void World4BossBehavior::StepStartTurn() {
    // The phase stays fixed while the start delay runs; those turns only raise the delay's own
    // counter.
    if (startDelay < 1) {
        ApplyPhaseRule();
    } else {
        ++startDelayTurnCounter;
    }
    // The shown amount depends on the player's hit points, so it is worked out again at the start
    // of the turn and once more before its end.
    if (attackState == AttackState::STATE_DRAIN_ATTACK) {
        parentUnit.view->SetUnitStatusValue(DrainAmount());
    }
}

void World4BossBehavior::PreStepEndTurn() {
    if (startDelay == startDelayTurnCounter) {
        EnterBossState(BossState::TENTACLES);
    }
    if (attackState == AttackState::STATE_DRAIN_ATTACK) {
        parentUnit.view->SetUnitStatusValue(DrainAmount());
    }
}

void World4BossBehavior::StepEndTurn() {
    // The attack step comes before the increment and before StepBossState. It therefore sees the
    // number of earlier turn ends, and a head entered below takes its first attack step one turn
    // later.
    if (currentBossState == BossState::HEAD) {
        StepHeadAttack();
        ++drainAttackTurnCounter;
    }
    // With a delay of 2, the first turn raises both counters while no state is active yet. In the
    // second, PreStepEndTurn enters the tentacles and this test fails: the delay is set to 0 and
    // the new state's turn counter stays at 0, so the turn of entry is not counted.
    if (startDelay < 1 || startDelay != startDelayTurnCounter) {
        ++turnCounter;
        ++globalTurnCounter;
        StepBossState();
    } else {
        startDelay = 0;
    }
}

void World4BossBehavior::StepBossState() {
    if (currentBossState == BossState::TENTACLES) {
        if (turnCounter >= definition.turnsUntilHeadState) {
            EnterBossState(BossState::HEAD);
        }
    } else if (currentBossState == BossState::HEAD) {
        // With 3 head turns, the second turn end hides the status and switches the spawners on,
        // and the third brings the tentacles. The spawners need this turn of lead, so a length
        // below 2 skips it.
        if (HeadTurns() == turnCounter + 1) {
            parentUnit.view->SetUnitStatusActive(false);
            SwitchOnTentacleSpawners(Tentacles());
        } else if (turnCounter >= HeadTurns()) {
            EnterBossState(BossState::TENTACLES);
        }
    }
}

void World4BossBehavior::StepHeadAttack() {
    if (attackState == AttackState::STATE_SPAWN_HEARTS_ATTACK) {
        // The count is 0 at the head's first turn end and 1 at its second, so hearts spawned by
        // then end the attack there.
        if (drainAttackTurnCounter == 1) {
            attackState = AttackState::STATE_TENTACLE_ATTACK;
        }
    } else if (attackState == AttackState::STATE_CLONE_ATTACK) {
        // CloneUnits raises the attack counter. With one clone attack allowed, the first turn end
        // clones and the next one ends the attack.
        if (cloneAttackCounter < definition.nofCloneAttacks && !unitsToClone.empty()) {
            CloneUnits();
            parentUnit.view->SetUnitStatusActive(false);
        } else {
            attackState = AttackState::STATE_TENTACLE_ATTACK;
        }
    }
}

// Fixes the drain when the skill goes off; later changes to the player's hit points no longer
// alter it. With 50 points and a fraction of 0.25, drainHp is 12 and targetHP 38.
void World4BossBehavior::OnAttack(Skill* skill, AttackTrigger /*trigger*/) {
    if (skill == nullptr || definition.drainAttack == nullptr || skill->data->id != definition.drainAttack->id) {
        return;
    }
    const int playerHp = parentUnit.otherBoard.GetHp();
    drainHp = DrainAmount();
    targetHP = playerHp - drainHp;
    // The drain leaves the player one point. With 20 points and a fraction of 1, the target of 0
    // becomes 1 and drainHp becomes 19, so the hearts are based on what can be taken.
    if (targetHP < 1) {
        targetHP = 1;
        drainHp = playerHp - 1;
    }
    parentUnit.SetStrength(drainHp);
    drainingAttackActive = true;
    parentUnit.view->TriggerAnimation(definition.drainAttackAnim);
}

void World4BossBehavior::FixedUpdate() {
    if (!drainingAttackActive) {
        return;
    }
    // A point a tick, straight off the board: it does not hold the battle.
    Board& playerBoard = parentUnit.otherBoard;
    // The test also holds when other damage has already brought the board to the target or below
    // it, so the drain then ends without taking more.
    if (targetHP >= playerBoard.GetHp()) {
        drainingAttackActive = false;
        SpawnHearts();
    } else {
        playerBoard.hp -= 1;
    }
}

void World4BossBehavior::OnAttackDone(Skill& skill) {
    if (definition.drainAttack != nullptr && skill.data->id == definition.drainAttack->id) {
        // Undoes the strength that OnAttack set to the drained amount, and drops the skill so that
        // it is not used again.
        parentUnit.SetStrength(kHeadStrength);
        BossUtil::SetSkill(parentUnit, nullptr, 0);
    }
}

void World4BossBehavior::SpawnHearts() {
    // The state changes before the early return, so the drain counts as over even when no cell is
    // free for a heart.
    attackState = AttackState::STATE_SPAWN_HEARTS_ATTACK;
    std::vector<Vector2i> candidates =
        BossUtil::FreeCells(myBoard, definition.minHeartSpawnX, definition.maxHeartSpawnX, definition.minHeartSpawnY,
                            definition.maxHeartSpawnY);
    if (candidates.empty()) {
        return;
    }
    IRandomIntGenerator& random = myBoard.GetGameRandom();
    const int count = BossUtil::DrawHeartCount(random, static_cast<int>(candidates.size()), definition.minNofHearts,
                                               definition.maxNofHearts);
    // From here drainHp holds what is given back: 19 drained points at a fraction of 0.5 give 9.
    drainHp = static_cast<int>(definition.fractionOfDrainedToSpawn * static_cast<float>(drainHp));
    for (const int share : BossUtil::ShareAmongHearts(random, drainHp, count)) {
        if (share <= 0 || candidates.empty()) {
            continue;
        }
        const auto cell = candidates.begin() + random.Next(static_cast<int>(candidates.size()));
        if (definition.heart != nullptr) {
            if (Unit* heart = myBoard.SpawnUnit(*cell, *definition.heart, UnitForm::Invalid)) {
                heart->SetStrength(share);
            }
        }
        // The cell is given up whether or not a heart was spawned, so no two shares get the same
        // one.
        candidates.erase(cell);
    }
}

void World4BossBehavior::ResetCloneColors() {
    for (auto& [element, on] : cloneColorStatus) {
        on = false;
    }
    cloneUnitColorsChanged = true;
}

// Reading clears the changed flag, so a caller must ask HasCloneUnitColorsChanged first, and a
// second reader would miss the change.
const OrderedMap<UnitElement, bool>& World4BossBehavior::GetCloneUnitColors() {
    cloneUnitColorsChanged = false;
    return cloneColorStatus;
}

// Draws without repeats while unused line-up entries remain, then with repeats: a line-up of 3 and
// a count of 5 give each entry once and two more drawn from all three. An empty line-up leaves the
// old choice cleared.
void World4BossBehavior::ChooseUnitsToClone(int count) {
    unitsToClone.clear();
    ResetCloneColors();
    const int lineupSize = static_cast<int>(playerLineup.size());
    if (lineupSize == 0) {
        return;
    }
    std::vector<int> spare;
    for (int index = 0; index < lineupSize; ++index) {
        spare.push_back(index);
    }
    IRandomIntGenerator& random = myBoard.GetGameRandom();
    for (int clone = 0; clone < count; ++clone) {
        int index = 0;
        if (spare.empty()) {
            index = random.Next(0, lineupSize);
        } else {
            const auto picked = spare.begin() + random.Next(0, static_cast<int>(spare.size()));
            index = *picked;
            spare.erase(picked);
        }
        const UnitConfig& config = playerLineup[static_cast<size_t>(index)];
        if (config.unit != nullptr) {
            cloneColorStatus[config.unit->element] = true;
        }
        // This keeps pointers into the player's line-up, so its elements must stay where they are
        // until the clones have been spawned.
        unitsToClone.push_back(&config);
    }
}

// Reserves and marks free columns of the clone row, one per clone; if fewer are free, fewer clones
// will appear. It only appends, and relies on CloneUnits to empty the list after use.
void World4BossBehavior::PreselectCloneCells(int count) {
    std::vector<int> free;
    for (int x = 0; x < myBoard.size().x; ++x) {
        if (myBoard.GetUnit(x, definition.cloneRow) == nullptr) {
            free.push_back(x);
        }
    }
    for (int clone = 0; clone < count && !free.empty(); ++clone) {
        const auto picked = free.begin() + myBoard.GetGameRandom().Next(static_cast<int>(free.size()));
        clonePositions.push_back(*picked);
        ViewEvents::AddTarget(TargetType::ResurrectTarget, {*picked, definition.cloneRow}, {1, 1}, Side::Enemy);
        free.erase(picked);
    }
}

void World4BossBehavior::CloneUnits() {
    parentUnit.view->TriggerAnimation(definition.cloneAttackAnim);
    for (const UnitConfig* config : unitsToClone) {
        // Only the cells chosen beforehand take clones: a clone without one is left out.
        if (clonePositions.empty() || config->unit == nullptr) {
            continue;
        }
        UnitStats stats = UnitCalculator::GetFinalStats(*config, UnitForm::Column);
        // The changes are made to a local copy of the stats. The spawn call gets its address,
        // which is valid only within this pass of the loop.
        stats.critChance = 0;
        stats.attackDelay = definition.clonedUnitAttackDelay;
        const auto picked =
            clonePositions.begin() + myBoard.GetGameRandom().Next(static_cast<int>(clonePositions.size()));
        const Vector2i cell{*picked, definition.cloneRow};
        // The mark and the reservation go before the spawn, so a spawn that fails does not leave
        // the cell for the next clone.
        ViewEvents::RemoveTarget(cell, Side::Enemy);
        clonePositions.erase(picked);

        Unit* clone = myBoard.SpawnUnit(cell, *config->unit,
                                        {.level = 0,
                                         .unitConfig = config,
                                         .fall = false,
                                         .fromMatch = true,
                                         .overrideForm = UnitForm::Column,
                                         .overrideUnitStats = &stats});
        if (clone == nullptr) {
            continue;
        }
        // Wall-creating skills are switched off before the match spell is tried, so they are
        // already disabled when it goes off.
        clone->DisableWallCreatingSkills();
        if (definition.clonedUnitMatchSpell) {
            clone->TryAttack(AttackTrigger::OnAttackForm, 100, false, false);
        }
        clone->RequireState().stunnable = false;
        clone->view->ForceUpdateUnitStatus();
        clone->GetUnitStats().linkedBonus = 0;
        clone->SetEthereal(definition.clonedUnitIsEthereal);
        clone->OverrideShader(definition.unitOverrideShader, false, "");
    }
    // The cells belong to one attack only, and clearing the colours tells the display that nothing
    // is waiting to be cloned.
    clonePositions.clear();
    ResetCloneColors();
    ++cloneAttackCounter;
}

void World4BossBehavior::OnBoardHpZero(Board& board) {
    // The event also reports the player's board, which must not clear this one.
    if (&board != &myBoard) {
        return;
    }
    // The loop walks a snapshot, so it does not depend on the live list while units are being
    // killed. The boss itself is spared, and units without a state are passed over.
    const std::vector<Unit*> units = myBoard.unitGrid.GetAllUnitsSnapshot();
    for (Unit* unit : std::views::reverse(units)) {
        if (unit != &parentUnit && unit->unitState) {
            unit->Kill();
        }
    }
}

}  // namespace grix
