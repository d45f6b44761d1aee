#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "battle/board/SortableGrid.h"
#include "battle/board/UnitGridSlot.h"

namespace grix {

class IRandomIntGenerator;
struct GridDefinition;

/// The cells of one side's board, owned by that board. Row 0 faces the opponent; the back line stands in row
/// `size().y`, the first of the spare rows in which falling units wait before they settle.
class UnitGrid {
public:
    using Item = Unit;

    static constexpr int kExtraRows = 7;

    explicit UnitGrid(const GridDefinition& gridDefinition);
    ~UnitGrid();
    UnitGrid(const UnitGrid&) = delete;
    UnitGrid& operator=(const UnitGrid&) = delete;

    /// The designed width and height.
    Vector2i size() const { return designedSize; }
    int extraRows() const { return kExtraRows; }
    /// The designed rows and the back-line row.
    int sizePaddedY() const { return designedSize.y + 1; }

    /// The cell, spare rows included; null outside the grid.
    UnitGridSlot* GetSlot(int x, int y) const {
        const int rows = designedSize.y + kExtraRows;
        if (x < 0 || y < 0 || x >= designedSize.x || y >= rows) {
            return nullptr;
        }
        return slots[static_cast<size_t>(x * rows + y)].get();
    }
    UnitGridSlot* GetSlot(Vector2i position) const { return GetSlot(position.x, position.y); }

    /// Null for an empty cell and outside the grid.
    Unit* GetItem(int x, int y) const {
        const UnitGridSlot* slot = GetSlot(x, y);
        return slot != nullptr ? slot->unit : nullptr;
    }
    bool IsVoid(int x, int y) const {
        const UnitGridSlot* slot = GetSlot(x, y);
        return slot != nullptr && slot->IsVoid();
    }
    /// Whether the cell lies in the designed rows.
    bool IsWithinBounds(Vector2i position) const;

    /// Each unit once, in order of registration. The list changes as units come and go.
    const std::vector<Unit*>& GetAllUnits() const { return allUnits; }
    std::vector<Unit*> GetAllUnitsSnapshot() const { return allUnits; }
    bool HasTileEffects() const;
    /// Column by column, front to back. No spawner matches an empty tag.
    std::vector<Spawner*> GetSpawnersWithTag(std::string_view tag) const;
    /// The spawners' own random stream, which starts the same in every battle.
    IRandomIntGenerator& GetSpawnerRandom() const { return *spawnerRandom; }

    /// Anchors `unit` at `position`, unregistering whoever held its cells. A null unit empties that one cell.
    void SetUnit(Vector2i position, Unit* unit);
    /// Takes the unit anchored at `position` off the grid.
    void Remove(Vector2i position);
    void RemoveUnit(Unit* unit);
    /// Trades the occupants of two single cells, for the level editor.
    void SwapUnits(Vector2i from, Vector2i to);

    /// Commits a step of the sorter. Each unit that it moves slides over from where it was.
    void Set(const ScratchGrid<UnitGrid>& scratch);

    void StepStartTurn();
    /// Annihilates each unit once and empties the cells without telling their tile effects.
    void Destroy();

    const GridDefinition& gridDefinition;

private:
    void Unregister(Unit& unit);

    Vector2i designedSize;
    std::unique_ptr<IRandomIntGenerator> spawnerRandom;
    /// Column by column, front to back, spare rows included.
    std::vector<std::unique_ptr<UnitGridSlot>> slots;
    std::vector<Unit*> allUnits;
};

}  // namespace grix
