/*
 * Turns designed and generated waves into units on a board. Placing goes through `PlaceWave`,
 * which walks the cells and hands each admitted item to `PlaceItem`, where the row, the type and
 * the fall offset are settled. Enemy waves are kept as working copies in `enemyWaves`; a placed
 * item loses its type there, so whatever found no room is tried again on a later turn. `PlaceWave`
 * and `SpawnReinforcements` can call each other, since a wave may ask for random units and these
 * arrive as a wave of their own.
 */
#include "battle/spawning/WaveSpawner.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/LevelEditorState.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

// Being fixed, it gives every spawner the same sequence of gaps.
constexpr int kUnimportantSeed = 666;
/// The gap between two falling units of a column is below this, in thousandths of a row.
constexpr int kMaxFallGap = 2600;

bool IsEditing() {
    return LevelEditorState::_enabled;
}

// Both filters may apply at once. A player type marked `alwaysWall` passes `dontSpawnPlayerUnits`,
// but still has to pass `onlyObstacles`.
bool Admits(const WaveFilter& filter, const UnitType& type) {
    if (filter.dontSpawnPlayerUnits && type.player && !type.data.alwaysWall) {
        return false;
    }
    return !filter.onlyObstacles || type.data.alreadyOnLevelInFirstWave;
}

/// A wave with items of its own, which a battle may use up.
Wave MakeWorkingCopy(const Wave& designed, Vector2i gridSize) {
    // Items are copied index by index, so the grid size has to match the layout of the designed
    // wave.
    Wave copy(gridSize.x, gridSize.y);
    copy.spawnRandomUnits = designed.spawnRandomUnits;
    for (int index = 0; index < designed.units_new.size(); ++index) {
        if (const std::shared_ptr<WaveItem> item = designed.units_new[index]) {
            // A fresh item is needed because `PlaceWave` clears `unitType` through the pointer; a
            // shared one would wipe the unit from the level's definition too.
            auto own = std::make_shared<WaveItem>();
            own->Set(*item);
            copy.units_new.Set(index, std::move(own));
        }
    }
    return copy;
}

/// The row at which a unit that comes from behind stops: its designed one, or behind what stands in its columns.
int FindRowFromBehind(const Board& board, Vector2i cell, int width) {
    // The row only grows, so the result lies behind the last unit of each column the unit covers.
    // Example: designed for row 2, with a last unit at row 3 that is 2 high, it moves to 3 + 2 =
    // 5, and to 6 if 5 is void.
    int row = cell.y;
    for (int x = cell.x; x < std::min(cell.x + width, board.size().x); ++x) {
        if (const Unit* last = board.GetLastUnitInColumn(x, false)) {
            row = std::max(row, last->GetPosition().y + last->size().y);
        }
        while (board.unitGrid.IsVoid(x, row)) {
            ++row;
        }
    }
    return row;
}

}  // namespace

WaveSpawner::WaveSpawner(const GameLogicConfig& gameLogicConfig, const BattleConfig& battleConfig,
                         const GameConfig& gameConfig, const TweakValues& tweakValues)
    : gameLogicConfig(gameLogicConfig),
      battleConfig(battleConfig),
      gameConfig(gameConfig),
      unimportantRandom(kUnimportantSeed),
      waveGenerator(gameLogicConfig, battleConfig, gameConfig, tweakValues) {}

void WaveSpawner::GenerateEnemyWavesAndSpawnObstacles(Board& board) {
    // The optional is set even for a level without waves, so later calls return here and never
    // restore units that were already placed.
    if (enemyWaves) {
        return;
    }

    enemyWaves = Map(board.unitGrid.gridDefinition.waves,
                     [&board](const Wave& designed) { return MakeWorkingCopy(designed, board.size()); });
    if (!enemyWaves->empty() && !IsEditing()) {
        Wave& first = enemyWaves->front();
        // The wave is passed as its own `removeFromWave`, so the obstacles placed now are gone
        // from it when turn 0 places the rest.
        PlaceWave(first, board, {.onlyObstacles = true}, &first);
    }
}

