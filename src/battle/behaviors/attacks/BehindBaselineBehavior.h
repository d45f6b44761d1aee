#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct BehindBaselineBehaviorDefinition : UnitBehaviorDefinition {};

/// Sets the unit behind its board's last row as it is made.
class BehindBaselineBehavior final : public DefinedBehavior<BehindBaselineBehaviorDefinition> {
public:
    BehindBaselineBehavior(Definition populated, Unit& unit);
};

}  // namespace grix
