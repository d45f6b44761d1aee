/*
 * Lists the stored fields of a spawner and its units, and works out the size of what it spawns.
 */
#include "battle/definitions/levels/SpawnerDefinition.h"

#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"

namespace grix {

void UnitSpawnWeight::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitType, unitForm, weight, instanceData);
}

Vector2i SpawnerDefinition::CalcSize(const SpawnerDefinition* definition) {
    // Only the first unit counts, even when the spawner picks at random. A null definition, an
    // empty list or a first unit without a type gives 1 x 1.
    if (definition == nullptr || definition->units.empty() || definition->units.front().unitType == nullptr) {
        return Vector2i::One;
    }
    return UnitCalculator::GetSpawnSize(*definition->units.front().unitType);
}

void SpawnerDefinition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tag, overrideBlueprintReference, hintBlueprintReference, activeFromStart, spawnChance,
                spawnTurnInsurance, minTurnsBetweenSpawns, randomUnits, startDelay, delayAfterDeathOfSpawnedUnit,
                maxSpawnedUnits, killUnitsOnTop, units);
}

}  // namespace grix
