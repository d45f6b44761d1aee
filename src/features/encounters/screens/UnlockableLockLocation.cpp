/*
 * Fills one row for a game mode with its name and icon, and reports that mode to the callback when
 * the button is pressed.
 */
#include "features/encounters/screens/UnlockableLockLocation.h"

#include <utility>

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "ui/framework/MenuSetup.h"

namespace grix {

void UnlockableLockLocation::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, locationName, iconBlueprintContainer);
    GRIX_METHODS(archive, OnButtonPressed);
}

void UnlockableLockLocation::Setup(GameMode mode, const MenuSetup& menuSetup, Callback onPressed) {
    gameMode = mode;
    onButtonPressed = std::move(onPressed);
    locationName->SetText(MenuSetup::GetGameModeName(mode));
    Node& container = *iconBlueprintContainer;
    if (const Node* icon = menuSetup.GetGameModeIconBlueprint(mode, 0)) {
        RenderUtil::InstantiateBlueprint(icon, &container, -1, true);
    } else {
        // A mode without an icon empties the container, so a row that is set up again does not
        // keep the icon of its earlier mode.
        for (Node* child : container.Children()) {
            child->Destroy();
        }
    }
}

void UnlockableLockLocation::OnButtonPressed() {
    if (onButtonPressed) {
        // Called through a copy, because the handler may run Setup again and so replace the member
        // during the call.
        Callback pressed = onButtonPressed;
        pressed(gameMode);
    }
}

}  // namespace grix
