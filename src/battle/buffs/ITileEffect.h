#pragma once

#include "base/Event.h"
#include "base/Tracked.h"
#include "battle/skills/SkillProperties.h"

namespace grix {

class UnitGridSlot;

/// An effect that lies on a cell, such as burning ground. The cell drives it; the `SkillHelper` owns it, so an effect
/// may remove itself while it runs.
class ITileEffect : public Tracked {
public:
    ITileEffect(UnitGridSlot& slot, TileEffectType type, SkillProperties skillProperties)
        : slot(slot), type(type), skillProperties(std::move(skillProperties)) {}
    virtual ~ITileEffect() = default;

    virtual void StepStartTurn() = 0;
    virtual void OnUnitEnter(Unit& unit) = 0;
    virtual void OnUnitExit(Unit& unit) = 0;
    virtual bool IsDone() const = 0;
    /// Absorbs a new effect of the same type.
    virtual void StackEffects(ITileEffect& tileEffect) = 0;
    /// Ends the effect now.
    virtual void Remove() = 0;
    virtual bool IsValid() const { return true; }
    virtual int GetValue() const { return 0; }
    virtual void DecreaseValue([[maybe_unused]] int decreaseAmount) {}

    void OnLucky() { onLucky(); }
    void OnRemoved() { onRemoved(*this); }

    UnitGridSlot& slot;
    const TileEffectType type;
    SkillProperties skillProperties;

    Event<> onLucky;
    /// The cell drops the effect on this.
    Event<ITileEffect&> onRemoved;
};

}  // namespace grix
