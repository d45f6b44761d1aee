/*
 * Ties a unit's life to a creature type: the type's id is stored at construction, and each type
 * announced for sacrifice is compared with it until `Destroy` unsubscribes.
 */
#include "battle/behaviors/RemoveWhenUnitSacrificed.h"

#include "battle/flow/GameEvents.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

RemoveWhenUnitSacrificed::RemoveWhenUnitSacrificed(Definition populated, Unit& unit, GameEvents& gameEvents)
    : DefinedBehavior(std::move(populated), unit), gameEvents(gameEvents) {
    if (definition.removeWithUnit != nullptr) {
        removeWithUnit = definition.removeWithUnit->data.id;
    }
    gameEvents.onUnitTypeToBeSacrificed.Subscribe(this, &RemoveWhenUnitSacrificed::RemoveOnTypeToBeSacrificed);
}

void RemoveWhenUnitSacrificed::Destroy() {
    gameEvents.onUnitTypeToBeSacrificed.Unsubscribe(this);
    DefinedBehavior::Destroy();
}

void RemoveWhenUnitSacrificed::RemoveOnTypeToBeSacrificed(const UnitTypeConfig& sacrificedUnit) {
    // The empty check keeps a unit without a configured creature from matching a type whose own id
    // is empty.
    if (!removeWithUnit.empty() && sacrificedUnit.id == removeWithUnit) {
        parentUnit.Kill();
    }
}

}  // namespace grix
