#pragma once

#include "battle/buffs/ITileEffect.h"
#include "battle/definitions/skills/BuffDefinition.h"

namespace grix {

struct StunTileEffectDefinition : TileEffectDefinition {
    int duration = 0;

    void Describe(Archive& archive) override;
};

/// A stun field: stuns the unit that enters the cell or stands on it at a turn start.
class StunTileEffect final : public ITileEffect {
public:
    using Definition = StunTileEffectDefinition;

    StunTileEffect(const Definition& definition, UnitGridSlot& slot, SkillProperties skillProperties);

    void StepStartTurn() override;
    void OnUnitEnter(Unit& unit) override;
    void OnUnitExit(Unit&) override {}
    bool IsDone() const override { return duration < 1; }
    void StackEffects(ITileEffect&) override {}
    void Remove() override;
    int GetValue() const override { return 1; }

    int duration;
    int startDuration;
};

}  // namespace grix
