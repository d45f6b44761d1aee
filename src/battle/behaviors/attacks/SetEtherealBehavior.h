#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct SetEtherealBehaviorDefinition : UnitBehaviorDefinition {
    /// The state that it sets.
    bool ethereal = false;
    bool onMainAttack = false;
    bool onAttackForm = false;
    /// The lowest unit rank at which it acts.
    int fromRank = 0;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, ethereal, onMainAttack, onAttackForm, fromRank);
};

/// Makes the unit ethereal, or solid again, when it attacks or takes an attacking form.
class SetEtherealBehavior final : public DefinedBehavior<SetEtherealBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    void PreAttack(SkillProperties& properties, bool mainAttack) override;
    void OnSetForm(UnitForm form, const UnitState* oldState, UnitState& newState) override;

private:
    bool HasRank() const;
};

}  // namespace grix
