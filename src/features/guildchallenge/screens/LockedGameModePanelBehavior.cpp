/*
 * Switches a panel between its locked and unlocked nodes in a single Setup call, passing over each
 * part that is not set.
 */
#include "features/guildchallenge/screens/LockedGameModePanelBehavior.h"

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"

namespace grix {

void LockedGameModePanelBehavior::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, lockedState, unlockedState, lockedDescription, enterButton);
}

void LockedGameModePanelBehavior::Setup(bool isUnlocked, const std::function<std::string()>& getUnlockDescription) {
    if (lockedState) {
        lockedState->SetActive(!isUnlocked);
    }
    if (unlockedState) {
        unlockedState->SetActive(isUnlocked);
    }
    // The text is asked for only when a locked panel has a label to put it in; calling an empty
    // std::function would throw, hence the last test.
    if (!isUnlocked && lockedDescription && getUnlockDescription) {
        lockedDescription->SetText(getUnlockDescription());
    }
    if (enterButton) {
        enterButton->SetInteractable(isUnlocked);
    }
}

}  // namespace grix