bool WaveSpawner::SpawnWave(Board& board, int turn) {
    GenerateEnemyWavesAndSpawnObstacles(board);
    if (board.side == Side::Player || IsEditing()) {
        // These waves are not working copies, so nothing is removed from them, and only the wave
        // of this very turn is placed.
        return SpawnWave(board.GetWave(turn), board).didSpawn;
    }

    bool didSpawn = false;
    // Starts from wave 0 each turn to pick up leftovers: on turn 2, waves 0, 1 and 2 are tried in
    // that order, so overdue units get the first claim on free cells.
    for (int index = 0; index <= turn && index < std::ssize(*enemyWaves); ++index) {
        Wave& wave = (*enemyWaves)[index];
        didSpawn |= PlaceWave(wave, board, {}, &wave).didSpawn;
    }
    return didSpawn;
}

SpawnedWave WaveSpawner::SpawnWave(const Wave* wave, Board& board, const WaveFilter& filter) {
    return wave != nullptr ? PlaceWave(*wave, board, filter, nullptr) : SpawnedWave();
}

SpawnedWave WaveSpawner::PlaceWave(const Wave& wave, Board& board, const WaveFilter& filter, Wave* removeFromWave) {
    const int fullPool =
        board.side == Side::Player ? battleConfig.reinforcementPool : battleConfig.enemyReinforcementPool;
    // Taken before anything is placed, so the cost of the designed units is weighed separately
    // below. Example: a pool of 10 with a population of 4 leaves 6; designed units costing 5 still
    // let the random ones come, those costing 6 do not.
    const int pool = fullPool - board.population;
    std::vector<Fix64> fallOffsets(board.size().x);
    SpawnedWave result;

    for (int y = 0; y < board.size().y; ++y) {
        for (int x = 0; x < board.size().x; ++x) {
            const std::shared_ptr<WaveItem> item = wave.GetUnit(x, y);
            if (item == nullptr || item->unitType == nullptr || !Admits(filter, *item->unitType)) {
                continue;
            }
            // `fallOffsets[x]` is shared by the items anchored in column x, and rows are walked
            // upwards from 0, so later rows get the larger offsets.
            const std::optional<int> cost = PlaceItem(*item, {x, y}, board, fallOffsets[x]);
            if (!cost) {
                continue;
            }

            result.didSpawn = true;
            result.totalCost += *cost;
            if (removeFromWave != nullptr) {
                // Marks the item as used: an item without a type is skipped by the next pass and
                // by `GetEnemyWave`.
                item->unitType = nullptr;
            }
        }
    }
    if (IsEditing()) {
        return result;
    }

    // Any room left in the pool brings the full number.
    if (wave.spawnRandomUnits > 0 && pool > result.totalCost) {
        SpawnReinforcements(board, wave.spawnRandomUnits, {});
        result.didSpawn = true;
        if (removeFromWave != nullptr) {
            // Without this the same random units would come again on each later turn, as
            // `SpawnWave` revisits the wave.
            removeFromWave->spawnRandomUnits = 0;
        }
    }

    board.Sort();
    return result;
}

std::optional<int> WaveSpawner::PlaceItem(const WaveItem& item, Vector2i cell, Board& board, Fix64& fallOffset) {
    const UnitType& asset = *item.unitType;
    const UnitTypeConfig* placedType = gameConfig.GetUnit(asset.data.id);
    if (placedType == nullptr) {
        return std::nullopt;
    }

    const Vector2i size = UnitCalculator::GetSpawnSize(&item);
    const bool fromBehind = asset.data.spawnFromBehind && !IsEditing();
    const Vector2i spawnPoint(cell.x, fromBehind ? FindRowFromBehind(board, cell, size.x) : cell.y);
    // In the editor a misfit is only logged and the unit is placed regardless; in a battle it is
    // left out, before it has drawn a gap or moved the column's offset.
    if (!WaveGenerator::CanFitUnit(spawnPoint, size, board, nullptr)) {
        if (!IsEditing()) {
            return std::nullopt;
        }
        GrixLogger::LogError("HEY! the {} does not fit!! at {},{}", asset.Name(), cell.x, cell.y);
    }

    // Example in thousandths: a draw of 1300 puts the first unit 1.3 rows up; if it is 1 high, the
    // next starts from 2.3, and a draw of 500 puts that one at 2.8. Adding the height keeps units
    // of one column from overlapping as they fall.
    const Fix64 offset = fallOffset + Fix64::FromIntFraction(unimportantRandom.Next(0, kMaxFallGap), 1000);
    fallOffset = offset + size.y;

    // Two people on one device both play the player's line-up.
    const Side lineupSide = battleConfig.level->data.localPvp ? Side::Player : board.side;
    const UnitTypeConfig& type = GetUnitType(*placedType, lineupSide == Side::Player);
    board.SpawnUnit(spawnPoint, type,
                    {.level = asset.player ? 0 : battleConfig.GetUnitLevel(&asset, board.side),
                     .unitConfig = battleConfig.GetUnitConfig(&type, lineupSide),
                     .fall = fromBehind,
                     .offsetY = offset,
                     .overrideForm = item.GetUnitFormToSpawn(),
                     .overrideUnitStats = item.overrideStats ? &item.unitStats : nullptr,
                     .instanceData = &item.instanceData});
    // The cost is that of the type that was really spawned, which may differ from the designed one
    // after the line-up swap.
    return UnitCalculator::GetSpawnCost(Required(type.GetUnitAsset()), gameLogicConfig);
}

