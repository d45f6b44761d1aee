/*
 * Decides turn by turn whether a cell brings a new unit, and which. A turn goes through
 * `Activate`, which settles on the next entry, asks for the wait, and then either counts the turn
 * or clears the cells and spawns. `SpawnedUnit` and the death of the unit reset the counters from
 * which the wait is worked out. A chosen entry stays until it has been spawned or the list is
 * replaced, so the footprint that is shown and the one that is cleared belong to the same unit.
 */
#include "battle/spawning/Spawner.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/board/Board.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/GridDefinition.h"
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

/// A random spawner repeats itself after this many units.
constexpr int kNumRandomPicks = 10;
constexpr int kReplacementWeight = 100;
// Must not be 0, which `Activate` takes as due.
constexpr int kNoSpawnComing = -1;

// A form set in the entry wins over the starting form of the type. An entry without a type gives
// its own form, even `Invalid`, as there is nothing else to read.
UnitForm GetFormToSpawn(const UnitSpawnWeight& entry) {
    const bool isDesigned = entry.unitForm != UnitForm::Invalid || entry.unitType == nullptr;
    return isDesigned ? entry.unitForm : entry.unitType->data.startingForm;
}

}  // namespace

// Leaves the waits, the start delay, the chance and `active` alone, so a spawner that was switched
// off stays off.
void SpawnerState::Reset() {
    spawnedUnitAlive = false;
    cycleIndex = 0;
    spawnedUnits = 0;
}

bool SpawnerState::IsEqual(const SpawnerState& other) const {
    return roundsSinceSpawn == other.roundsSinceSpawn && roundsSinceUnitDeath == other.roundsSinceUnitDeath &&
           cycleIndex == other.cycleIndex && spawnedUnits == other.spawnedUnits &&
           spawnedUnitAlive == other.spawnedUnitAlive && startDelay == other.startDelay;
}

void SpawnerState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, roundsSinceSpawn, roundsSinceUnitDeath, cycleIndex, spawnedUnits, spawnedUnitAlive, active,
                startDelay, spawnChance);
}

Spawner::Spawner(UnitGridSlot& unitGridSlot, IRandomIntGenerator& random)
    : definition(Required(unitGridSlot.definition.GetSpawner())),
      unitGridSlot(unitGridSlot),
      // The gaps count as waited already.
      spawnerState{.roundsSinceSpawn = definition.minTurnsBetweenSpawns,
                   .roundsSinceUnitDeath = definition.delayAfterDeathOfSpawnedUnit,
                   .active = definition.activeFromStart,
                   .startDelay = definition.startDelay,
                   .spawnChance = definition.spawnChance} {
    if (definition.randomUnits) {
        DrawRandomUnits(random);
    }
}

void Spawner::DrawRandomUnits(IRandomIntGenerator& random) {
    int totalWeight = 0;
    for (const UnitSpawnWeight& entry : definition.units) {
        totalWeight += entry.weight;
    }

    for (int pick = 0; pick < kNumRandomPicks; ++pick) {
        const int ticket = random.Next(totalWeight);
        int runningWeight = 0;
        for (const UnitSpawnWeight& entry : definition.units) {
            runningWeight += entry.weight;
            // With weights 30 and 70, ticket 29 takes the first entry and ticket 30 the second. An
            // entry without a type leaves its tickets to the next one that has a type; if none
            // follows, this pick adds nothing and the list ends up shorter.
            if ((ticket < runningWeight || totalWeight < 1) && entry.unitType != nullptr) {
                randomUnits.push_back(entry);
                break;
            }
        }
    }
}

void Spawner::GenerateNextSpawnUnitIfNeeded() {
    if (nextSpawnUnit || definition.units.empty()) {
        return;
    }

    if (!definition.randomUnits) {
        // The list may have become shorter since the index last moved.
        const auto numUnits = static_cast<int>(definition.units.size());
        // An index of 4 in a list cut to 3 entries gives entry 1, and the next one is 2.
        const int index = spawnerState.cycleIndex % numUnits;
        nextSpawnUnit = definition.units.at(index);
        spawnerState.cycleIndex = (index + 1) % numUnits;
    } else if (!randomUnits.empty()) {
        nextSpawnUnit = randomUnits[randomIndex];
        randomIndex = (randomIndex + 1) % randomUnits.size();
    }
}

bool Spawner::Activate(Board& board) {
    GenerateNextSpawnUnitIfNeeded();
    // The wait is asked first, so that the roll is drawn only when a spawn is due. A lost roll
    // counts as a turn without a spawn.
    if (GetTurnsUntilSpawn() != 0 || !PassesRoll(board)) {
        StepTurn();
        return false;
    }

    // Set before the outcome is known: a blocked cell has to wait out the gap between spawns
    // again. The chosen entry is kept, so the same unit is tried next time.
    spawnerState.roundsSinceSpawn = 0;
    if (!nextSpawnUnit || nextSpawnUnit->unitType == nullptr) {
        return false;
    }

    // A copy, since the units that go and come may have this spawner's list replaced.
    const UnitSpawnWeight next = *nextSpawnUnit;
    if (!MakeRoom(board)) {
        return false;
    }
    Unit* unit = board.SpawnUnit(unitGridSlot.position, *next.unitType, GetFormToSpawn(next), &next.instanceData);
    if (unit == nullptr) {
        return false;
    }
    // The counters are brought up to date before the listeners of `onSpawn` run, which may read
    // them.
    SpawnedUnit(*unit);
    onSpawn();

    nextSpawnUnit.reset();
    GenerateNextSpawnUnitIfNeeded();
    return true;
}

