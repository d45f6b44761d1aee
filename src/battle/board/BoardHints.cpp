/*
 * Works out, for each column, the soonest visible enemy among the coming waves and how many turns
 * away it is. A refresh wipes the old entries, then asks the spawner for one wave at a time and
 * overwrites the columns in which that wave has something to show.
 */
#include "battle/board/BoardHints.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/spawning/WaveSpawner.h"

namespace grix {

namespace {

constexpr int kMaxFutureTurns = 2;

// Row 0 is tried first, so of two visible items in a column the one in the lower row wins. Hidden
// or typeless items are passed over.
std::shared_ptr<const WaveItem> FindFirstVisibleItem(const Wave& wave, int column) {
    for (int y = 0; y < wave.sizeY; ++y) {
        std::shared_ptr<const WaveItem> item = wave.GetUnit(column, y);
        if (item != nullptr && item->unitType != nullptr && !item->unitType->hiddenInWaves) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace

BoardHints::BoardHints(const Board& board, const WaveSpawner& spawner)
    : spawner(spawner), hintedUnitTypes(board.size().x), hintedUnitTypeTurns(board.size().x) {}

void BoardHints::UpdateHints(int turn) {
    ClearHints();

    // The nearer waves are read last, so each column ends with its soonest arrival.
    for (int futureTurns = kMaxFutureTurns; futureTurns >= 0; --futureTurns) {
        const std::optional<Wave> wave = spawner.GetEnemyWave(turn, futureTurns);
        if (!wave) {
            continue;
        }

        for (int x = 0; x < wave->sizeX; ++x) {
            if (std::shared_ptr<const WaveItem> item = FindFirstVisibleItem(*wave, x)) {
                // at() throws if a wave is wider than the board that sized these vectors.
                hintedUnitTypes.at(x) = std::move(item);
                hintedUnitTypeTurns.at(x) = futureTurns;
            }
        }
    }
}

void BoardHints::ClearHints() {
    std::ranges::fill(hintedUnitTypes, nullptr);
}

}  // namespace grix
