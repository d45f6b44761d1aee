/*
 * Stuns whoever stands on a cell when the field is made, on entry and at turn starts, until its
 * turns run out.
 */
#include "battle/buffs/StunTileEffect.h"

#include "battle/board/UnitGridSlot.h"
#include "battle/units/Unit.h"

namespace grix {

void StunTileEffectDefinition::Describe(Archive& archive) {
    TileEffectDefinition::Describe(archive);
    GRIX_FIELDS(archive, duration);
}

StunTileEffect::StunTileEffect(const Definition& definition, UnitGridSlot& slot, SkillProperties properties)
    : ITileEffect(slot, definition.type, std::move(properties)),
      duration(definition.duration),
      startDuration(definition.duration) {
    // The duration is already set here; a field made with 0 turns counts as done and stuns nobody.
    if (slot.unit != nullptr) {
        OnUnitEnter(*slot.unit);
    }
    // An old field on the cell starts over at full length; the cell then refuses this one.
    for (ITileEffect* effect : slot.tileEffects) {
        if (auto* stun = dynamic_cast<StunTileEffect*>(effect)) {
            stun->duration = startDuration;
        }
    }
}

void StunTileEffect::OnUnitEnter(Unit& unit) {
    if (IsDone()) {
        return;
    }
    if (unit.IsStunnable()) {
        unit.OnInsideTileEffect(*this);
    }
    unit.Stun(1, false);
}

void StunTileEffect::StepStartTurn() {
    if (slot.unit != nullptr && !slot.unit->IsStunned()) {
        slot.unit->Stun(1, false);
    }
    // Counted after the stun, so the last turn still stuns: a duration of 2 covers two turn
    // starts.
    if (--duration <= 0) {
        Remove();
    }
}

void StunTileEffect::Remove() {
    // Zeroed first, so IsDone already holds while OnRemoved runs.
    duration = 0;
    OnRemoved();
}

}  // namespace grix
