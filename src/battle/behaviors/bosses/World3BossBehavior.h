#pragma once

#include <string>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

class Board;

struct World3BossBehaviorDefinition : UnitBehaviorDefinition {
    float phase2HPFraction = 0.7F;
    float phase3HPFracion = 0.4F;
    /// Below 1: not by turns.
    int turnsUntilPhase2 = 0;
    int turnsUntilPhase3 = 0;
    /// The attack while standard pylons stand.
    const SkillDefinition* Attack1 = nullptr;
    /// Set at the start and after every attack.
    int attack1Delay = 0;
    /// The attack when no standard pylon stands.
    const SkillDefinition* Attack2 = nullptr;
    int attack2Delay = 0;
    /// Cast where a pylon of the second kind is spawned.
    const SkillDefinition* spawnBombmanAttack = nullptr;
    const UnitType* pylonUnit = nullptr;
    const UnitType* pylonUnit2 = nullptr;
    /// The strength fraction of the first set of standard pylons, which climbs to 1 over that many sets.
    float pylon1StartLevelFraction = 1;
    float pylon1TurnsUntilNormalLevel = 0;
    int nofPylonsPhase1Normal = 0;
    int nofPylonsPhase2Normal = 0;
    int nofPylonsPhase3Normal = 0;
    int nofPylons2Phase2Special = 0;
    int nofPylons2Phase3Special = 0;
    int nofPylonsPhase1Special = 0;
    int nofPylonsPhase2Special = 0;
    int nofPylonsPhase3Special = 0;
    int spawnAreaMinX = 0;
    int spawnAreaMaxX = 0;
    int spawnAreaMinY = 0;
    int spawnAreaMaxY = 0;
    /// An event to self that makes the boss move.
    std::string moveEvent;
    /// At every stable end of turn, not only after an attack.
    bool moveEveryTurn = true;
    /// Sent to every pylon of the second kind to make it fire.
    std::string firePylonsEvent;
    std::string killPylonEvent;
    std::string pylonKilledEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, phase2HPFraction, phase3HPFracion, turnsUntilPhase2, turnsUntilPhase3,
                        Attack1, attack1Delay, Attack2, attack2Delay, spawnBombmanAttack, pylonUnit, pylonUnit2,
                        pylon1StartLevelFraction, pylon1TurnsUntilNormalLevel, nofPylonsPhase1Normal,
                        nofPylonsPhase2Normal, nofPylonsPhase3Normal, nofPylons2Phase2Special, nofPylons2Phase3Special,
                        nofPylonsPhase1Special, nofPylonsPhase2Special, nofPylonsPhase3Special, spawnAreaMinX,
                        spawnAreaMaxX, spawnAreaMinY, spawnAreaMaxY, moveEvent, moveEveryTurn, firePylonsEvent,
                        killPylonEvent, pylonKilledEvent);
};

/// The third world's boss: it surrounds itself with pylons whose strength its attack absorbs, then sets new ones. Its
/// three phases come by turns or by its board's hit points; in the later ones it alternates with a special attack
/// that also raises pylons of a second kind, which fire on its signal.
class World3BossBehavior final : public DefinedBehavior<World3BossBehaviorDefinition> {
public:
    GRIX_NESTED_ENUM(AttackState, STATE_NORMAL_ATTACK, STATE_SPECIAL_ATTACK);
    GRIX_NESTED_ENUM(Phase, PHASE_1, PHASE_2, PHASE_3);
    GRIX_NESTED_ENUM(PylonType, PYLON_TYPE_1, PYLON_TYPE_2);

    World3BossBehavior(Definition populated, Unit& unit);

    void OnUnitInit() override;
    void OnSpawnedAndStill() override;
    void StepStartTurn() override;
    void OnAttack(Skill* skill, AttackTrigger trigger) override;
    void OnAttackDone(Skill& skill) override;
    void PreStepEndTurn() override;
    void StepEndTurn() override;
    bool IsStable() override { return stable; }

    int spawnAreaMinX = 0;
    int spawnAreaMaxX = 0;
    int spawnAreaMinY = 0;
    int spawnAreaMaxY = 0;
    int spawnStrength = 0;
    bool respawnPylons = false;
    bool stable = true;
    bool moveInStepEndTurn = false;
    bool triggerNextAttackState = false;
    int initialHP = 0;
    AttackState attackState = AttackState::STATE_NORMAL_ATTACK;
    int turnsUntilPhase2 = 0;
    int turnsUntilPhase3 = 0;
    int turnCounter = 0;
    int pylon1SpawnTurnCounter = 0;
    std::vector<float> pylon1SpawnStrengthFractions;
    Phase currentPhase = Phase::PHASE_1;

private:
    void BuildStrengthFractions();
    void ApplyPhaseRule();
    void SpawnSet();
    void SpawnPylon(PylonType kind, float fraction);
    std::vector<Unit*> StandingPylons() const;

    Board& myBoard;
};

}  // namespace grix
