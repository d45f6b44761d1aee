#pragma once

#include <optional>

#include "battle/definitions/levels/Wave.h"
#include "battle/matching/MatchFinder.h"
#include "battle/spawning/UnitTypePicker.h"

namespace grix {

struct GameLogicConfig;
struct TweakValues;

/// Invents reinforcements: cells behind the columns and units from the side's line-up, such that they fit, spread
/// out, and form no match that the tuning forbids. Every draw is from the battle's random source, in a fixed order.
/// Owned by the `WaveSpawner`, which places the result.
class WaveGenerator {
public:
    WaveGenerator(const GameLogicConfig& gameLogicConfig, const BattleConfig& battleConfig,
                  const GameConfig& gameConfig, const TweakValues& tweakValues);

    /// Adds to `intoWave` when there is one. Gives fewer units than asked when the room or the tries run out.
    /// With `requireStable`, not even a match that the player has prepared is completed.
    Wave GenerateRandomWave(Board& board, int numUnitsToSpawn, bool requireStable, std::optional<Wave> intoWave,
                            UnitElement preferElement);

    /// Whether the area lies in the designed rows, clear of holes, of units and of the items of `wave`, if given.
    static bool CanFitUnit(Vector2i anchor, Vector2i size, const Board& board, const Wave* wave);
    /// Whether a reinforcement can reach the cell from behind, and may stop there.
    static bool CanSpawnUnit(Vector2i pos, const Board& board, const Wave* wave);

private:
    class Generation;

    /// What a free cell adds to the chance of its column.
    int GetWeight(int y, int maxY) const;

    const GameLogicConfig& gameLogicConfig;
    const BattleConfig& battleConfig;
    const GameConfig& gameConfig;
    const TweakValues& tweakValues;
    /// Finds the forbidden matches.
    MatchFinder matchFinder;
    MatchFinder onlyRowsFinder;
    UnitTypePicker unitTypePicker;
};

}  // namespace grix
