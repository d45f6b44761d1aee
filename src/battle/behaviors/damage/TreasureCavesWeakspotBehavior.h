#pragma once

#include <optional>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "content/catalogue/modes/TreasureCavesConfiguration.h"

namespace grix {

struct TreasureCavesWeakspotBehaviorDefinition : UnitBehaviorDefinition {};

/// Marks a weak spot of the treasure caves event. The event's rules give it the damage at which it drops its stones,
/// and its view shows them; the hits themselves are the unit's own.
class TreasureCavesWeakspotBehavior final : public DefinedBehavior<TreasureCavesWeakspotBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    void SetThresholds(std::vector<TreasureCavesEventThreshold> list) { thresholds = std::move(list); }
    /// None until the rules have set them.
    const std::optional<std::vector<TreasureCavesEventThreshold>>& GetThresholds() const { return thresholds; }

private:
    std::optional<std::vector<TreasureCavesEventThreshold>> thresholds;
};

}  // namespace grix
