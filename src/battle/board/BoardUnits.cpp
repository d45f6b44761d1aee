/*
 * Finds, spawns, moves and removes the units of one board. The pool supplies the unit objects, the
 * grid records where they stand, and the population total follows their cost, so a spawn or
 * removal has to update grid and total together. The SpawnUnit overloads fill in options and all
 * end in the last one, which checks the slot and sets the unit up. Code that removes units while
 * walking them works on a copy, because removal changes the grid's live list.
 */
#include <algorithm>

#include "battle/board/Board.h"
#include "battle/board/GridSorter.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/spawning/Spawner.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitPool.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupUtil.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

/// A move may end in the back-line row and in the one behind it.
constexpr int kSpareRowsForMoves = 2;

// A unit without a state carries no tags.
bool CarriesAll(const Unit& unit, UnitTags tag) {
    return unit.unitState && HasFlag(unit.unitState->tags, tag);
}

}  // namespace

Unit* Board::GetUnit(int unitId) const {
    return unitPool->GetActiveUnit(unitId);
}

bool Board::TaunterExists() const {
    return std::ranges::any_of(unitGrid.GetAllUnits(), &Unit::IsTaunting);
}

Unit* Board::GetLastUnitInColumn(int column, bool includeFallThrough) const {
    // Starts in the padded rows, so a unit waiting behind the board counts as the last one.
    for (int y = unitGrid.sizePaddedY() - 1; y >= 0; --y) {
        Unit* unit = GetUnit(column, y);
        if (unit != nullptr && (includeFallThrough || !unit->IsFallthrough())) {
            return unit;
        }
    }
    return nullptr;
}

// Looks only at the board's own rows, unlike GetLastUnitInColumn.
Unit* Board::GetFirstUnitInColumn(int column, bool includeDying) const {
    for (int y = 0; y < size().y; ++y) {
        Unit* unit = GetUnit(column, y);
        if (unit != nullptr && (includeDying || !(unit->IsDying() || unit->IsDead()))) {
            return unit;
        }
    }
    return nullptr;
}

std::vector<Unit*> Board::GetAllUnitsWithTag(UnitTags tag) const {
    std::vector<Unit*> units = unitGrid.GetAllUnitsSnapshot();
    std::erase_if(units, [tag](const Unit* unit) { return !CarriesAll(*unit, tag); });
    return units;
}

Unit* Board::GetFirstUnitWithTag(UnitTags tag) const {
    const std::vector<Unit*>& units = unitGrid.GetAllUnits();
    const auto found = std::ranges::find_if(units, [tag](const Unit* unit) { return CarriesAll(*unit, tag); });
    return found != units.end() ? *found : nullptr;
}

// Takes the level and the unit config from this side's battle setup and marks the unit as coming
// from a match. Returns null when the type has no config.
Unit* Board::SpawnUnit(Vector2i spawnPoint, const UnitType& unitType, UnitForm form,
                       const WaveItemInstanceData* instanceData) {
    const UnitTypeConfig* typeConfig = gameConfig.GetUnit(unitType.data.id);
    if (typeConfig == nullptr) {
        return nullptr;
    }

    return SpawnUnit(spawnPoint, *typeConfig,
                     {.level = battleConfig.GetUnitLevel(&unitType, side),
                      .unitConfig = battleConfig.GetUnitConfig(typeConfig, side),
                      .fromMatch = true,
                      .overrideForm = form,
                      .instanceData = instanceData});
}

// Leaves unitConfig at its default, where the UnitType overload looks one up for this side.
Unit* Board::SpawnUnit(Vector2i spawnPoint, const UnitTypeConfig& unitTypeConfig, UnitForm form,
                       const WaveItemInstanceData* instanceData) {
    return SpawnUnit(spawnPoint, unitTypeConfig,
                     {.level = battleConfig.GetUnitLevel(unitTypeConfig.GetUnitAsset(), side),
                      .fromMatch = true,
                      .overrideForm = form,
                      .instanceData = instanceData});
}

Unit* Board::SpawnUnit(Vector2i spawnPoint, const UnitType& unitType, const SpawnOptions& options) {
    const UnitTypeConfig* typeConfig = gameConfig.GetUnit(unitType.data.id);
    return typeConfig != nullptr ? SpawnUnit(spawnPoint, *typeConfig, options) : nullptr;
}

// Returns null, with nothing taken from the pool, when the slot is outside the grid or occupied.
// Only the anchor slot is tested here, whatever the size of the unit.
Unit* Board::SpawnUnit(Vector2i spawnPoint, const UnitTypeConfig& unitTypeConfig, const SpawnOptions& options) {
    UnitGridSlot* slot = unitGrid.GetSlot(spawnPoint);
    if (slot == nullptr) {
        GrixLogger::LogError("Tried to spawn a unit at ({},{}) which is outside of the grid", spawnPoint.x,
                             spawnPoint.y);
        return nullptr;
    }
    if (!slot->IsEmpty()) {
        GrixLogger::LogError("Tried to spawn a unit at ({},{}) but a unit already exists there", spawnPoint.x,
                             spawnPoint.y);
        return nullptr;
    }

    const UnitType& asset = Required(unitTypeConfig.GetUnitAsset(), "a unit in play has its designed asset");
    // Both the caller and the unit type must allow the fall.
    const bool falls = options.fall && asset.data.fall;

    Unit& unit = unitPool->GetUnit();
    unit.SetSlot(slot);
    // Sent before SetType, so listeners can't yet rely on the new type or level.
    // UnitSpawnedAndInitialized, sent at the end, is the event for those.
    gameEvents.UnitSpawned(unit);
    unit.SetType(&unitTypeConfig, options.level, options.unitConfig, options.overrideForm, options.overrideUnitStats,
                 options.instanceData);
    unitGrid.SetUnit(spawnPoint, &unit);
    unit.Init();

    // A falling unit starts beyond the last row: with six rows and spawn row 2 it has 6 - 2 = 4
    // rows to fall, plus offsetY. Otherwise the distance is zero.
    unit.SetSpawning(falls ? Fix64(size().y - spawnPoint.y) + options.offsetY : Fix64::Zero, options.attackOnLanding);
    // A unit from a match shows the spawn effect even when it also falls.
    if (options.fromMatch) {
        unit.view->OnSpawn();
    } else if (falls) {
        unit.view->OnReinforce();
    }

    // Added once the type is set. Each removal subtracts the cost again.
    population += unit.GetPopulationCost();
    gameEvents.UnitSpawnedAndInitialized(unit);
    return &unit;
}

