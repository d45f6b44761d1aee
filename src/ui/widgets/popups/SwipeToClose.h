#pragma once

#include <functional>
#include <vector>

#include "battle/flow/ViewEvents.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/events/PointerEvent.h"
#include "ui/framework/AModal.h"

namespace grix::engine {
class CanvasScaler;
class Graphic;
class UiImage;
}  // namespace grix::engine

namespace grix {

class InputRelay;

/// The sheet behaviour of slide-ups and large panels: slides in along the menu setup's curve, follows the finger,
/// resists being pulled past its open place, and on release snaps open or closes: by a tap on a close area, a fling,
/// or a release far enough down. Its backgrounds fade with how far it is open.
class SwipeToClose : public Component {
public:
    void Describe(Archive& archive) override;

    /// From the closed place, at once, or animated from where it is. `forceFromClosed` wins over `instant`.
    void Open(bool forceFromClosed, bool instant, std::function<void()> openDone = {});
    /// `callback` raises `onClose`; a close that `canBeAborted` is turned back by a release that opens, except the
    /// release of a press that was held as the close began and did not drag the sheet: the tap on the control that
    /// asked for the close.
    void Close(bool callback, bool canBeAborted);
    void Hide(bool canBeAborted) { Close(false, canBeAborted); }
    /// A tap on the close area.
    void OnClose();

    void OnDown();
    void OnUp();
    void OnDownCloseArea(bool swipe);
    /// In pixels of the screen; only the vertical part counts.
    void OnDrag(const Vector2& delta);
    void Move(float deltaY);

    /// Whether it swipes at all; the modal stack lets only the topmost screen's panel swipe.
    void SetEnabled(bool enabled) { swipeEnabled = enabled; }
    bool IsSwipeEnabled() const { return swipeEnabled; }
    bool IsHiding() const { return closing; }
    bool IsOpening() const { return opening && openFraction < 0.9f; }
    bool IsFullyOpen() const { return openFraction > 0.99f; }
    AModal::OpenState GetOpenState() const;
    void DoneWithOpening();

    void AddBlockingObjects(const std::vector<InputRelay*>& closeBlockers);
    void RemoveBlockingObjects(const std::vector<InputRelay*>& closeBlockers);
    void EnableBlockingObjects(bool overrideBlocking);
    void DisableBlockingObjects(bool overrideBlocking);

    Vector3 GetClosedPosition() const;
    float OpenFraction() const { return openFraction; }
    bool IsPressed() const { return down; }

    bool fullScreen = true;
    float height = 1800;
    Direction origin = Direction::Up;
    float bounceLength = 50;
    /// Reference units a frame.
    float velocityThreshold = 100;
    float closeOnReleaseThreshold1 = 0.1f;
    std::vector<Ref<InputRelay>> blockingObjects;
    OptionalRef<engine::Graphic> inputBlocker;
    std::vector<Ref<engine::UiImage>> fadingBackgrounds;

    std::function<void()> onClose;
    std::function<void()> onClosed = [] {};
    std::function<void()> onAskForUserConfirmationToClose;
    std::function<void()> onOpenDone;

protected:
    void OnCreate() override { Init(); }
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Init();
    float ClosedOffset() const { return origin == Direction::Up ? height : -height; }
    float UnitFactor() const;
    void SetPosition(const Vector3& position);
    void PlaceAt(float openFractionToShow);
    void AnimationStep();
    void FinishOpening();
    void Subscribe(InputRelay& relay);
    void Unsubscribe(InputRelay& relay);
    void OnBlockingObjectDown() { startedOnBlockingObject = true; }

    Curve openCurve;
    Curve closeCurve;
    Vector3 openPosition{0};
    float openFraction = 1;
    float blend = 0;
    float velocity = 0;
    float latestDelta = 0;
    float clickTime = 0;
    float totalMoved = 0;
    bool down = false;
    bool closeAreaDown = false;
    bool opening = false;
    bool closing = false;
    bool canBeAborted = false;
    /// The close began while the press was held (a control's tap, not this sheet's own release).
    bool closeBeganDuringPress = false;
    bool swipeEnabled = true;
    bool startedOnBlockingObject = false;
    bool overrideBlockingObjects = false;
    /// The owners' relays, which follow the designed ones at the end of the list.
    size_t addedBlockingObjects = 0;
    bool inited = false;
    bool waitingForUserInput = false;
    float animationTime = 0;
    float startAlpha = 1;
    OptionalRef<engine::CanvasScaler> canvasScaler;
};

/// Placed on a sheet's close area (a tap closes) or swipe area (it only starts swipes).
class SwipeToCloseArea : public Component, public engine::IPointerHandler, public engine::IDragHandler {
public:
    void Describe(Archive& archive) override;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    // Claimed, so that the views below do not take them.
    void OnBeginDrag(PointerEvent& /*event*/) override {}
    void OnDrag(PointerEvent& /*event*/) override {}
    void OnEndDrag(PointerEvent& /*event*/) override {}

    OptionalRef<SwipeToClose> target;
    bool swipeArea = false;
};

}  // namespace grix
