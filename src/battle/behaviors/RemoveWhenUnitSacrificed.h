#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/UnitType.h"

namespace grix {

struct UnitTypeConfig;

struct RemoveWhenUnitSacrificeBehaviorDefinition : UnitBehaviorDefinition {
    const UnitType* removeWithUnit = nullptr;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, removeWithUnit);
};

/// Kills its unit when a crusade sacrifices the creature that it belongs to, such as the one that summoned it.
class RemoveWhenUnitSacrificed final : public DefinedBehavior<RemoveWhenUnitSacrificeBehaviorDefinition> {
public:
    RemoveWhenUnitSacrificed(Definition populated, Unit& unit);

    void Destroy() override;

private:
    void OnUnitTypeToBeSacrificed(const UnitTypeConfig& unitType);
};

}  // namespace grix
