/*
 * Turns the frame's touches and mouse state into enter, exit, press, drag, click and wheel events
 * for nodes. Update hands each touch, and the mouse when no touch stands for it, to a
 * PointerTracker kept by pointer id in the file-wide pointerTrackers. A tracker is moved first,
 * which raycasts the canvases and sets the event's target, because a press, a click and the wheel
 * find their handlers from that target. From press to release it remembers the pressed and the
 * dragged node separately, so a drag can belong to a node above the one that was pressed.
 */
#include "engine/ui/events/UiEvents.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/input/Input.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Graphic.h"

namespace grix::engine {
namespace {

constexpr float kDefaultDragThreshold = 10;
/// The pointers of the right and middle mouse buttons, which are followed besides the left one's.
constexpr int kMouseRightPointerId = -2;
constexpr int kMouseMiddlePointerId = -3;

// Drag and wheel handlers have no TakesButton, so they take the left button alone. For an
// IPointerHandler the overload below wins, because it is not a template.
template <class Handler>
bool Takes(const Handler& /*handler*/, MouseButton button) {
    return button == MouseButton::Left;
}

bool Takes(const IPointerHandler& handler, MouseButton button) {
    return handler.TakesButton(button);
}

template <class Handler>
Node* NearestHandler(Node* node, MouseButton button = MouseButton::Left) {
    for (; node != nullptr; node = node->Parent()) {
        for (Handler* handler : node->GetComponents<Handler>()) {
            // The handler interfaces do not derive from Component, so this casts sideways within
            // the object, and throws if a handler is not a component.
            if (dynamic_cast<Component&>(*handler).IsActiveAndEnabled() && Takes(*handler, button)) {
                return node;
            }
        }
    }
    return nullptr;
}

/// Follows one pointer from frame to frame.
class PointerTracker {
public:
    bool IsDown() const { return isDown; }
    const Vector2& Position() const { return event.position; }

    void MoveTo(const Vector2& position) {
        event.delta = position - std::exchange(event.position, position);
        const std::vector<UiHit> hits = Canvas::Raycast(position);
        // The camera stays as it was at the press, so a drag that leaves its canvas is still
        // measured through the same one.
        if (!isDown && !hits.empty()) {
            event.camera = hits.front().camera;
        }
        Hover(hits.empty() ? nullptr : &hits.front().graphic->GetNode());
    }

    /// Follows a second button of the mouse, whose tracker of the left button sends the enter and exit events.
    void PointAt(const Vector2& position) {
        event.delta = position - std::exchange(event.position, position);
        const std::vector<UiHit> hits = Canvas::Raycast(position);
        if (!isDown && !hits.empty()) {
            event.camera = hits.front().camera;
        }
        event.target = hits.empty() ? nullptr : &hits.front().graphic->GetNode();
    }

    void Hover(Node* target) {
        event.target = target;
        std::vector<Ref<Node>> now;
        for (Node* node = target; node != nullptr; node = node->Parent()) {
            now.emplace_back(node);
        }

        // Nodes in both lists get neither event: when the pointer goes from one button to another
        // in the same panel, the first gets an exit and the second an enter, but the panel gets
        // nothing.
        const std::vector<Ref<Node>> before = std::exchange(hovered, now);
        SendToOthers(before, now, &IPointerHandler::OnPointerExit);
        SendToOthers(now, before, &IPointerHandler::OnPointerEnter);
    }

    void Press(int pointerId, MouseButton button = MouseButton::Left) {
        isDown = true;
        event.pointerId = pointerId;
        event.button = button;
        event.delta = {};
        event.pressPosition = event.position;
        event.isDragging = false;
        // Set before the events below go out, so that their handlers can clear these flags for
        // this press.
        event.usesDragThreshold = true;
        event.isEligibleForClick = true;
        pressed = NearestHandler<IPointerHandler>(event.target, button);
        dragged = button == MouseButton::Left ? NearestHandler<IDragHandler>(event.target) : nullptr;

        UiEvents::Send(pressed, &IPointerHandler::OnPointerDown, event);
        UiEvents::Send(dragged, &IDragHandler::OnPotentialDrag, event);
    }

    void Drag() {
        if (!dragged || event.delta == Vector2()) {
            return;
        }
        if (!event.isDragging) {
            // Measured from the press, so slow movement adds up. With a threshold of 10 and a
            // press at (100, 100), the pointer at (106, 107) still waits, and at (106, 108) the
            // drag begins.
            if (event.usesDragThreshold &&
                glm::distance(event.position, event.pressPosition) < UiEvents::DragThreshold()) {
                return;
            }
            BeginDrag();
        }
        UiEvents::Send(dragged, &IDragHandler::OnDrag, event);
    }

    void Release(bool mayClick) {
        isDown = false;
        // Cleared before the handlers run, while the local reference still serves both the release
        // and the click.
        const Ref<Node> released = std::exchange(pressed, nullptr);
        UiEvents::Send(released, &IPointerHandler::OnPointerUp, event);
        if (mayClick && event.isEligibleForClick &&
            released.Get() == NearestHandler<IPointerHandler>(event.target, event.button)) {
            UiEvents::Send(released, &IPointerHandler::OnPointerClick, event);
        }
        if (event.isDragging) {
            UiEvents::Send(dragged, &IDragHandler::OnEndDrag, event);
        }
        event.isDragging = false;
        dragged = nullptr;
    }

