/*
 * Rebuilds the widget under its node whenever the wanted id differs from the one last built,
 * waiting until the menu systems exist.
 */
#include "features/debug/screens/DebugWidgetTester.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "progression/Globals.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/WidgetInstantiator.h"

namespace grix {

void DebugWidgetTester::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, widget, initializedWidget);
}

void DebugWidgetTester::OnFrame() {
    if (widget == initializedWidget) {
        return;
    }
    const Globals* root = Globals::GetDontCreate();
    if (root == nullptr || root->menuSystems == nullptr || root->menuSystems->widgetInstantiator == nullptr) {
        return;
    }

    // Recorded only past the checks above, so a change made too early is tried again next frame,
    // while an id once handed on is not built anew each frame.
    initializedWidget = widget;
    RenderUtil::DestroyChildren(&GetNode());
    root->menuSystems->widgetInstantiator->InstantiateWidget(widget, GetNode(), "");
}

}  // namespace grix
