/*
 * Places a unit carousel under a locator and fills it from a list of unit ids, passing on the menu
 * objects and content that the instantiator holds.
 */
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "features/units/screens/UnitViewChanging.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/WidgetInstantiator.h"

namespace grix {

// The creature carousels that data-driven layouts place into named slots.

Node* WidgetInstantiator::InstantiateUnitViewChanging(const Node* blueprint, const std::vector<std::string>& unitIds,
                                                      Node& locator) const {
    // Checked before instantiating, so an empty list leaves the locator without an empty carousel.
    if (unitIds.empty()) {
        return nullptr;
    }
    Node* widget = RenderUtil::InstantiateBlueprint(blueprint, &locator);
    if (widget != nullptr) {
        if (auto* carousel = widget->GetComponent<UnitViewChanging>()) {
            carousel->Setup(unitIds, menuSystems, menuSetup, gameConfig);
        }
    }
    return widget;
}

}  // namespace grix
