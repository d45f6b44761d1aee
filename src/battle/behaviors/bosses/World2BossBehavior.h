#pragma once

#include <string>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

class Board;

struct World2BossBehaviorDefinition : UnitBehaviorDefinition {
    const UnitType* leftFistUnit = nullptr;
    const UnitType* rightFistUnit = nullptr;
    /// The boss's own attack, once it is enraged.
    const SkillDefinition* skill1 = nullptr;
    const SkillDefinition* fistMainSkill = nullptr;
    const SkillDefinition* fistAlternativeSkill = nullptr;
    /// Percent chance that an enraged fist takes its main attack.
    int mainFistSkillProbability = 0;
    /// Turns until the boss is enraged; 0 enrages it at half its hit points instead.
    int turnsUntilPhase2 = 0;
    /// Columns where a hit of the shown element is a weak-spot hit.
    std::vector<int> weakspotPositions;
    std::string redBellyEffect;
    std::string yellowBellyEffect;
    std::string purpleBellyEffect;
    std::string greenBellyEffect;
    std::string rageModeEffect;
    /// The share of every other hit that is blocked.
    float damageBlock = 0;
    int startDelay = 0;
    int leftFistOffsetX = 0;
    int leftFistOffsetY = 0;
    int rightFistOffsetX = 0;
    int rightFistOffsetY = 0;
    int fistRespawnTurns = 0;
    /// In the move codes of the move behaviour.
    std::vector<int> leftFistMovePattern;
    std::vector<int> rightFistMovePattern;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, leftFistUnit, rightFistUnit, skill1, fistMainSkill,
                        fistAlternativeSkill, mainFistSkillProbability, turnsUntilPhase2, weakspotPositions,
                        redBellyEffect, yellowBellyEffect, purpleBellyEffect, greenBellyEffect, rageModeEffect,
                        damageBlock, startDelay, leftFistOffsetX, leftFistOffsetY, rightFistOffsetX, rightFistOffsetY,
                        fistRespawnTurns, leftFistMovePattern, rightFistMovePattern);
};

/// The second world's boss: a body that only its weak spot, hit by the element it shows, hurts much, and two large
/// fists that move and attack on their own patterns and come back after they are broken. Enraged, its fists pick
/// between two attacks each turn, the second one aimed at a random square of the player's board.
class World2BossBehavior final : public DefinedBehavior<World2BossBehaviorDefinition> {
public:
    GRIX_NESTED_ENUM(FistSide, LEFT, RIGHT);

    World2BossBehavior(Definition populated, Unit& unit);

    void OnUnitInit() override;
    void OnSpawnedAndStill() override;
    void PreStepStartTurn() override;
    void StepStartTurn() override;
    void StepEndTurn() override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    /// The fist in a slot, or null once it is gone.
    Unit* GetFist(FistSide side) const;
    UnitElement CurrentColor() const;

    int currentMainColor = -1;
    std::vector<UnitElement> colors;
    int turnsSinceLeftFistKilled = 0;
    int turnsSinceRightFistKilled = 0;
    int turnCounter = 0;
    int startDelay = 0;
    int turnsUntilPhase2 = 0;
    bool countLeftFistTurns = false;
    bool countRightFistTurns = false;
    int leftFistTurnCounter = 0;
    int rightFistTurnCounter = 0;
    int fistStartDelay = 0;
    std::vector<Vector2i> fist1AlternativeAttackPositions;
    std::vector<Vector2i> fist2AlternativeAttackPositions;
    int rageModeHP = 0;
    bool rageMode = false;
    bool setRageModeSkillNextTurn = false;
    bool wasHitWithColor = false;
    std::string currentBellyEffect;

private:
    /// A fist with the id it had when it came: the pool may have given its object to another piece since.
    struct Fist {
        Unit* unit = nullptr;
        int id = -1;
    };

    Fist& Slot(FistSide side) { return side == FistSide::LEFT ? fist1 : fist2; }
    std::vector<Vector2i>& AlternativePositions(FistSide side) {
        return side == FistSide::LEFT ? fist1AlternativeAttackPositions : fist2AlternativeAttackPositions;
    }
    void ChooseRandomColor();
    void ShowColor();
    void SpawnFist(FistSide side);
    void ActivateFist(FistSide side);
    void StartFistCount(FistSide side);
    void ClearAlternativeTarget(FistSide side);
    void BecomeEnraged();
    std::vector<Vector2i> RandomAttackArea(int sizeX, int sizeY);

    Board& myBoard;
    Fist fist1;
    Fist fist2;
};

}  // namespace grix
