/*
 * Switches a behaviour on or off, by the events that its definition names or by a flag in the
 * unit's placement.
 */
#include "battle/behaviors/UnitBehavior.h"

#include "battle/units/Unit.h"

namespace grix {

void UnitBehavior::EnableDisable(std::string_view eventName) {
    if (baseDefinition == nullptr) {
        return;
    }

    // One call flips the state at most once, so the same name for both events works as a toggle.
    if (enabled && eventName == baseDefinition->disableEvent) {
        enabled = false;
        OnDisable();
    } else if (!enabled && eventName == baseDefinition->enableEvent) {
        enabled = true;
        OnEnable();
    }
}

void UnitBehavior::SetEnabledFromInstanceData(std::string_view enabledName) {
    if (const WaveItemInstanceData::BoolPair* flag = parentUnit.instanceData.GetBoolPair(enabledName)) {
        // Sets the flag directly, without `OnEnable` or `OnDisable`.
        enabled = flag->value;
    }
}

}  // namespace grix
