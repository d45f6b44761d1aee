#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct KillBehaviorDefinition : UnitBehaviorDefinition {
    std::string killEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, killEvent);
};

/// Kills the unit on a unit event.
class KillBehavior final : public DefinedBehavior<KillBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    void OnEvent(std::string_view eventName) override;
};

}  // namespace grix