void Board::MoveUnit(Vector2i from, Vector2i to, bool willMatch) {
    Unit* unit = GetUnit(from);
    if (unit == nullptr) {
        return;
    }
    // A move onto the same cell still reports OnMoved, but skips OnMove and leaves
    // latestActionColumn unchanged.
    if (from == to) {
        unit->OnMoved();
        return;
    }

    // On a board of 7 by 6, a single-cell unit may go up to (6,7), two rows past the last one. A
    // unit of 2 by 2 stops at (5,6), so that its far edge ends in the same row.
    const Vector2i lastAnchor = size() + Vector2i(0, kSpareRowsForMoves) - unit->size();
    if (to.x < 0 || to.y < 0 || to.x > lastAnchor.x || to.y > lastAnchor.y) {
        GrixLogger::LogError("Unit [{}] is trying to move outside of grid boundaries!", Required(unit->type).data.id);
        return;
    }

    latestActionColumn = to.x;
    // OnMove runs while the grid still holds the old position, OnMoved once it holds the new one.
    unit->OnMove(from, to, willMatch);
    // Taken out before it is put back, since the new area of a large unit may overlap its old one.
    unitGrid.RemoveUnit(unit);
    unitGrid.SetUnit(to, unit);
    unit->OnMoved();
}

void Board::SwapUnits(Vector2i from, Vector2i to) {
    unitGrid.SwapUnits(from, to);
}

void Board::RemoveUnit(Unit* unit, bool annihilate) {
    if (unit == nullptr) {
        return;
    }

    population -= unit->GetPopulationCost();
    unitGrid.RemoveUnit(unit);
    unit->Destroy(annihilate);
}

// Records the column as the latest action and ends the unit through Delete, where RemoveUnit uses
// Destroy.
void Board::UserRemoveUnit(Unit& unit) {
    latestActionColumn = unit.GetPosition().x;
    unit.Delete();
    population -= unit.GetPopulationCost();
    unitGrid.RemoveUnit(&unit);
}

void Board::RemoveAll(bool annihilate) {
    for (Unit* unit : unitGrid.GetAllUnitsSnapshot()) {
        RemoveUnit(unit, annihilate);
    }
}

void Board::RemoveDeadUnits() {
    std::vector<Unit*> dead;
    std::ranges::copy_if(unitGrid.GetAllUnits(), std::back_inserter(dead), &Unit::IsDead);
    for (Unit* unit : dead) {
        RemoveUnit(unit, false);
    }
}

// Clears the extra rows behind the board, for instance rows 6 and 7 when six rows have two extra.
// Units of a fall-through type are spared, while a unit without a type is removed.
void Board::KillOutSiders() {
    for (int x = 0; x < size().x; ++x) {
        for (int y = size().y; y < size().y + unitGrid.extraRows(); ++y) {
            Unit* unit = GetUnit(x, y);
            if (unit != nullptr && (unit->type == nullptr || !unit->type->data.fallThrough)) {
                unit->view->OnDelete();
                RemoveUnit(unit, false);
            }
        }
    }
}

bool Board::Sort() {
    return GridSorter::Sort(unitGrid);
}

bool Board::ActivateSpawners() {
    bool spawned = false;
    for (int x = 0; x < size().x; ++x) {
        for (int y = 0; y < size().y; ++y) {
            if (Spawner* spawner = unitGrid.GetSlot(x, y)->spawner.get()) {
                // Each spawner is activated, even after one has already spawned something.
                spawned |= spawner->Activate(*this);
            }
        }
    }
    return spawned;
}

void Board::SetNextReinforceElementPercent(UnitElement element, int percent) {
    // Replaces any properties still pending, and does so even when the early return below leaves
    // the new ones at their defaults.
    ReinforceProperties& properties = nextReinforceProperties.emplace();
    const auto numElements =
        static_cast<int>(side == Side::Player ? battleConfig.playerUnitTypes.size() : properties.elementWeights.size());
    if (numElements < 2) {
        return;
    }

    // The element must have the highest weight to be the one that is forced.
    const int weight = numElements == 2 && percent == 50 ? 51 : percent;
    // The rest is shared out in whole numbers: 50 percent among three elements leaves 50 / 2 = 25
    // for each other one. With two elements, 50 would tie at 50 to 50, so 51 against 49 is used.
    properties.elementWeights.fill((100 - weight) / (numElements - 1));
    properties.elementWeights[LineupUtil::GetLineupIndex(element)] = weight;
    properties.forceAtLeastOfHighestWeight = true;
}

}  // namespace grix
