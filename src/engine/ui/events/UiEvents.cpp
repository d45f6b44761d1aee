#include "engine/ui/events/UiEvents.h"

#include <algorithm>
#include <map>

#include "engine/input/Input.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Graphic.h"

namespace grix::engine {
namespace {

constexpr float kDefaultDragThreshold = 10;

template <class Handler>
Node* NearestHandler(Node* node) {
    for (; node != nullptr; node = node->Parent()) {
        for (Handler* handler : node->GetComponents<Handler>()) {
            if (dynamic_cast<Component&>(*handler).IsActiveAndEnabled()) {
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
        if (!isDown && !hits.empty()) {
            event.camera = hits.front().camera;
        }
        Hover(hits.empty() ? nullptr : &hits.front().graphic->GetNode());
    }

    void Hover(Node* target) {
        event.target = target;
        std::vector<Ref<Node>> now;
        for (Node* node = target; node != nullptr; node = node->Parent()) {
            now.emplace_back(node);
        }

        const std::vector<Ref<Node>> before = std::exchange(hovered, now);
        SendToOthers(before, now, &IPointerHandler::OnPointerExit);
        SendToOthers(now, before, &IPointerHandler::OnPointerEnter);
    }

    void Press(int pointerId) {
        isDown = true;
        event.pointerId = pointerId;
        event.delta = {};
        event.pressPosition = event.position;
        event.isDragging = false;
        event.usesDragThreshold = true;
        event.isEligibleForClick = true;
        pressed = NearestHandler<IPointerHandler>(event.target);
        dragged = NearestHandler<IDragHandler>(event.target);

        UiEvents::Send(pressed, &IPointerHandler::OnPointerDown, event);
        UiEvents::Send(dragged, &IDragHandler::OnPotentialDrag, event);
    }

    void Drag() {
        if (!dragged || event.delta == Vector2()) {
            return;
        }
        if (!event.isDragging) {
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
        const Ref<Node> released = std::exchange(pressed, nullptr);
        UiEvents::Send(released, &IPointerHandler::OnPointerUp, event);
        if (mayClick && event.isEligibleForClick && released.Get() == NearestHandler<IPointerHandler>(event.target)) {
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
        return;
    }

    tracker.Drag();
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        tracker.Release(touch.phase == TouchPhase::Ended);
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
    if (Input::MousePosition() != mouse.Position() || notches != Vector2()) {
        mouse.MoveTo(Input::MousePosition());
    }
    if (notches != Vector2()) {
        mouse.TurnWheel(notches);
    }
}

}  // namespace

Vector2 PointerEvent::LocalPosition(const Node& node) const {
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
    const std::vector<Touch> touches(Input::Pointers().begin(), Input::Pointers().end());
    std::ranges::for_each(touches, FollowTouch);
    if (std::ranges::count(touches, Input::kMouseFingerId, &Touch::fingerId) == 0) {
        FollowFreeMouse();
    }
}

void UiEvents::Reset() {
    pointerTrackers = {};
}

}  // namespace grix::engine
