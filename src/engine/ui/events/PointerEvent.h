#pragma once

#include "engine/input/Input.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace grix::engine {

class Camera;

/// One finger, or the mouse, from its press to its release. Positions are pixels from the bottom-left corner.
struct PointerEvent {
    int pointerId = 0;
    /// The mouse button that was pressed; a finger is the left button.
    MouseButton button = MouseButton::Left;
    Vector2 position;
    /// The movement of this frame.
    Vector2 delta;
    Vector2 pressPosition;
    /// In notches of the wheel.
    Vector2 scrollDelta;
    /// The node of the topmost graphic under the pointer.
    Ref<Node> target;
    /// The camera of the canvas that was pressed.
    Ref<Camera> camera;

    bool isDragging = false;
    // A handler may clear these.
    bool usesDragThreshold = true;
    bool isEligibleForClick = false;

    /// The position in the space of a node.
    Vector2 LocalPosition(const Node& node) const;
};

// An event goes to the nearest node, from the graphic that was hit upwards, that has an enabled component with the
// interface; all such components of that node get it.

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;

    /// Enter and exit go to every node above the graphic.
    virtual void OnPointerEnter(PointerEvent& /*event*/) {}
    virtual void OnPointerExit(PointerEvent& /*event*/) {}
    virtual void OnPointerDown(PointerEvent& /*event*/) {}
    /// Also when another node takes the pointer over by a drag.
    virtual void OnPointerUp(PointerEvent& /*event*/) {}
    /// Released over the node that was pressed.
    virtual void OnPointerClick(PointerEvent& /*event*/) {}
    /// Whether the handler is given the press, release and click of that button. The right and middle mouse buttons
    /// only press, and never drag, what asks for them; the others pass them on to the nodes above.
    virtual bool TakesButton(MouseButton button) const { return button == MouseButton::Left; }
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;

    /// At the press, before it is known whether a drag follows.
    virtual void OnPotentialDrag(PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(PointerEvent& /*event*/) {}
    virtual void OnDrag(PointerEvent& /*event*/) {}
    virtual void OnEndDrag(PointerEvent& /*event*/) {}
};

class IWheelHandler {
public:
    virtual ~IWheelHandler() = default;

    virtual void OnWheel(PointerEvent& event) = 0;
};

}  // namespace grix::engine

namespace grix {
using engine::IDragHandler;
using engine::IPointerHandler;
using engine::PointerEvent;
}  // namespace grix
