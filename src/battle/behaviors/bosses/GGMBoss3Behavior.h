#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

class Board;

struct GGMBoss3BehaviorDefinition : UnitBehaviorDefinition {
    /// The share of the player board's hit points drained.
    float drainHPFraction = 0;
    /// Kept as data: the whole drained amount becomes hearts.
    float fractionOfDrainedToSpawn = 0;
    int maxNofHearts = 0;
    int minNofHearts = 0;
    int minHeartSpawnX = 0;
    int maxHeartSpawnX = 0;
    int minHeartSpawnY = 0;
    int maxHeartSpawnY = 0;
    /// Turns in the normal state before the drain attack.
    int normalAttackTurns = 0;
    int normalAttackDelay = 0;
    /// Turns of the hearts state, and its attack delay.
    int drainAttackTurns = 0;
    const SkillDefinition* normalAttack = nullptr;
    const SkillDefinition* drainAttack = nullptr;
    /// Cast at each new heart.
    const SkillDefinition* skillToHeart = nullptr;
    const UnitType* heart = nullptr;
    std::string pauseMoveEvent;
    std::string unpauseMoveEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, drainHPFraction, fractionOfDrainedToSpawn, maxNofHearts, minNofHearts,
                        minHeartSpawnX, maxHeartSpawnX, minHeartSpawnY, maxHeartSpawnY, normalAttackTurns,
                        normalAttackDelay, drainAttackTurns, normalAttack, drainAttack, skillToHeart, heart,
                        pauseMoveEvent, unpauseMoveEvent);
};

/// The draining boss: it attacks normally for some turns, then drains hit points out of the player's board over a few
/// seconds of ticks and turns them into hearts on its own board, and waits before it attacks normally again.
class GGMBoss3Behavior final : public DefinedBehavior<GGMBoss3BehaviorDefinition> {
public:
    GRIX_NESTED_ENUM(AttackState, STATE_NO_ATTACK, STATE_NORMAL_ATTACK, STATE_DRAIN_ATTACK, STATE_SPAWN_HEARTS_ATTACK);

    static constexpr int kSpawningHeartsFrameDelay = 50;

    GGMBoss3Behavior(Definition populated, Unit& unit);

    void OnUnitInit() override;
    void FixedUpdate() override;
    void PreStepEndTurn() override;
    void PostStepEndTurn() override;
    void OnAttackDone(Skill& skill) override;
    bool IsStable() override { return !drainingAttackActive && !spawningHearts; }

    AttackState attackState = AttackState::STATE_NO_ATTACK;
    int turnCounter = 0;
    int drainAttackTurnCounter = 0;
    bool drainingAttackActive = false;
    int hpLeftToDrain = 0;
    int drainedHp = 0;
    int minHeartSpawnX = 0;
    int maxHeartSpawnX = 0;
    int minHeartSpawnY = 0;
    int maxHeartSpawnY = 0;
    int frameCounter = 0;
    int spawningHeartsFrameCounter = 0;
    bool spawningHearts = false;

private:
    void EnterNormalState();
    void StepAttackState();
    void DrainTick();
    void SpawnHearts();

    Board& myBoard;
};

}  // namespace grix
