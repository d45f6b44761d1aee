#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/UnitType.h"

namespace grix {

class GameEvents;
struct UnitTypeConfig;

struct RemoveWhenUnitSacrificeBehaviorDefinition : UnitBehaviorDefinition {
    /// The creature whose sacrifice takes this unit along.
    const UnitType* removeWithUnit = nullptr;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, removeWithUnit);
};

/// Kills its unit when a crusade sacrifices the creature that it belongs to, such as the one that summoned it. It
/// listens also while disabled.
class RemoveWhenUnitSacrificed final : public DefinedBehavior<RemoveWhenUnitSacrificeBehaviorDefinition> {
public:
    RemoveWhenUnitSacrificed(Definition populated, Unit& unit, GameEvents& gameEvents);

    void Destroy() override;

private:
    void RemoveOnTypeToBeSacrificed(const UnitTypeConfig& sacrificedUnit);

    GameEvents& gameEvents;
    /// The content id of `removeWithUnit`; empty without one.
    std::string removeWithUnit;
};

}  // namespace grix
