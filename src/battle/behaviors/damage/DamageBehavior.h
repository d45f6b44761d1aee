#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/skills/DamageProperties.h"

namespace grix {

struct DamageBehaviorDefinition : UnitBehaviorDefinition {
    /// `triggerEvent` kills the unit.
    bool kill = false;
    /// Hits lose their crit part.
    bool critImmune = false;
    std::string triggerEvent;
    /// Sent on every hit that counts.
    std::string onDamageSendEvent;
    /// Sent on a hit that counts and that the unit survives.
    std::string onDamageNotKilledEvent;
    /// 0 is no limit.
    int maxDamageEventsPerTurn = 0;
    /// Takes the limit from the evolve stat of the ability below.
    bool evolveMaxDamageEventsPerTurn = false;
    bool statsFromUnitAttack = false;
    bool statsFromUnitSpell = false;
    /// `None` counts every hit.
    DamageType onlyOnDamageType = DamageType::None;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, kill, critImmune, triggerEvent, onDamageSendEvent,
                        onDamageNotKilledEvent, maxDamageEventsPerTurn, evolveMaxDamageEventsPerTurn,
                        statsFromUnitAttack, statsFromUnitSpell, onlyOnDamageType);
};

/// Turns the hits on a unit into unit events, a limited number of them a turn, and can kill it on an event.
class DamageBehavior final : public DefinedBehavior<DamageBehaviorDefinition> {
public:
    DamageBehavior(Definition populated, Unit& unit);

    void PreStepStartTurn() override { nofDamageEventsSent = 0; }
    void OnEvent(std::string_view eventName) override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    void ApplyDamage();
    bool CanSendDamageEvent(const DamageProperties& damageProperties) const;

private:
    int nofDamageEventsSent = 0;
    int maxDamageEventsPerTurn = 0;
};

}  // namespace grix
