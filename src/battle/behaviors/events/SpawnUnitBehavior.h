#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/UnitType.h"

namespace grix {

struct SpawnUnitBehaviorDefinition : UnitBehaviorDefinition {
    /// From the unit's cell.
    int offsetX = 0;
    int offsetY = 0;
    const UnitType* unit = nullptr;
    std::string spawnEvent;
    /// Spawn also when the unit is made.
    bool spawnImmediately = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, offsetX, offsetY, unit, spawnEvent, spawnImmediately);
};

/// Spawns a unit beside its own on a unit event, when the cell is free.
class SpawnUnitBehavior final : public DefinedBehavior<SpawnUnitBehaviorDefinition> {
public:
    SpawnUnitBehavior(Definition populated, Unit& unit);

    void OnEvent(std::string_view eventName) override;

private:
    void Spawn();
};

}  // namespace grix
