#pragma once

#include <optional>
#include <vector>

#include "battle/definitions/levels/SpawnerDefinition.h"
#include "battle/definitions/levels/Wave.h"

namespace grix {

/// The design of one cell.
struct GridSlotDefinition {
    /// A hole in the board.
    bool isVoid = false;
    /// Reinforcements never spawn here, but units may stand here.
    bool isBlockerVoid = false;
    std::optional<SpawnerDefinition> spawner2;
    bool tileEffectsDisabled = false;

    /// Whether reinforcements must stay off the cell.
    bool IsVoid() const { return isVoid || isBlockerVoid; }
    bool HasSpawnerDefinition() const { return spawner2.has_value(); }
    const SpawnerDefinition* GetSpawner() const { return spawner2 ? &*spawner2 : nullptr; }
    void Reset() { *this = {}; }

    bool operator==(const GridSlotDefinition&) const = default;
    void Describe(Archive& archive);
};

/// The design of one side of a battle: its cells and its waves. In a level both are drawn as rows of characters, the
/// front row first. A dot is a plain cell or no unit, and what is left out at the end of a row, or of the rows, is too:
///
///     "enemyGridDefinition": {
///         "sizeX": 5, "sizeY": 4,
///         "cells": ["#...#", "..S"],
///         "cellLegend": {"S": {"spawner": {"spawnChance": 100, "units": [{"unitType": "units/bat.json"}]}}},
///         "legend": {"g": "units/imp.json", "W": {"unitType": "units/imp.json", "unitForm": "Wall"}},
///         "waves": [[".W.W", ".g.g"], [], {"rows": ["..g"], "spawnRandomUnits": 3}]
///     }
///
/// Among the cells, `#` is a hole and `x` a cell without reinforcements. A large unit is drawn at its anchor only.
struct GridDefinition {
    GridDefinition() { InitGrid(); }

    /// Makes all cells new and plain.
    void InitGrid();
    /// The cell must lie in the grid.
    GridSlotDefinition& GetSlot(int x, int y);
    const GridSlotDefinition& GetSlot(int x, int y) const;
    /// Keeps the cells that still fit, and resizes every wave.
    void Resize(int newSizeX, int newSizeY);
    void ResetGrid();

    // For the level editor. `list` is `waves` or `reinforcements`.

    void AddWave(std::vector<Wave>& list) const;
    /// Appends when there is no such index.
    void InsertWave(std::vector<Wave>& list, int index) const;
    static void RemoveWave(std::vector<Wave>& list, int index);
    void ResetWave(std::vector<Wave>& list, int index) const;

    // These give the number of placements that they changed.
    static int ReplaceUnit(Wave& wave, const UnitType* from, const UnitType* to);
    static int ReplaceUnit(std::vector<Wave>& list, const UnitType* from, const UnitType* to);
    int ReplaceUnit(const UnitType* from, const UnitType* to);

    void Describe(Archive& archive);

    int sizeX = 8;
    int sizeY = 8;
    /// Row by row.
    std::vector<GridSlotDefinition> slots;
    /// Wave t spawns on turn t.
    std::vector<Wave> waves;
    /// By the number of the reinforcement. Those that are not designed are generated.
    std::vector<Wave> reinforcements;
};

}  // namespace grix
