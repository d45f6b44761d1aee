#pragma once

#include <optional>
#include <vector>

#include "battle/definitions/levels/Wave.h"
#include "battle/spawning/WaveGenerator.h"
#include "core/math/Fix64.h"
#include "core/math/IntBasedMersenneTwister.h"

namespace grix {

/// Which units of a wave are left out.
struct WaveFilter {
    /// All but those that stand on the board from the start.
    bool onlyObstacles = false;
    /// The player's creatures, other than walls.
    bool dontSpawnPlayerUnits = false;
};

/// What came of placing a wave.
struct SpawnedWave {
    bool didSpawn = false;
    /// The spawn cost of the designed units that were placed.
    int totalCost = 0;
};

/// The choices of `WaveSpawner::SpawnReinforcements`.
struct ReinforceOptions {
    /// The new units must not form a match. Holds only for a side that is played.
    bool requireStable = false;
    /// The designed reinforcement that comes first; -1 for none.
    int reinforceNo = -1;
    /// The units that the side starts with.
    bool initial = false;
    UnitElement preferElement = UnitElement::NONE;
};

/// Puts units onto both boards: the level's waves turn by turn, and reinforcements, designed or generated.
/// One per battle, owned by `GameLogic`.
class WaveSpawner {
public:
    WaveSpawner(const GameLogicConfig& gameLogicConfig, const BattleConfig& battleConfig, const GameConfig& gameConfig,
                const TweakValues& tweakValues);

    /// Makes the working copies of the enemy's waves, once, and places the obstacles of the first.
    void GenerateEnemyWavesAndSpawnObstacles(Board& board);
    /// The spawn step of a turn; true when it placed anything. Enemies that find no room come on a later turn.
    bool SpawnWave(Board& board, int turn);
    /// Places what fits of any wave, which may be null, and lets the board settle.
    SpawnedWave SpawnWave(const Wave* wave, Board& board, const WaveFilter& filter = {});
    void SpawnReinforcements(Board& board, int numUnits, const ReinforceOptions& options);

    /// What spawns for a placed unit: the line-up's unit of its element, when there is one.
    const UnitTypeConfig& GetUnitType(const UnitTypeConfig& typeToCheck, bool player) const;
    /// The enemies that come `futureTurns` after the next turn. Those of the next turn include all that are overdue.
    std::optional<Wave> GetEnemyWave(int currentTurn, int futureTurns) const;

private:
    /// `removeFromWave` is null, or the wave itself when it is a working copy that loses what is placed.
    SpawnedWave PlaceWave(const Wave& wave, Board& board, const WaveFilter& filter, Wave* removeFromWave);
    /// The spawn cost, or nothing when the unit does not fit. `fallOffset` is that of the unit's column.
    std::optional<int> PlaceItem(const WaveItem& item, Vector2i cell, Board& board, Fix64& fallOffset);

    const GameLogicConfig& gameLogicConfig;
    const BattleConfig& battleConfig;
    const GameConfig& gameConfig;
    std::optional<std::vector<Wave>> enemyWaves;
    /// Staggers the falling units, apart from the battle's random source.
    IntBasedMersenneTwister unimportantRandom;
    WaveGenerator waveGenerator;
};

}  // namespace grix
