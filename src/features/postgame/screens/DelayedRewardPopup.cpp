/*
 * Puts the popup on the modal stack and runs one timed routine: both parts stay hidden for 0.25
 * seconds, show for 3, then the callback runs and the popup's node is deactivated. The overload
 * with a chest swaps the chest first and then takes the same path.
 */
#include "features/postgame/screens/DelayedRewardPopup.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {

void DelayedRewardPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, fullBackground, content, chestContainer);
}

void DelayedRewardPopup::Show(std::function<void()> onClose) {
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
    StartRoutine(Present(std::move(onClose)));
}

void DelayedRewardPopup::Show(std::function<void()> onClose, const Node* chestBlueprint) {
    // An instance without a container skips the chest and shows the plain notice.
    if (chestContainer) {
        RenderUtil::DestroyChildren(chestContainer.Get());
        RenderUtil::InstantiateBlueprint(chestBlueprint, chestContainer.Get());
    }
    Show(std::move(onClose));
}

engine::Routine DelayedRewardPopup::Present(std::function<void()> onClose) {
    fullBackground->SetActive(false);
    content->SetActive(false);
    co_await engine::Wait::Seconds(kOpeningPauseSeconds);
    fullBackground->SetActive(true);
    content->SetActive(true);
    co_await engine::Wait::Seconds(kVisibleSeconds);
    if (onClose) {
        onClose();
    }
    GetNode().SetActive(false);
}

}  // namespace grix