const UnitTypeConfig& WaveSpawner::GetUnitType(const UnitTypeConfig& typeToCheck, bool player) const {
    if (IsEditing()) {
        return typeToCheck;
    }

    const UnitTypeConfig* type = &typeToCheck;
    // There is no early exit, so of several line-up units with the same element the last one wins.
    // Empty slots are skipped, and without a match the given type stays.
    for (const UnitTypeConfig* brought : player ? battleConfig.playerUnitTypes : battleConfig.opponentUnitTypes) {
        if (brought != nullptr && brought->element == typeToCheck.element && brought->id != typeToCheck.id) {
            type = brought;
        }
    }
    return *type;
}

void WaveSpawner::SpawnReinforcements(Board& board, int numUnits, const ReinforceOptions& options) {
    const LevelData& level = battleConfig.level->data;
    const bool dontSpawnPlayerUnits = board.side == Side::Player && battleConfig.disablePlayerWaves;

    if (options.initial) {
        if (level.disableFirstReinforce && !dontSpawnPlayerUnits) {
            // `disableFirstReinforce` has no effect on a player's side whose waves are disabled;
            // that side still gets its full number.
            numUnits = 0;
        }
    } else if (options.reinforceNo >= 0) {
        const Wave* designed = board.GetReinforcement(options.reinforceNo);
        // Designed units count by cost, not by head: with 8 asked for and designed units costing
        // 5, 3 are left to generate. A null wave costs 0.
        numUnits -= SpawnWave(designed, board, {.dontSpawnPlayerUnits = dontSpawnPlayerUnits}).totalCost;
    }

    const bool isPlayed = board.side == Side::Player || level.aiBattle || level.localPvp;
    const Wave generated = waveGenerator.GenerateRandomWave(board, numUnits, options.requireStable && isPlayed,
                                                            std::nullopt, options.preferElement);
    SpawnWave(&generated, board);
    board.nextReinforceProperties.reset();
}

std::optional<Wave> WaveSpawner::GetEnemyWave(int currentTurn, int futureTurns) const {
    if (!enemyWaves || enemyWaves->empty()) {
        return std::nullopt;
    }

    const int next = currentTurn + 1;
    if (futureTurns != 0) {
        // Example: at turn 3 with `futureTurns` 2, this looks up wave 3 + 1 + 2 = 6.
        const Wave* wave = FindAt(*enemyWaves, next + futureTurns);
        return wave != nullptr ? std::optional(*wave) : std::nullopt;
    }

    // Earlier waves are written last, as they are the first to be placed.
    Wave coming(enemyWaves->front().sizeX, enemyWaves->front().sizeY);
    // The start is capped at the last wave, so overdue units still show after the list has run
    // out: with 3 waves and `next` at 5, it goes 2, 1, 0.
    for (int turn = std::min(next, static_cast<int>(enemyWaves->size()) - 1); turn >= 0; --turn) {
        const WaveItemArray& items = (*enemyWaves)[turn].units_new;
        for (int index = 0; index < items.size(); ++index) {
            if (std::shared_ptr<WaveItem> item = items[index]; item != nullptr && item->unitType != nullptr) {
                coming.units_new.Set(index, std::move(item));
            }
        }
    }
    return coming;
}

}  // namespace grix
