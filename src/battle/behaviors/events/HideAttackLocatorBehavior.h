#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct HideAttackLocatorBehaviorDefinition : UnitBehaviorDefinition {};

/// Keeps the unit's number plate hidden.
class HideAttackLocatorBehavior final : public DefinedBehavior<HideAttackLocatorBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    void FixedUpdate() override;
};

}  // namespace grix
