/*
 * Puts the ad attempts widget into a layout's slot and fills it from the player's progress.
 */
#include "engine/scene/Node.h"
#include "features/ads/screens/AdAttemptWidget.h"
#include "progress/UserProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/WidgetInstantiator.h"

namespace grix {

// The ads' widgets that data-driven layouts place into named slots.

Node* WidgetInstantiator::InstantiateAdAttemptsWidget(Node& locator) const {
    Node* widget = ReplaceContent(menuSetup.adAttemptWidget, locator);
    auto* attempts = widget != nullptr ? widget->GetComponent<AdAttemptWidget>() : nullptr;
    // Without player data the placed widget is still returned, but its pips are not built here.
    if (attempts != nullptr && userProgressionData != nullptr) {
        attempts->Init(*userProgressionData);
    }
    return widget;
}

}  // namespace grix
