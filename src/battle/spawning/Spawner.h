#pragma once

#include <optional>
#include <span>
#include <vector>

#include "base/Event.h"
#include "battle/definitions/levels/SpawnerDefinition.h"

namespace grix {

class Board;
class IRandomIntGenerator;
class Unit;
class UnitGridSlot;

/// The counters of a spawner, which the snapshots of a replay record.
struct SpawnerState {
    int roundsSinceSpawn = 0;
    /// -1 while the last spawned unit lives.
    int roundsSinceUnitDeath = 0;
    /// The next entry of the unit list, when the spawner cycles through it.
    int cycleIndex = 0;
    int spawnedUnits = 0;
    bool spawnedUnitAlive = false;
    /// Bosses switch their spawners on and off with this.
    bool active = true;
    /// Turns left before the first spawn.
    int startDelay = 0;
    int spawnChance = 0;

    void Reset();
    /// Leaves `active` and `spawnChance` out.
    bool IsEqual(const SpawnerState& other) const;

    void Describe(Archive& archive);
};

/// A cell that brings a new unit every so many turns, such as a nest or a portal. Owned by its cell.
class Spawner : public Tracked {
public:
    /// The cell's design must have a spawner. One that picks at random draws all its picks now, from `random`.
    Spawner(UnitGridSlot& unitGridSlot, IRandomIntGenerator& random);

    /// The spawn step of a turn; true when a unit was spawned. Draws once when it is due and its chance is below 100.
    bool Activate(Board& board);
    /// Counts a turn without a spawn.
    void StepTurn();
    /// Counts `unit` as the latest spawn, and waits for its death.
    void SpawnedUnit(Unit& unit);
    void GenerateNextSpawnUnitIfNeeded();

    /// Gives the spawner other units to cycle through; with a board the next one is chosen at once. The picks of a
    /// random spawner stay as they were drawn.
    void ReplaceUnits(const UnitType* unitType, const Board* board);
    void ReplaceUnits(std::span<const UnitType* const> unitTypes, const Board* board);

    /// -1 when no spawn is coming. Switches a spent spawner off.
    int GetTurnsUntilSpawn();
    /// The same, switching nothing off: what a view may ask, so that showing a battle cannot change it.
    int PeekTurnsUntilSpawn() const;
    /// It has brought all the units it may, or its design brings none.
    bool IsSpent() const;
    /// Whether a spawn that is due still depends on a roll.
    bool IsRandom() const;
    /// The chosen next unit, else the first of the design, else null.
    const UnitSpawnWeight* GetNextSpawn() const;
    /// The footprint of that unit.
    Vector2i GetSize() const;
    bool IsActiveSpawner() const { return definition.IsSpawner() && spawnerState.active; }

    /// A copy of the design, which the rules of a mode may change.
    SpawnerDefinition definition;
    /// Where the spawned units are anchored.
    UnitGridSlot& unitGridSlot;
    SpawnerState spawnerState;
    Event<> onSpawn;

private:
    void DrawRandomUnits(IRandomIntGenerator& random);
    bool PassesRoll(Board& board) const;
    /// False when a unit stays in the way.
    bool MakeRoom(Board& board);
    void OnUnitDie(Unit& unit);

    std::optional<UnitSpawnWeight> nextSpawnUnit;
    std::vector<UnitSpawnWeight> randomUnits;
    size_t randomIndex = 0;
};

}  // namespace grix
