#pragma once

#include "engine/scene/EngineLog.h"
#include "engine/ui/events/PointerEvent.h"

/// Turns the pointers of Input into events for the UI under them, at the start of each frame.
namespace grix::engine::UiEvents {

/// How many pixels a pointer must move before its press becomes a drag.
void SetDragThreshold(float pixels);
float DragThreshold();

/// Whether a raycast target lies under that point of the screen.
bool IsOverUi(const Vector2& screenPoint);

void Update();
/// Forgets the pointers that are down, without events, and the threshold.
void Reset();

/// Clicks what lies under a node: the nearest node that handles the event's button, from `target` upwards. For a
/// handler that passes its click on to the graphic below its own.
void SendClick(Node* target, PointerEvent& event);

/// Gives an event to the enabled handlers of one node, which may be null.
template <class Handler>
void Send(Node* node, void (Handler::*method)(PointerEvent&), PointerEvent& event) {
    if (node == nullptr) {
        return;
    }
    for (Handler* handler : node->GetComponents<Handler>()) {
        if (dynamic_cast<Component&>(*handler).IsActiveAndEnabled()) {
            EngineLog::Guarded("a pointer event", [&] { (handler->*method)(event); });
        }
    }
}

/// Passes an event on to the handlers of every node above this one, nearest first:
/// `UiEvents::SendToAncestors(GetNode(), &IDragHandler::OnDrag, event);`
template <class Handler>
void SendToAncestors(const Node& node, void (Handler::*method)(PointerEvent&), PointerEvent& event) {
    for (Ref<Node> ancestor = node.Parent(); ancestor; ancestor = ancestor ? ancestor->Parent() : nullptr) {
        Send(ancestor.Get(), method, event);
    }
}

}  // namespace grix::engine::UiEvents

namespace grix {
namespace UiEvents = engine::UiEvents;
}
