/*
 * Turns gestures into input events and frames. Send injects one event and steps one frame, so each
 * event passed to it is handled before the next; events that must share a frame are injected
 * directly before it.
 */
#include "support/engine/TestInput.h"

#include "engine/scene/FrameLoop.h"

namespace grix::TestInput {
namespace {

void Send(engine::InputEvent event) {
    engine::Input::Inject(std::move(event));
    engine::FrameLoop::Step();
}

}  // namespace

void MoveTo(Vector2 point) {
    Send(engine::MouseMoveEvent{point});
}

void Press(Vector2 point) {
    // The move waits for the frame of the press, so the pointer is already at the point when the
    // button goes down.
    engine::Input::Inject(engine::MouseMoveEvent{point});
    Send(engine::MouseButtonEvent{.down = true});
}

void Release() {
    // The event has no position: the button comes up wherever the pointer last moved.
    Send(engine::MouseButtonEvent{.down = false});
}

void Click(Vector2 point) {
    Press(point);
    Release();
}

void Click(Vector2 point, engine::MouseButton button) {
    engine::Input::Inject(engine::MouseMoveEvent{point});
    Send(engine::MouseButtonEvent{.button = button, .down = true});
    Send(engine::MouseButtonEvent{.button = button, .down = false});
}

void Drag(Vector2 from, Vector2 to, int frames) {
    Press(from);
    for (int frame = 1; frame <= frames; ++frame) {
        // With 10 frames the first move covers a tenth of the way and the last lands on `to`; with
        // the press and release that makes 12 frames.
        MoveTo(glm::mix(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
    }
    Release();
}

void Scroll(Vector2 point, float notches) {
    engine::Input::Inject(engine::MouseMoveEvent{point});
    Send(engine::MouseWheelEvent{{0, notches}});
}

void PressKey(engine::KeyCode key) {
    Send(engine::KeyEvent{.key = key, .down = true});
    Send(engine::KeyEvent{.key = key, .down = false});
}

void Type(std::string_view text) {
    Send(engine::TextEvent{std::string(text)});
}

}  // namespace grix::TestInput
