#pragma once

#include <memory>
#include <vector>

namespace grix {

class Board;
class WaveSpawner;
struct WaveItem;

/// Tells which enemy arrives next in each column, and when, for the hints behind the enemy's back line.
/// Owned and refreshed by `GameLogic`.
class BoardHints {
public:
    BoardHints(const Board& board, const WaveSpawner& spawner);

    void UpdateHints(int turn);
    /// Leaves the turn counts as they are.
    void ClearHints();

    /// Null when nothing is coming. The entry loses its type once it has spawned.
    const WaveItem* GetBaselineHint(int column) const { return hintedUnitTypes.at(column).get(); }
    /// 0 for the next wave, up to 2.
    int GetHintTurns(int column) const { return hintedUnitTypeTurns.at(column); }

private:
    const WaveSpawner& spawner;
    std::vector<std::shared_ptr<const WaveItem>> hintedUnitTypes;
    std::vector<int> hintedUnitTypeTurns;
};

}  // namespace grix
