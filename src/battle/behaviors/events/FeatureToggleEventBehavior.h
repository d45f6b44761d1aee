#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct FeatureToggleEventBehaviorDefinition : UnitBehaviorDefinition {
    /// Carried with the data; no rule chooses between them.
    std::string eventIfFeatureEnabled;
    std::string eventIfFeatureDisabled;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, eventIfFeatureEnabled, eventIfFeatureDisabled);
};

/// Carries designer data and acts only through its enable and disable events.
class FeatureToggleEventBehavior final : public DefinedBehavior<FeatureToggleEventBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;
};

}  // namespace grix
