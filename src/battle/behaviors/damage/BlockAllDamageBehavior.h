#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct BlockAllDamageBehaviorDefinition : UnitBehaviorDefinition {
    /// Carried with the data; the shield compares with its unit's own element.
    UnitElement element = UnitElement::NONE;
    /// Block only the hits of attackers of the unit's element.
    bool blockUnitElement = false;
    /// Block every hit but those of attackers of the unit's element.
    bool blockAllExceptUnitElement = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, element, blockUnitElement, blockAllExceptUnitElement);
};

/// A shield that takes whole hits, chosen by the attacker's element. What it lets through is the unit's default damage.
class BlockAllDamageBehavior final : public DefinedBehavior<BlockAllDamageBehaviorDefinition> {
public:
    BlockAllDamageBehavior(Definition populated, Unit& unit);

    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

private:
    bool Blocks(UnitElement attackerElement) const;

    /// The unit's element when the shield was made.
    UnitElement element;
};

}  // namespace grix
