/*
 * Plays a named effect of the Effects on the same node after a first delay, once or at a steady
 * interval.
 */
#include "tools/qa/devscenes/EffectShowcase.h"

#include "presentation/effects/Effects.h"

namespace grix {

void EffectShowcase::Describe(Archive& archive) {
    GRIX_FIELDS(archive, effectName, looping, interval, firstDelay);
}

void EffectShowcase::OnStart() {
    // A looping effect is started once and `interval` is ignored; only the others are triggered
    // repeatedly.
    if (looping) {
        Schedule(firstDelay, [this] { Play(); });
    } else {
        ScheduleRepeating(firstDelay, interval, [this] { Play(); });
    }
}

void EffectShowcase::Play() {
    auto* effects = GetComponent<Effects>();
    if (effects == nullptr) {
        return;
    }
    if (looping) {
        effects->PlayEffectStoppable(effectName);
    } else {
        effects->PlayEffect2(effectName);
    }
}

}  // namespace grix
