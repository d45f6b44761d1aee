#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct TreasureGnomeBehaviorDefinition : UnitBehaviorDefinition {
    /// The unit's attack delay at the start.
    int startAttackDelay = 0;

    /// Set on the asset only.
    void Describe(Archive& archive) override;
    void Expose(ObjectPopulator& populator) override { UnitBehaviorDefinition::Expose(populator); }
};

/// The treasure gnome attacks faster and faster: each finished attack takes a turn off the delay that it resets to.
class TreasureGnomeBehavior final : public DefinedBehavior<TreasureGnomeBehaviorDefinition> {
public:
    TreasureGnomeBehavior(Definition populated, Unit& unit);

    void OnAttackDone(Skill& skill) override;

    /// The delay the unit resets to after its next attack.
    int attackDelay = 0;
};

}  // namespace grix
