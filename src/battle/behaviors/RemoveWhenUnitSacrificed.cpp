#include "battle/behaviors/RemoveWhenUnitSacrificed.h"

#include "battle/flow/GameEvents.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

RemoveWhenUnitSacrificed::RemoveWhenUnitSacrificed(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit) {
    unit.gameEvents.onUnitTypeToBeSacrificed.Subscribe(this, &RemoveWhenUnitSacrificed::OnUnitTypeToBeSacrificed);
}

void RemoveWhenUnitSacrificed::Destroy() {
    parentUnit.gameEvents.onUnitTypeToBeSacrificed.Unsubscribe(this);
}

void RemoveWhenUnitSacrificed::OnUnitTypeToBeSacrificed(const UnitTypeConfig& unitType) {
    if (definition.removeWithUnit != nullptr && definition.removeWithUnit->data.id == unitType.id) {
        parentUnit.Kill();
    }
}

}  // namespace grix
