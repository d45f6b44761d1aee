#pragma once

#include <memory>
#include <string>

#include "base/Enum.h"
#include "base/Event.h"
#include "engine/scene/Component.h"

namespace grix {

class SwipeToClose;

class InstanceCounter;

/// The base of every menu, popup, slide-up, bar and HUD that takes part in the modal stack. The stack reads its flags
/// and calls its hooks; the screen itself only opens and closes its own node.
class AModal : public Component {
public:
    GRIX_NESTED_ENUM(OpenState, Opening, Open, Closing, Closed);
    GRIX_NESTED_ENUM(ModalType, Popup, Cover, FullScreen);

    ~AModal() override;

    void Describe(Archive& archive) override;

    bool isTrackingEnabled = true;
    /// The screen takes part in the stack's snapshots.
    bool saveInSnapShot = false;
    /// Raised when a hidden screen becomes visible again.
    Event<> onUnhide;
    /// Raised with the node's name whenever any screen is enabled.
    static StaticEvent<std::string> onEnable;

    bool IsHidden() const { return isHidden; }
    void SetHidden(bool hidden) { isHidden = hidden; }

    /// Once per component: counts the instance and finds the swipe-to-close panel.
    void Init();
    /// Destroys the screen's node at the end of the frame and stops counting it at once, so that a screen given up
    /// for another of its kind within the same frame is not taken for a second live instance.
    void DestroyScreen();

    /// Called when the stack closes the screen as part of a snapshot, so that it can release what it holds.
    virtual void OnModalClosedInSnapshot() {}
    /// False once the screen is gone; a hidden screen counts as open unless `ignoreHidden`.
    virtual bool IsOpen(bool ignoreHidden) const;
    virtual OpenState GetOpenState() const;
    virtual ModalType GetModalType() const { return ModalType::Popup; }
    /// Sets `consume` when the screen handled the back key; leaves it to the screen below otherwise.
    virtual void OnModalBackButtonPressed(bool& consume) = 0;

    bool IsOpen2() const { return IsOpen(false); }

    /// Hidden screens stay on the stack, keep their place and count as open.
    void HideModal();
    void UnHideModal();
    void CloseModal();
    void HideModalInSnapshot() { HideModal(); }
    void RestoreModalFromSnapshot() { UnHideModal(); }
    void CloseModalInSnapshot();

    /// The swipe-to-close panel on the same node, found once by Init; the stack enables that of the topmost screen
    /// only.
    bool HasSwipeToClose() { return GetSwipeToClose() != nullptr; }
    SwipeToClose* GetSwipeToClose();

protected:
    AModal();

    void OnEnable() override;
    void OnDestroy() override;

    /// True for a screen that releases what it holds when closed in a snapshot. A screen that overrides
    /// OnModalClosedInSnapshot says so here, or the warning of the enable hook reminds its author.
    virtual bool ReleasesInSnapshot() const { return false; }

private:
    bool isHidden = false;
    bool inited = false;
    OptionalRef<SwipeToClose> swipeToClose;
    std::unique_ptr<InstanceCounter> instanceCounter;
};

}  // namespace grix
