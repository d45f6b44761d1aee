#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct SpellPowerBehaviorDefinition : UnitBehaviorDefinition {
    std::string resetEvent;
    /// Hiding the shield also fills it again.
    bool resetOnHide = false;
    std::string showSpellPowerEvent;
    std::string hideSpellPowerEvent;
    /// Sent once when the shield is worn through.
    std::string onSpellPowerZeroEvent;
    /// Shows the shield, and has it absorb, from the start.
    bool showSpellPower = false;
    /// The shield absorbs hits.
    bool reduceWithDamage = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, resetEvent, resetOnHide, showSpellPowerEvent, hideSpellPowerEvent,
                        onSpellPowerZeroEvent, showSpellPower, reduceWithDamage);
};

/// Uses the unit's spell power as a shield that hits wear down, shown on its number plate.
class SpellPowerBehavior final : public DefinedBehavior<SpellPowerBehaviorDefinition> {
public:
    SpellPowerBehavior(Definition populated, Unit& unit);

    void FixedUpdate() override;
    void OnEvent(std::string_view eventName) override;
    bool HandlesDamage() override { return definition.reduceWithDamage; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    void Reset();
    void ShowSpellPower() { showSpellPower = true; }
    void HideSpellPower();

private:
    int initialSpellPower = 0;
    bool showSpellPower = false;
    bool spellPowerZeroEventSent = false;
};

}  // namespace grix
