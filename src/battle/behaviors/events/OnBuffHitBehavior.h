#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct OnBuffHitBehaviorDefinition : UnitBehaviorDefinition {
    /// Every buff is taken off again as it arrives.
    bool discardBuff = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, discardBuff);
};

/// Makes a unit that keeps no buff.
class OnBuffHitBehavior final : public DefinedBehavior<OnBuffHitBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    bool OnBuffAdded(IBuff& buff) override;
};

}  // namespace grix
