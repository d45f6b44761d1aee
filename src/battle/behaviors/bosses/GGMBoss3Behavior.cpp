/*
 * Runs a boss through a loop of turn states: normal attacks, one drain attack, then a rest without
 * a skill. Turn ends move the state machine, while the drain is played out in fixed ticks once
 * OnAttackDone has worked out its size. drainedHp keeps the planned total, which the hearts share
 * later, and hpLeftToDrain counts it down. IsStable stays false from the end of the drain attack
 * until the pause after the hearts is over.
 */
#include "battle/behaviors/bosses/GGMBoss3Behavior.h"

#include <algorithm>

#include "battle/behaviors/bosses/BossUtil.h"
#include "battle/board/Board.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr int kTicksPerDrainStep = 3;
/// Drains of at least this many points go in this many steps.
constexpr int kDrainSteps = 15;

}  // namespace

// The bounds are read from definition, which the base class has already filled, because populated
// has been moved from by then. attackState begins as STATE_NO_ATTACK, so StepAttackState enters
// the normal state at once.
GGMBoss3Behavior::GGMBoss3Behavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit),
      minHeartSpawnX(definition.minHeartSpawnX),
      maxHeartSpawnX(definition.maxHeartSpawnX),
      minHeartSpawnY(definition.minHeartSpawnY),
      maxHeartSpawnY(definition.maxHeartSpawnY),
      myBoard(unit.board) {
    StepAttackState();
    unit.view->SetUnitStatusMode(UnitStatusDisplayMode::SpellPower);
}

void GGMBoss3Behavior::OnUnitInit() {
    const OrderedMap<std::string, int> ints = parentUnit.instanceData.GetInts();
    SetFromInstanceDataIfAvailable(ints, "Min Heart Spawnx", minHeartSpawnX);
    SetFromInstanceDataIfAvailable(ints, "Max Heart Spawnx", maxHeartSpawnX);
    SetFromInstanceDataIfAvailable(ints, "Min Heart Spawny", minHeartSpawnY);
    SetFromInstanceDataIfAvailable(ints, "Max Heart Spawny", maxHeartSpawnY);
}

void GGMBoss3Behavior::EnterNormalState() {
    parentUnit.view->SetAbilityStatusActive(false);
    attackState = AttackState::STATE_NORMAL_ATTACK;
    BossUtil::SetSkill(parentUnit, definition.normalAttack, definition.normalAttackDelay);
    turnCounter = 0;
}

// With normalAttackTurns 4 and drainAttackTurns 3, the fourth turn end starts the drain state, the
// fifth the hearts state with drainAttackTurnCounter at 1, and the seventh, with that counter at
// 3, goes back to normal. The turn counter is tested for equality after being raised, so
// normalAttackTurns must be at least 1 for a drain to come.
void GGMBoss3Behavior::StepAttackState() {
    switch (attackState) {
        case AttackState::STATE_NO_ATTACK:
            EnterNormalState();
            break;
        case AttackState::STATE_NORMAL_ATTACK:
            if (turnCounter == definition.normalAttackTurns) {
                attackState = AttackState::STATE_DRAIN_ATTACK;
                drainAttackTurnCounter = 0;
                BossUtil::SetSkill(parentUnit, definition.drainAttack, 0);
                parentUnit.view->SetAbilityStatusActive(true);
                turnCounter = 0;
            }
            break;
        // Left at the next turn end whatever the attack did. drainAttackTurnCounter runs on, so
        // the turn spent here counts towards the rest.
        case AttackState::STATE_DRAIN_ATTACK:
            parentUnit.view->SetAbilityStatusActive(false);
            attackState = AttackState::STATE_SPAWN_HEARTS_ATTACK;
            BossUtil::SetSkill(parentUnit, nullptr, definition.drainAttackTurns);
            break;
        case AttackState::STATE_SPAWN_HEARTS_ATTACK:
            if (drainAttackTurnCounter >= definition.drainAttackTurns) {
                EnterNormalState();
            }
            break;
    }
}

void GGMBoss3Behavior::PreStepEndTurn() {
    ++turnCounter;
    ++drainAttackTurnCounter;
    StepAttackState();
}

