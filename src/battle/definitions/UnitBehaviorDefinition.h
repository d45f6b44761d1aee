#pragma once

#include <string>

#include "battle/definitions/ObjectPopulator.h"

namespace grix {

/// The designed parameters of a unit behaviour, shared by all units that have it.
struct UnitBehaviorDefinition : OverridableDefinition {
    /// Whether the behaviour starts enabled.
    bool enabled = true;
    /// The unit events that switch it on and off.
    std::string enableEvent;
    std::string disableEvent;

    GRIX_EXPOSED_FIELDS(OverridableDefinition, enabled, enableEvent, disableEvent);
};

/// One entry of a unit type's list of behaviours.
struct UnitBehaviorWrapper {
    /// The designer's label.
    std::string name;
    /// An entry without one is skipped.
    const UnitBehaviorDefinition* definition = nullptr;
    KeyValuePairs data;

    void Describe(Archive& archive);
};

}  // namespace grix
