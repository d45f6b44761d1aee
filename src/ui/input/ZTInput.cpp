/*
 * Rebuilds the touch list once per Update: the current touches become the old ones, the device's
 * touches or the mouse fill the list afresh, and matching by finger then restores each start and
 * movement. A second Update in the same frame would lose the movement, because the old positions
 * would already be the current ones.
 */
#include "ui/input/ZTInput.h"

namespace grix::ZTInput {
namespace {

using engine::TouchPhase;

void Add(int fingerId, Vector2 position, TouchPhase phase) {
    // Touches beyond the tenth are dropped, which keeps the index inside the fixed array.
    if (touchCount >= kMaxTouches) {
        return;
    }
    touches[touchCount++] = ZTTouch{
        .fingerId = fingerId, .position = position, .startPosition = position, .delta = Vector2(0), .phase = phase};
}

}  // namespace

void Update() {
    for (int index = 0; index < touchCount; ++index) {
        oldTouchPositions[index] = touches[index];
        touches[index] = ZTTouch{};
    }
    oldTouchCount = touchCount;
    touchCount = 0;

    const auto fingers = engine::Input::Touches();
    for (const engine::Touch& touch : fingers) {
        Add(touch.fingerId, touch.position, touch.phase);
    }
    // The mouse counts only when there are no fingers, so one press is not entered twice.
    if (fingers.empty()) {
        const Vector2 mouse = engine::Input::MousePosition();
        if (engine::Input::GetMouseButtonDown(engine::MouseButton::Left)) {
            Add(engine::Input::kMouseFingerId, mouse, TouchPhase::Began);
        } else if (engine::Input::GetMouseButtonUp(engine::MouseButton::Left)) {
            Add(engine::Input::kMouseFingerId, mouse, TouchPhase::Ended);
        } else if (engine::Input::GetMouseButton(engine::MouseButton::Left)) {
            Add(engine::Input::kMouseFingerId, mouse, TouchPhase::Moved);
        }
    }

    for (int index = 0; index < touchCount; ++index) {
        ZTTouch& touch = touches[index];
        // Matches by finger id because a finger's index can shift when another lifts. A finger
        // that began at x 100, was at 120 and is now at 125 keeps start 100 and gets delta 5; an
        // unmatched one keeps its own position and a zero delta.
        for (int old = 0; old < oldTouchCount; ++old) {
            if (oldTouchPositions[old].fingerId == touch.fingerId) {
                touch.startPosition = oldTouchPositions[old].startPosition;
                touch.delta = touch.position - oldTouchPositions[old].position;
                break;
            }
        }
    }
}

void Reset() {
    touches = {};
    oldTouchPositions = {};
    touchCount = 0;
    oldTouchCount = 0;
}

}  // namespace grix::ZTInput