void GGMBoss3Behavior::PostStepEndTurn() {
    parentUnit.SendEvent(attackState == AttackState::STATE_NORMAL_ATTACK ? definition.unpauseMoveEvent
                                                                         : definition.pauseMoveEvent);
}

void GGMBoss3Behavior::OnAttackDone(Skill& skill) {
    if (definition.drainAttack == nullptr || skill.data->id != definition.drainAttack->id) {
        return;
    }
    // With 100 hit points and a fraction of 0.25 the drain is 25. With 3 hit points, 0.75
    // truncates to 0 and is raised to 1. A drain of 0 still becomes active, and DrainTick ends it
    // on its first tick without taking anything.
    const int hp = parentUnit.otherBoard.GetHp();
    drainedHp = static_cast<int>(definition.drainHPFraction * static_cast<float>(hp));
    if (hp > 1 && drainedHp == 0) {
        drainedHp = 1;
    } else if (hp - drainedHp < 1) {
        // A drain that would empty the board drains nothing.
        drainedHp = 0;
    }
    hpLeftToDrain = drainedHp;
    drainingAttackActive = true;
}

void GGMBoss3Behavior::FixedUpdate() {
    if (drainingAttackActive) {
        DrainTick();
    } else {
        // DrainTick knows the first step of a drain by the counter's value, so each drain has to
        // start from 0.
        frameCounter = 0;
    }

    // Hearts spawned by DrainTick above are already counted in this same tick, as the first of the
    // 50.
    if (spawningHearts) {
        ++spawningHeartsFrameCounter;
        if (spawningHeartsFrameCounter >= kSpawningHeartsFrameDelay) {
            spawningHearts = false;
        }
    } else {
        spawningHeartsFrameCounter = 0;
    }
}

void GGMBoss3Behavior::DrainTick() {
    Board& playerBoard = parentUnit.otherBoard;
    if (playerBoard.GetHp() > 0 && hpLeftToDrain > 0) {
        ++frameCounter;
        if (frameCounter % kTicksPerDrainStep == 0) {
            // A drain of 47 goes in steps of 3: fifteen steps take 45 and std::min cuts the
            // sixteenth to 2, 48 ticks in all. Below 15 the division would give 0 and the drain
            // would never finish, hence the fixed step of 1.
            const int amount = drainedHp < kDrainSteps ? 1 : std::min(hpLeftToDrain, drainedHp / kDrainSteps);
            if (frameCounter == kTicksPerDrainStep) {
                AttackResult result;
                result.damage = amount;
                playerBoard.DealDamage(result, true);
            } else {
                playerBoard.hp -= amount;
            }
            hpLeftToDrain -= amount;
        }
    }
    if (playerBoard.GetHp() <= 0 || hpLeftToDrain <= 0) {
        drainingAttackActive = false;
        SpawnHearts();
    }
}

void GGMBoss3Behavior::SpawnHearts() {
    std::vector<Vector2i> candidates =
        BossUtil::FreeCells(myBoard, minHeartSpawnX, maxHeartSpawnX, minHeartSpawnY, maxHeartSpawnY);
    if (candidates.empty() || definition.heart == nullptr) {
        return;
    }
    IRandomIntGenerator& random = myBoard.GetGameRandom();
    const int count = BossUtil::DrawHeartCount(random, static_cast<int>(candidates.size()), definition.minNofHearts,
                                               definition.maxNofHearts);
    for (const int share : BossUtil::ShareAmongHearts(random, drainedHp, count)) {
        if (share <= 0 || candidates.empty()) {
            continue;
        }
        const auto cell = candidates.begin() + random.Next(static_cast<int>(candidates.size()));
        Unit* heart = myBoard.SpawnUnit(*cell, *definition.heart, UnitForm::Invalid);
        if (heart != nullptr) {
            heart->SetAttackDelay(heart->GetAttackDelay() + 1);
            if (definition.skillToHeart != nullptr) {
                myBoard.skillHelper.CreateSkill(*definition.skillToHeart, parentUnit, 0, ShareCells({*cell}),
                                                std::nullopt, 0, -1);
            }
            heart->SetStrength(share);
            spawningHearts = true;
        }
        // Removed even if the spawn failed, so no cell is tried twice. The iterator is invalid
        // afterwards, so its uses must stay above.
        candidates.erase(cell);
    }
}

}  // namespace grix
