#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct BaselineDamageBehaviorDefinition : UnitBehaviorDefinition {
    /// Factor on what the board takes.
    int multiplier = 1;
    /// Set on the asset only: no cap on what one hit deals to the board.
    bool unitCanDieWithoutCompletingLevel = false;
    /// The unit takes the hit as well.
    bool damageUnit = false;
    bool triggerNumberEffect = true;
    /// Sent when part of a hit was blocked.
    std::string damageBlockedEvent;

    void Describe(Archive& archive) override;
    void Expose(ObjectPopulator& populator) override;
};

/// Passes the hits on a unit to its board's hit points, as a boss's body does.
class BaselineDamageBehavior final : public DefinedBehavior<BaselineDamageBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;
    int GetDamageToBaseline(int damage, int critDamage) override;
};

}  // namespace grix
