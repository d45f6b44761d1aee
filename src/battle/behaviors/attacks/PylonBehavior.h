#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct PylonBehaviorDefinition : UnitBehaviorDefinition {
    int attackDelay = 0;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, attackDelay);
};

/// Gives a pylon its first countdown.
class PylonBehavior final : public DefinedBehavior<PylonBehaviorDefinition> {
public:
    PylonBehavior(Definition populated, Unit& unit);
};

}  // namespace grix
