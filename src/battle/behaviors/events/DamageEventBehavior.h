#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct DamageEventBehaviorDefinition : UnitBehaviorDefinition {
    /// The columns of the hits that count, relative to the unit's own, both ends included.
    int minOffsetX = 0;
    int maxOffsetX = 0;
    std::string sendEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, minOffsetX, maxOffsetX, sendEvent);
};

/// Sends a unit event for the hits that land in a range of columns around the unit. The hits are left as they are.
class DamageEventBehavior final : public DefinedBehavior<DamageEventBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    void SendEvent();
};

}  // namespace grix
