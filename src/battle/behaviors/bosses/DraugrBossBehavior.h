#pragma once

#include <string>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

class Board;
class GameEvents;

struct DraugrBossBehaviorDefinition : UnitBehaviorDefinition {
    /// Turns from one attack turn to the next.
    int attackInterval = 0;
    /// The ice wall; without it no walls are raised.
    const UnitType* attackUnit = nullptr;
    /// Attempts per attack turn at the highest rank.
    int nofSpawnPointsToEnable = 0;
    int rank2IceWallStrength = 1;
    int rank3IceWallStrength = 3;
    /// Added to the walls' strength on the harder encounters of a location.
    int hardLevelIceWallBonus = 2;
    /// Ticks between casting the wall skill and the walls appearing.
    int spawnUnitFrameDelay = 500;
    const SkillDefinition* createWallSkill = nullptr;
    std::string tauntSfx;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, attackInterval, attackUnit, nofSpawnPointsToEnable,
                        rank2IceWallStrength, rank3IceWallStrength, hardLevelIceWallBonus, spawnUnitFrameDelay,
                        createWallSkill, tauntSfx);
};

/// A boss that acts every few turns: by its rank it raises ice walls on the two cells in front of it and switches on
/// the unit spawners of its board. It dies with its board.
class DraugrBossBehavior final : public DefinedBehavior<DraugrBossBehaviorDefinition> {
public:
    struct SpawnUnitInfo {
        Vector2i pos;
        int strength = 0;
    };

    DraugrBossBehavior(Definition populated, Unit& unit, GameEvents& gameEvents);

    void Destroy() override;
    void FixedUpdate() override;
    void StepStartTurn() override;
    void StepEndTurn() override;
    void OnSpawnedAndStill() override;
    bool IsStable() override { return stable; }

    int attackTurn = 0;
    bool stunned = false;
    int rank = 0;
    /// The spawners not switched on yet.
    std::vector<Vector2i> spawners;
    bool stable = true;
    int spawnUnitFrameDelay = 0;
    int frameCounter = 0;
    std::vector<SpawnUnitInfo> unitsToSpawn;

private:
    void RememberSpawners();
    void RaiseWalls();
    void SwitchOn(size_t index);
    void OnBoardHpZero(Board& board);

    GameEvents& gameEvents;
    Board& myBoard;
};

}  // namespace grix
