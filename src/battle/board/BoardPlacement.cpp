/*
 * Answers where something can go on a board: the row in which a unit lands in a column, a random
 * free area, or a random spot to hit. Column searches walk up from row 0 and decide from the grid
 * alone. The random searches first narrow the choice and then draw from the game's own generator,
 * so each draw moves that generator on. A search that finds no cell returns nullopt.
 */
#include <algorithm>

#include "battle/board/Board.h"
#include "battle/spawning/Spawner.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

// The end corner is exclusive: anchor (1,2) with size (2,1) covers (1,2) and (2,2), but not (3,2).
bool AnyLiesInArea(const std::vector<Vector2i>& cells, Vector2i anchor, Vector2i areaSize) {
    const Vector2i end = anchor + areaSize;
    return std::ranges::any_of(cells, [&](Vector2i cell) {
        return cell.x >= anchor.x && cell.x < end.x && cell.y >= anchor.y && cell.y < end.y;
    });
}

void AddArea(std::vector<Vector2i>& cells, Vector2i anchor, Vector2i areaSize) {
    for (int x = 0; x < areaSize.x; ++x) {
        for (int y = 0; y < areaSize.y; ++y) {
            cells.push_back(anchor + Vector2i(x, y));
        }
    }
}

}  // namespace

// Finds the first fitting row behind the last blocker. With units in rows 0, 1 and 3 of a column
// of six, row 2 is taken first, row 3 drops it again, and row 4 is returned. With
// allowMoveToAnyFreeSpot nothing is dropped and the answer is row 2.
std::optional<Vector2i> Board::GetFirstEmptySlotInColumnThatCanFitUnit(int targetX, const Unit* unit,
                                                                       bool allowMoveToAnyFreeSpot) const {
    const Vector2i footprint = unit != nullptr ? unit->size() : Vector2i::One;
    if (targetX < 0 || targetX > size().x - footprint.x) {
        return std::nullopt;
    }

    std::optional<Vector2i> landing;
    for (int y = 0; y < size().y; ++y) {
        const Unit* occupant = GetUnit(targetX, y);
        const bool fallThrough = occupant != nullptr && occupant->IsFallthrough();
        // The unit's own cells count as free, so it doesn't block its own column.
        bool free = occupant == nullptr || occupant == unit;
        // A row too near the end for the footprint doesn't fit, yet stays free and so keeps an
        // earlier landing. A unit two rows high on six rows can't anchor in row 5, but a landing
        // in row 4 survives.
        bool fits = free && !unitGrid.IsVoid(targetX, y) && y + footprint.y <= size().y;
        // For a larger unit, an obstacle in a neighbouring column blocks just like one in this
        // column.
        if (fits && !fallThrough && !IsAreaFreeFor(unit, {targetX, y}, footprint)) {
            fits = false;
            free = false;
        }

        // What blocks the column hides every gap in front of it.
        if (!free && !allowMoveToAnyFreeSpot && !fallThrough) {
            landing.reset();
        }
        if (fits && !landing) {
            landing = Vector2i(targetX, y);
        }
    }
    return landing;
}

// With a null unit, any occupant blocks the area.
bool Board::IsAreaFreeFor(const Unit* unit, Vector2i anchor, Vector2i areaSize) const {
    for (int x = anchor.x; x < anchor.x + areaSize.x; ++x) {
        for (int y = anchor.y; y < anchor.y + areaSize.y; ++y) {
            const Unit* occupant = GetUnit(x, y);
            if ((occupant != nullptr && occupant != unit) || unitGrid.IsVoid(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// Takes the first gap even when units stand behind it: with rows 0 and 2 filled, the answer is row
// 1.
std::optional<Vector2i> Board::GetFirstEmptySlotInColumn(int targetX) const {
    for (Vector2i cell(targetX, 0); Contains(cell); ++cell.y) {
        if (IsAreaFreeFor(nullptr, cell, Vector2i::One)) {
            return cell;
        }
    }
    return std::nullopt;
}

std::optional<Vector2i> Board::GetRandomPositionThatFitsSize(Vector2i areaSize, bool allowSpawners, int minY, int maxY,
                                                             bool allowUnits) {
    const std::vector<Vector2i> blocked = GetBlockedCells(allowSpawners, allowUnits);
    // The whole area must end by maxY, which is inclusive. For maxY 9, six rows and an area two
    // high this gives 5 - 2 + 1 = 4, covering rows 4 and 5.
    const int lastAnchorRow = std::min(maxY, size().y - 1) - areaSize.y + 1;

    std::vector<Vector2i> candidates;
    for (int x = 0; x <= size().x - areaSize.x; ++x) {
        for (int y = std::max(minY, 0); y <= lastAnchorRow; ++y) {
            if (!AnyLiesInArea(blocked, {x, y}, areaSize)) {
                candidates.emplace_back(x, y);
            }
        }
    }

    if (candidates.empty()) {
        return std::nullopt;
    }
    return candidates[GetGameRandom().Next(static_cast<int>(candidates.size()))];
}

std::vector<Vector2i> Board::GetBlockedCells(bool allowSpawners, bool allowUnits) const {
    std::vector<Vector2i> blocked;
    for (int x = 0; x < size().x; ++x) {
        for (int y = 0; y < size().y; ++y) {
            const UnitGridSlot& slot = *unitGrid.GetSlot(x, y);
            // An active spawner blocks the whole area it covers, not just its own slot. When
            // spawners are allowed, the slot is still tested for void and for units.
            if (!allowSpawners && slot.spawner != nullptr && slot.spawner->IsActiveSpawner()) {
                AddArea(blocked, slot.position, slot.spawner->GetSize());
            } else if (slot.IsVoid() || (!allowUnits && !slot.IsEmpty())) {
                blocked.push_back(slot.position);
            }
        }
    }
    return blocked;
}

RandomPosition Board::GetRandomPosition(bool canBeEmpty, bool mustBeStunnableUnit, int aoeX, int aoeY,
                                        bool includeBaseline) {
    IRandomIntGenerator& random = GetGameRandom();

    // canBeEmpty and mustBeStunnableUnit matter only for a single cell. Larger areas, and a search
    // that leaves no candidate, fall through to a purely random position.
    if (aoeX == 1 && aoeY == 1 && !canBeEmpty) {
        std::vector<Unit*> candidates = unitGrid.GetAllUnitsSnapshot();
        if (mustBeStunnableUnit) {
            std::erase_if(candidates, [](const Unit* unit) { return !unit->IsStunnable(); });
        }
        if (!candidates.empty()) {
            const Unit* target = candidates[random.Next(static_cast<int>(candidates.size()))];
            return {.position = target->GetPosition(), .foundTarget = true};
        }
    }

    const int numRows = includeBaseline ? size().y + 1 : size().y;
    const int x = random.Next(size().x - aoeX + 1);
    const int y = random.Next(numRows - aoeY + 1);
    // With six rows, the baseline included and aoeY 2, y runs from 0 to 5. At y = 5 the area
    // reaches row 6, and 5 + 2 > 6 reports a baseline hit.
    return {.position = {x, y}, .baselineHit = y + aoeY > size().y};
}

}  // namespace grix
