/*
 * A screen's state rests on two things, whether its node is active in the hierarchy and the
 * isHidden flag. Hiding and closing both deactivate the node and differ only in the flag, which
 * lets IsOpen tell a hidden screen from a closed one. Init runs lazily through GetSwipeToClose if
 * nothing has called it before.
 */
#include "ui/framework/AModal.h"

#include "base/Archive.h"
#include "base/StackTrace.h"
#include "core/logging/GrixLogger.h"
#include "ui/framework/InstanceCounter.h"
#include "ui/widgets/popups/SwipeToClose.h"

namespace grix {

StaticEvent<std::string> AModal::onEnable;

AModal::AModal() = default;
AModal::~AModal() = default;

void AModal::Describe(Archive& archive) {
    GRIX_FIELDS(archive, saveInSnapShot);
}

void AModal::Init() {
    // The flag, not the pointer, marks the work as done, so a screen without a swipe panel is not
    // searched again.
    if (inited) {
        return;
    }
    inited = true;
    instanceCounter = std::make_unique<InstanceCounter>(TypeName() + "_" + GetNode().Name(), 1);
    swipeToClose = GetComponent<SwipeToClose>();
}

void AModal::DestroyScreen() {
    instanceCounter.reset();
    GetNode().Destroy();
}

SwipeToClose* AModal::GetSwipeToClose() {
    Init();
    return swipeToClose.Get();
}

bool AModal::IsOpen(bool ignoreHidden) const {
    if (IsDestroyed() || GetNode().IsDestroyed()) {
        return false;
    }
    if (GetNode().IsActiveInHierarchy()) {
        return true;
    }
    // After HideModal, IsOpen(false) gives true and IsOpen(true) gives false; after CloseModal
    // both give false.
    return !ignoreHidden && isHidden;
}

AModal::OpenState AModal::GetOpenState() const {
    return IsOpen(false) ? OpenState::Open : OpenState::Closed;
}

void AModal::HideModal() {
    isHidden = true;
    GetNode().SetActive(false);
}

void AModal::UnHideModal() {
    isHidden = false;
    if (GetNode().IsActive()) {
        return;
    }
    // Listeners run while the node is still inactive and the flag already cleared, so
    // IsOpen(false) answers false inside them.
    onUnhide();
    GetNode().SetActive(true);
    if (SwipeToClose* swipe = GetSwipeToClose()) {
        swipe->SetEnabled(true);
    }
}

void AModal::CloseModal() {
    // Without this, closing a hidden screen would leave IsOpen(false) true.
    isHidden = false;
    GetNode().SetActive(false);
}

void AModal::CloseModalInSnapshot() {
    CloseModal();
    OnModalClosedInSnapshot();
}

void AModal::OnEnable() {
    onEnable(GetNode().Name());
    if (saveInSnapShot && !ReleasesInSnapshot()) {
        GrixLogger::LogWarning(
            "{} is saved in snapshot does not override {} - This might lead to assets not unloaded or events not "
            "unsubscribed.",
            ReadableTypeName(typeid(*this)), "OnModalClosedInSnapshot");
    }
}

void AModal::OnDestroy() {
    onUnhide.Clear();
    instanceCounter.reset();
}

}  // namespace grix
