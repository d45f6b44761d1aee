#pragma once

#include <memory>

#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/levels/TinyArray.h"
#include "battle/definitions/levels/WaveItemInstanceData.h"
#include "content/units/UnitStats.h"

namespace grix {

struct UnitType;

/// One placement of a unit in a wave.
struct WaveItem {
    /// Null in an empty placement.
    const UnitType* unitType = nullptr;
    /// `Invalid` stands for the type's starting form.
    UnitForm unitForm = UnitForm::Invalid;
    /// Spawn with `unitStats` and not with the stats of the level.
    bool overrideStats = false;
    UnitStats unitStats;
    WaveItemInstanceData instanceData;

    UnitForm GetUnitFormToSpawn() const;
    /// Takes the other's content; false when that changes nothing.
    bool Set(const WaveItem& other);
    /// Empties the placement but for its instance data; true when it had a type.
    bool Reset();

    bool operator==(const WaveItem&) const = default;
    void Describe(Archive& archive);
};

using WaveItemArray = TinyArray<WaveItem>;

/// The units that enter one side on one turn, laid out on its grid. A copy has its own layout but the same items, so
/// a battle can take items out of its copy without changing the level.
struct Wave {
    Wave() = default;
    Wave(int sizeX, int sizeY) { Reset(sizeX, sizeY); }

    void Reset(int newSizeX, int newSizeY);
    /// Keeps the items by their index in the array, not by their cell.
    void Resize(int newSizeX, int newSizeY);

    /// Null for an empty cell and outside the array.
    std::shared_ptr<WaveItem> GetUnit(int x, int y) const { return units_new[IndexOf(x, y)]; }
    /// Null empties the cell.
    void SetUnit(int x, int y, std::shared_ptr<WaveItem> item) { units_new.Set(IndexOf(x, y), std::move(item)); }
    /// Swaps the two cells.
    void MoveUnit(int fromX, int fromY, int toX, int toY);
    /// False when there is nothing to copy or nothing changes.
    bool CopyUnit(int fromX, int fromY, int toX, int toY);
    /// True when the cell held an item.
    bool RemoveUnit(int x, int y);

    /// The items that have a type.
    int GetNumUnits() const;
    /// No item at all, not even one without a type.
    bool IsEmpty() const { return units_new.Count() == 0; }

    /// Row by row.
    WaveItemArray units_new;
    /// Generated units that are added when the wave spawns.
    int spawnRandomUnits = 0;
    int sizeX = 0;
    int sizeY = 0;

private:
    int IndexOf(int x, int y) const { return x + y * sizeX; }
};

}  // namespace grix