    void TurnWheel(const Vector2& notches) {
        event.scrollDelta = notches;
        UiEvents::Send(NearestHandler<IWheelHandler>(event.target), &IWheelHandler::OnWheel, event);
    }

private:
    void BeginDrag() {
        event.isDragging = true;
        UiEvents::Send(dragged, &IDragHandler::OnBeginDrag, event);
        // A button inside a scroll view is let go here and loses its click, as the scroll view
        // takes the pointer. A node that is both, such as a slider, stays pressed until the
        // release.
        if (pressed.Get() != dragged.Get()) {
            event.isEligibleForClick = false;
            UiEvents::Send(std::exchange(pressed, nullptr), &IPointerHandler::OnPointerUp, event);
        }
    }

    void SendToOthers(const std::vector<Ref<Node>>& nodes, const std::vector<Ref<Node>>& excluded,
                      void (IPointerHandler::*method)(PointerEvent&)) {
        for (const Ref<Node>& node : nodes) {
            if (std::ranges::count(excluded, node.Get(), &Ref<Node>::Get) == 0) {
                UiEvents::Send(node, method, event);
            }
        }
    }

    PointerEvent event;
    bool isDown = false;
    Ref<Node> pressed;
    Ref<Node> dragged;
    std::vector<Ref<Node>> hovered;
};

struct PointerTrackers {
    std::map<int, PointerTracker> byId;
    float dragThreshold = kDefaultDragThreshold;
};

PointerTrackers pointerTrackers;

void FollowTouch(const Touch& touch) {
    PointerTracker& tracker = pointerTrackers.byId[touch.fingerId];
    tracker.MoveTo(touch.position);
    if (touch.phase == TouchPhase::Began) {
        tracker.Press(touch.fingerId);
        // A press sets the movement to zero, so a drag can begin in a later frame at the earliest.
        return;
    }

    tracker.Drag();
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        tracker.Release(touch.phase == TouchPhase::Ended);
        // The mouse goes on hovering after its button is released, so its tracker stays. A lifted
        // finger is nowhere: the nodes under it get their exit events before its tracker goes.
        if (touch.fingerId != Input::kMouseFingerId) {
            tracker.Hover(nullptr);
            pointerTrackers.byId.erase(touch.fingerId);
        }
    }
}

void FollowFreeMouse() {
    PointerTracker& mouse = pointerTrackers.byId[Input::kMouseFingerId];
    if (mouse.IsDown()) {
        // A finger has taken its place.
        mouse.Release(false);
    }

    const Vector2 notches = Input::MouseScrollDelta();
    // A still mouse costs no raycast, so a graphic that appears under it gets no enter event until
    // the mouse moves or the wheel turns.
    if (Input::MousePosition() != mouse.Position() || notches != Vector2()) {
        mouse.MoveTo(Input::MousePosition());
    }
    if (notches != Vector2()) {
        mouse.TurnWheel(notches);
    }
}

/// The right and middle buttons, each a pointer of its own at the mouse's position, that presses and clicks but never
/// drags.
void FollowOtherMouseButtons() {
    constexpr std::pair<MouseButton, int> kButtons[] = {{MouseButton::Right, kMouseRightPointerId},
                                                        {MouseButton::Middle, kMouseMiddlePointerId}};
    for (const auto& [button, pointerId] : kButtons) {
        const bool down = Input::GetMouseButtonDown(button);
        const bool up = Input::GetMouseButtonUp(button);
        // Held buttons are followed too, so that the target is up to date in each frame until the
        // release.
        if (!down && !up && !Input::GetMouseButton(button)) {
            continue;
        }
        PointerTracker& tracker = pointerTrackers.byId[pointerId];
        tracker.PointAt(Input::MousePosition());
        if (down && !tracker.IsDown()) {
            tracker.Press(pointerId, button);
        } else if (up && tracker.IsDown()) {
            tracker.Release(true);
        }
    }
}

}  // namespace

void UiEvents::SendClick(Node* target, PointerEvent& event) {
    Send(NearestHandler<IPointerHandler>(target, event.button), &IPointerHandler::OnPointerClick, event);
}

Vector2 PointerEvent::LocalPosition(const Node& node) const {
    // Without a camera, or when the point cannot be mapped, the result is the node's origin, which
    // callers cannot tell from a real hit there.
    return camera ? ScreenToLocalPoint(node, position, *camera).value_or(Vector2()) : Vector2();
}

void UiEvents::SetDragThreshold(float pixels) {
    pointerTrackers.dragThreshold = pixels;
}

float UiEvents::DragThreshold() {
    return pointerTrackers.dragThreshold;
}

bool UiEvents::IsOverUi(const Vector2& screenPoint) {
    return !Canvas::Raycast(screenPoint).empty();
}

void UiEvents::Update() {
    // Copied, so that the loop and the count after it see the same list whatever the handlers do
    // in between.
    const std::vector<Touch> touches(Input::Pointers().begin(), Input::Pointers().end());
    std::ranges::for_each(touches, FollowTouch);
    if (std::ranges::count(touches, Input::kMouseFingerId, &Touch::fingerId) == 0) {
        FollowFreeMouse();
    }
    if (Input::Touches().empty()) {
        FollowOtherMouseButtons();
    }
}

void UiEvents::Reset() {
    // Forgets presses, drags and hovering without sending their closing events, and puts the drag
    // threshold back to its default.
    pointerTrackers = {};
}

}  // namespace grix::engine
