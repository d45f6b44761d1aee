#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

class Board;
class GameEvents;
struct DamageProperties;

struct GGMBoss4BehaviorDefinition : UnitBehaviorDefinition {
    int normalAttackTurns = 0;
    int normalAttackDelay = 0;
    int pylonAttackTurns = 0;
    int pylonAttackDelay = 0;
    int nofPylons = 0;
    int minPylonSpawnX = 0;
    int maxPylonSpawnX = 0;
    int minPylonSpawnY = 0;
    int maxPylonSpawnY = 0;
    const SkillDefinition* normalAttack = nullptr;
    const SkillDefinition* pylonAttack = nullptr;
    /// Kept as data: the boss does not use it.
    const SkillDefinition* devourAttack = nullptr;
    /// Pylons are told apart by this type's id.
    const UnitType* pylonUnit = nullptr;
    std::string pauseMoveEvent;
    std::string unpauseMoveEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, normalAttackTurns, normalAttackDelay, pylonAttackTurns,
                        pylonAttackDelay, nofPylons, minPylonSpawnX, maxPylonSpawnX, minPylonSpawnY, maxPylonSpawnY,
                        normalAttack, pylonAttack, devourAttack, pylonUnit, pauseMoveEvent, unpauseMoveEvent);
};

/// The pylon attack boss: after some normal turns it raises pylons on its board and charges an attack as strong as
/// itself and the pylons together. What the player takes off the pylons comes off the attack; when it strikes, every
/// pylon fires too.
class GGMBoss4Behavior final : public DefinedBehavior<GGMBoss4BehaviorDefinition> {
public:
    GRIX_NESTED_ENUM(AttackState, STATE_NO_ATTACK, STATE_NORMAL_ATTACK, STATE_PYLON_ATTACK);

    GGMBoss4Behavior(Definition populated, Unit& unit, GameEvents& gameEvents);

    void Destroy() override;
    void OnUnitInit() override;
    void FixedUpdate() override;
    void StepStartTurn() override;
    void StepEndTurn() override;
    void PostStepEndTurn() override;
    void OnAttack(Skill* skill, AttackTrigger trigger) override;
    void OnAttackDone(Skill& skill) override;

    AttackState attackState = AttackState::STATE_NO_ATTACK;
    int turnCounter = 0;
    int pylonAttackBonus = 0;
    int pylonAttackTurnCounter = 0;
    int nofPylons = 0;
    int minPylonSpawnX = 0;
    int maxPylonSpawnX = 0;
    int minPylonSpawnY = 0;
    int maxPylonSpawnY = 0;
    bool pylonAttackActive = false;

private:
    void EnterNormalState();
    void StepAttackState();
    void SpawnPylons();
    bool IsPylon(const Unit& unit) const;
    bool IsPylonAttack(const Skill& skill) const;
    void OnUnitDamaged(Unit& unit, const AttackResult& result, const DamageProperties& properties);

    GameEvents& gameEvents;
    Board& myBoard;
};

}  // namespace grix
