#pragma once

#include <vector>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct AddStrengthOnBuffHitBehaviorDefinition : UnitBehaviorDefinition {
    /// The groups of the buffs that count.
    BuffGroup buffGroups{};
    /// The unit ranks on which it works; empty for all.
    std::vector<int> onlyOnRanks;
    int addFixedStrength = 0;
    /// Add the evolve stat of the unit's spell.
    bool addEvolveStrength = false;
    bool addSpellPower = false;
    /// Refuse the buff, which the view shows as immunity.
    bool removeBuff = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, buffGroups, onlyOnRanks, addFixedStrength, addEvolveStrength,
                        addSpellPower, removeBuff);
};

/// A charging unit feeds on the buffs of chosen groups that reach it.
class AddStrengthOnBuffHitBehavior final : public DefinedBehavior<AddStrengthOnBuffHitBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    bool OnBuffAdded(IBuff& buff) override;

private:
    void AddStrength();
};

}  // namespace grix
