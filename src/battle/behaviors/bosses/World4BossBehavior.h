#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

class Board;
class GameEvents;
struct UnitConfig;

struct World4BossBehaviorDefinition : UnitBehaviorDefinition {
    int startDelay = 0;
    bool debugStartPhase2 = false;
    bool debugStartPhase3 = false;
    /// Turns of tentacles before the head comes.
    int turnsUntilHeadState = 0;
    /// Turns of the head before the tentacles come back, by phase.
    int turnsUntilTentaclesState = 0;
    int turnsUntilTentaclesStatePhase2 = 0;
    int turnsUntilTentaclesStatePhase3 = 0;
    int turnsUntilPhase2 = 0;
    int turnsUntilPhase3 = 0;
    float phase2HPFraction = 0;
    float phase3HPFracion = 0;
    int nofCloneAttacks = 0;
    int nofClonedUnits = 0;
    int nofClonedUnitsPhase2 = 0;
    int nofClonedUnitsPhase3 = 0;
    bool clonedUnitIsEthereal = false;
    bool clonedUnitMatchSpell = false;
    int clonedUnitAttackDelay = 0;
    int cloneRow = 0;
    float drainHPFraction = 0;
    float drainHPFractionPhase2 = 0;
    float drainHPFractionPhase3 = 0;
    float fractionOfDrainedToSpawn = 0;
    int maxNofHearts = 0;
    int minNofHearts = 0;
    int minHeartSpawnX = 0;
    int maxHeartSpawnX = 0;
    int minHeartSpawnY = 0;
    int maxHeartSpawnY = 0;
    int nofTentacles = 0;
    int nofTentaclesPhase2 = 0;
    int nofTentaclesPhase3 = 0;
    /// The row of the boss's board that holds the tentacle spawners.
    int tentacleRow = 0;
    const SkillDefinition* drainAttack = nullptr;
    const UnitType* heart = nullptr;
    std::string drainAttackAnim;
    std::string tentacleSpawnAnim;
    std::string cloneAttackAnim;
    /// Put on every clone's view.
    std::string unitOverrideShader;
    const SkillDefinition* cloneAttack = nullptr;
    const UnitType* tentacle = nullptr;
    std::string unitOverrideMaterial;
    std::string enableBaselineDamageEvent;
    std::string disableBaselineDamageEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, startDelay, debugStartPhase2, debugStartPhase3, turnsUntilHeadState,
                        turnsUntilTentaclesState, turnsUntilTentaclesStatePhase2, turnsUntilTentaclesStatePhase3,
                        turnsUntilPhase2, turnsUntilPhase3, phase2HPFraction, phase3HPFracion, nofCloneAttacks,
                        nofClonedUnits, nofClonedUnitsPhase2, nofClonedUnitsPhase3, clonedUnitIsEthereal,
                        clonedUnitMatchSpell, clonedUnitAttackDelay, cloneRow, drainHPFraction, drainHPFractionPhase2,
                        drainHPFractionPhase3, fractionOfDrainedToSpawn, maxNofHearts, minNofHearts, minHeartSpawnX,
                        maxHeartSpawnX, minHeartSpawnY, maxHeartSpawnY, nofTentacles, nofTentaclesPhase2,
                        nofTentaclesPhase3, tentacleRow, drainAttack, heart, drainAttackAnim, tentacleSpawnAnim,
                        cloneAttackAnim, unitOverrideShader, cloneAttack, tentacle, unitOverrideMaterial,
                        enableBaselineDamageEvent, disableBaselineDamageEvent);
};

/// The fourth world's boss: it alternates between tentacles that come out of the spawners of one row, and its head,
/// which drains the player's hit points and gives some of them back to its side as hearts, or clones creatures of the
/// player's line-up onto its board. Its phases come by turns or by its board's hit points.
class World4BossBehavior final : public DefinedBehavior<World4BossBehaviorDefinition> {
public:
    GRIX_NESTED_ENUM(BossState, NONE, HEAD, TENTACLES);
    GRIX_NESTED_ENUM(AttackState, STATE_TENTACLE_ATTACK, STATE_CLONE_ATTACK, STATE_DRAIN_ATTACK,
                     STATE_SPAWN_HEARTS_ATTACK);
    GRIX_NESTED_ENUM(Phase, PHASE_1, PHASE_2, PHASE_3);

    World4BossBehavior(Definition populated, Unit& unit, GameEvents& gameEvents);

    void OnUnitInit() override;
    void OnSpawnedAndStill() override;
    void FixedUpdate() override;
    void StepStartTurn() override;
    void PreStepEndTurn() override;
    void StepEndTurn() override;
    void OnAttack(Skill* skill, AttackTrigger trigger) override;
    void OnAttackDone(Skill& skill) override;

    /// For the heads-up display: the elements about to be cloned. Clears the changed flag.
    const OrderedMap<UnitElement, bool>& GetCloneUnitColors();
    bool HasCloneUnitColorsChanged() const { return cloneUnitColorsChanged; }

    int initialHP = 0;
    AttackState attackState = AttackState::STATE_TENTACLE_ATTACK;
    int turnCounter = 0;
    int globalTurnCounter = 0;
    int cloneAttackCounter = 0;
    int drainAttackTurnCounter = 0;
    int startDelay = 0;
    int startDelayTurnCounter = 0;
    bool drainingAttackActive = false;
    bool cloneUnitColorsChanged = false;
    std::vector<const UnitConfig*> unitsToClone;
    std::vector<int> clonePositions;
    int targetHP = 0;
    int drainHp = 0;
    BossState currentBossState = BossState::NONE;
    Phase currentPhase = Phase::PHASE_1;
    OrderedMap<UnitElement, bool> cloneColorStatus;

private:
    int HeadTurns() const;
    int Tentacles() const;
    int ClonedUnits() const;
    float DrainFraction() const;
    int DrainAmount() const;
    void ApplyPhaseRule();
    void SwitchOnTentacleSpawners(int count);
    void EnterBossState(BossState state);
    void SetUpDrain();
    void SetUpClone();
    void StepBossState();
    void StepHeadAttack();
    void SpawnHearts();
    void ChooseUnitsToClone(int count);
    void PreselectCloneCells(int count);
    void CloneUnits();
    void ResetCloneColors();
    void OnBoardHpZero(Board& board);

    Board& myBoard;
    const std::vector<UnitConfig>& playerLineup;
};

}  // namespace grix