bool Spawner::PassesRoll(Board& board) const {
    return !IsRandom() || board.GetGameRandom().Next(100) < spawnerState.spawnChance;
}

bool Spawner::MakeRoom(Board& board) {
    const Vector2i footprint = GetSize();
    for (int x = 0; x < footprint.x; ++x) {
        for (int y = 0; y < footprint.y; ++y) {
            Unit* inTheWay = board.GetUnit(unitGridSlot.position + Vector2i(x, y));
            // Units are removed only when the design kills them, so a refusal here leaves the
            // board as it was.
            if (inTheWay != nullptr && !definition.killUnitsOnTop) {
                return false;
            }
            board.RemoveUnit(inTheWay, true);
        }
    }
    return true;
}

void Spawner::StepTurn() {
    ++spawnerState.roundsSinceSpawn;
    if (!spawnerState.spawnedUnitAlive) {
        ++spawnerState.roundsSinceUnitDeath;
    }
    // Runs down in the same turns as the gaps, not after them.
    if (spawnerState.startDelay > 0) {
        --spawnerState.startDelay;
    }
}

void Spawner::SpawnedUnit(Unit& unit) {
    unit.onDie.Subscribe(this, &Spawner::OnUnitDie);
    spawnerState.spawnedUnitAlive = true;
    spawnerState.roundsSinceSpawn = 0;
    spawnerState.roundsSinceUnitDeath = -1;
    ++spawnerState.spawnedUnits;
}

void Spawner::OnUnitDie(Unit& unit) {
    spawnerState.spawnedUnitAlive = false;
    // The next counted turn raises this to 0, which the subtraction of 1 in `PeekTurnsUntilSpawn`
    // makes up for.
    spawnerState.roundsSinceUnitDeath = -1;
    unit.onDie.Unsubscribe(this, &Spawner::OnUnitDie);
}

void Spawner::ReplaceUnits(const UnitType* unitType, const Board* board) {
    ReplaceUnits(std::span(&unitType, unitType != nullptr ? 1 : 0), board);
}

void Spawner::ReplaceUnits(std::span<const UnitType* const> unitTypes, const Board* board) {
    definition.units = Map(unitTypes, [](const UnitType* type) {
        return UnitSpawnWeight{.unitType = type, .weight = type != nullptr ? kReplacementWeight : 0};
    });

    // Otherwise a unit of the old list would still come once.
    nextSpawnUnit.reset();
    if (board != nullptr) {
        GenerateNextSpawnUnitIfNeeded();
    }
}

bool Spawner::IsSpent() const {
    // A maximum of 0 or less sets no limit.
    const bool allSpawned = definition.maxSpawnedUnits > 0 && spawnerState.spawnedUnits >= definition.maxSpawnedUnits;
    return allSpawned || !definition.IsSpawner();
}

int Spawner::GetTurnsUntilSpawn() {
    if (IsSpent()) {
        // Lasting: nothing in this class sets it to true again, not even `Reset`.
        spawnerState.active = false;
    }
    return PeekTurnsUntilSpawn();
}

int Spawner::PeekTurnsUntilSpawn() const {
    // A negative delay means that the spawner does not care whether its last unit lives.
    const bool waitsForDeath = definition.delayAfterDeathOfSpawnedUnit >= 0 && spawnerState.spawnedUnitAlive;
    if (waitsForDeath || !spawnerState.active || IsSpent()) {
        return kNoSpawnComing;
    }

    // The longer gap counts. With a delay of 2 the wait after a death is 2 - (-1) - 1 = 2, then 1,
    // then 0.
    int wait = std::max(definition.minTurnsBetweenSpawns - spawnerState.roundsSinceSpawn,
                        definition.delayAfterDeathOfSpawnedUnit - spawnerState.roundsSinceUnitDeath - 1);
    const int insurance = definition.spawnTurnInsurance - spawnerState.roundsSinceSpawn;
    // Caps the gaps: with a minimum of 5, an insurance of 3 and 1 round gone, the wait is 2
    // instead of 4.
    if (definition.spawnTurnInsurance > 0 && insurance >= 0) {
        wait = std::min(wait, insurance);
    }
    // The start delay comes in after the cap, so the insurance cannot shorten it.
    return std::max({wait, spawnerState.startDelay, 0});
}

// A chance of 0 needs no roll, just as 100 does, and such a spawner spawns as soon as it is due.
bool Spawner::IsRandom() const {
    return spawnerState.spawnChance > 0 && spawnerState.spawnChance < 100;
}

const UnitSpawnWeight* Spawner::GetNextSpawn() const {
    // Points into this spawner, so it holds only until the choice or the list changes.
    return nextSpawnUnit ? &*nextSpawnUnit : FindAt(definition.units, 0);
}

Vector2i Spawner::GetSize() const {
    const UnitSpawnWeight* next = GetNextSpawn();
    return next != nullptr ? UnitCalculator::GetSize(next->unitType, GetFormToSpawn(*next)) : Vector2i::One;
}

}  // namespace grix
