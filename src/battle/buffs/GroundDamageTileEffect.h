#pragma once

#include "battle/buffs/ITileEffect.h"
#include "battle/definitions/skills/BuffDefinition.h"
#include "battle/skills/DamageProperties.h"

namespace grix {

struct GroundDamageTileEffectDefinition : TileEffectDefinition {
    /// Turn starts.
    int duration = 0;
    int baseDamage = 0;
    // Added to the damage
    bool spellPower = false;
    bool skillPower = false;
    bool evolve = false;
    bool rollForExtraDamage = false;

    void Describe(Archive& archive) override;
};

/// Burning ground: damages the unit that stands on the cell at each turn start. A unit on several burning cells is
/// burnt once, by the strongest.
class GroundDamageTileEffect final : public ITileEffect {
public:
    using Definition = GroundDamageTileEffectDefinition;

    GroundDamageTileEffect(const Definition& definition, UnitGridSlot& slot, SkillProperties skillProperties);

    void StepStartTurn() override;
    /// Tells the unit that it stands in the fire; entering does no damage.
    void OnUnitEnter(Unit& unit) override;
    void OnUnitExit(Unit&) override {}
    bool IsDone() const override { return duration < 1; }
    /// Adds the damage up to the potency, and the turns up to the longer full duration.
    void StackEffects(ITileEffect& tileEffect) override;
    void Remove() override;
    bool IsValid() const override { return damageProperties.damage > 0; }
    int GetValue() const override { return damageProperties.damage; }
    void DecreaseValue(int decreaseAmount) override;

    /// Whether this is the cell from which a unit of several cells takes this turn's damage.
    bool ShouldDoDamage() const;

    /// Turns left.
    int duration;
    int startDuration;
    /// One record for every turn: what the unit's buffs write into it stays.
    DamageProperties damageProperties;
};

}  // namespace grix
