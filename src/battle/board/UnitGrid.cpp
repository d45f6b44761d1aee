/*
 * Keeps three records of who stands where in step: the occupant of each cell, the list of
 * registered units, and each unit's pointer back to its anchor cell. Placing a unit with `SetUnit`
 * or taking it off with `Remove` updates all three, through the cells' own `SetUnit`, so tile
 * effects hear of it. `Set` takes over the sorter's moves and leaves the list alone, while
 * `SwapUnits` and `Destroy` write the cells directly and tell no effect.
 */
#include "battle/board/UnitGrid.h"

#include <algorithm>
#include <utility>

#include "base/Require.h"
#include "battle/definitions/levels/GridDefinition.h"
#include "battle/flow/GrixRandom.h"
#include "battle/spawning/Spawner.h"
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

constexpr int kSpawnerSeed = 0;

// The spare cells share this one object and hold a reference to it, so it has to outlive them.
const GridSlotDefinition& SpareRowDefinition() {
    static const GridSlotDefinition definition;
    return definition;
}

}  // namespace

UnitGrid::UnitGrid(const GridDefinition& gridDefinition)
    : gridDefinition(gridDefinition),
      designedSize(gridDefinition.sizeX, gridDefinition.sizeY),
      spawnerRandom(std::make_unique<GrixRandom>(kSpawnerSeed)) {
    // Spawners draw their random units in this order.
    for (int x = 0; x < designedSize.x; ++x) {
        // `GetSlot` looks a cell up at `x * rows + y`, so this nesting must stay: with 5 designed
        // rows a column has 12 cells, and cell (2, 3) is entry 27.
        for (int y = 0; y < designedSize.y + kExtraRows; ++y) {
            const GridSlotDefinition& design = y < designedSize.y ? gridDefinition.GetSlot(x, y) : SpareRowDefinition();
            slots.push_back(std::make_unique<UnitGridSlot>(*this, design, x, y));
        }
    }
}

UnitGrid::~UnitGrid() = default;

bool UnitGrid::IsWithinBounds(Vector2i position) const {
    return position.x >= 0 && position.x < designedSize.x && position.y >= 0 && position.y < designedSize.y;
}

bool UnitGrid::HasTileEffects() const {
    return std::ranges::any_of(slots, &UnitGridSlot::HasTileEffects);
}

std::vector<Spawner*> UnitGrid::GetSpawnersWithTag(std::string_view tag) const {
    std::vector<Spawner*> spawners;
    if (tag.empty()) {
        return spawners;
    }

    for (const auto& slot : slots) {
        if (slot->spawner != nullptr && slot->spawner->definition.tag == tag) {
            spawners.push_back(slot->spawner.get());
        }
    }
    return spawners;
}

void UnitGrid::SetUnit(Vector2i position, Unit* unit) {
    UnitGridSlot& anchor = Required(GetSlot(position), "the cell lies on the grid");
    if (unit == nullptr) {
        anchor.SetUnit(nullptr);
        return;
    }

    const Vector2i footprint = unit->size();
    for (int x = 0; x < footprint.x; ++x) {
        for (int y = 0; y < footprint.y; ++y) {
            UnitGridSlot* slot = GetSlot(position + Vector2i(x, y));
            if (slot == nullptr) {
                continue;
            }
            // Also the unit itself, which so goes to the end of the list when it takes a new form.
            if (slot->unit != nullptr) {
                Unregister(*slot->unit);
            }
            slot->SetUnit(unit);
        }
    }

    // Only after the loop, since `Unregister` may have dropped this very unit and cleared its
    // slot.
    AddUnique(allUnits, unit);
    unit->SetSlot(&anchor);
}

void UnitGrid::Remove(Vector2i position) {
    Unit* unit = GetItem(position.x, position.y);
    if (unit == nullptr) {
        return;
    }

    Unregister(*unit);
    // Counted from `position`, which must therefore be the anchor: from another cell of a large
    // unit this would miss part of it.
    const Vector2i footprint = unit->size();
    for (int x = 0; x < footprint.x; ++x) {
        for (int y = 0; y < footprint.y; ++y) {
            if (UnitGridSlot* slot = GetSlot(position + Vector2i(x, y))) {
                slot->SetUnit(nullptr);
            }
        }
    }
}

void UnitGrid::RemoveUnit(Unit* unit) {
    if (unit != nullptr && unit->slot != nullptr) {
        Remove(unit->GetPosition());
    }
}

void UnitGrid::Unregister(Unit& unit) {
    RemoveFirst(allUnits, &unit);
    unit.SetSlot(nullptr);
}

void UnitGrid::SwapUnits(Vector2i from, Vector2i to) {
    UnitGridSlot& first = Required(GetSlot(from), "the cell lies on the grid");
    UnitGridSlot& second = Required(GetSlot(to), "the cell lies on the grid");

    std::swap(first.unit, second.unit);
    for (UnitGridSlot* slot : {&first, &second}) {
        if (slot->unit != nullptr) {
            slot->unit->SetSlot(slot);
        }
    }
}

void UnitGrid::Set(const ScratchGrid<UnitGrid>& scratch) {
    for (const auto& move : scratch.GetMoves()) {
        // A unit going from row 5 to row 3 gains an offset of 2, so anchor plus offset still gives
        // 5 and nothing jumps.
        move.item->offset.y += move.from.y - move.to.y;
        move.item->SetSlot(GetSlot(move.to));
        move.item->SetSorting();
    }
    // Writing in place works because `GetItem` falls back only on the old occupant of the same
    // cell, which is not overwritten yet.
    for (const auto& slot : slots) {
        slot->SetUnit(scratch.GetItem(slot->position.x, slot->position.y));
    }
}

void UnitGrid::StepStartTurn() {
    for (const auto& slot : slots) {
        slot->StepStartTurn();
    }
}

void UnitGrid::Destroy() {
    for (const auto& slot : slots) {
        const Unit* destroyed = slot->unit;
        if (destroyed == nullptr) {
            continue;
        }

        slot->Destroy();
        // Clearing the other cells of a large unit keeps the outer loop from destroying it again;
        // the old pointer is merely compared here.
        for (const auto& other : slots) {
            if (other->unit == destroyed) {
                other->unit = nullptr;
            }
        }
    }
    allUnits.clear();
}

}  // namespace grix
