/*
 * Plays a straight drag as injected mouse events, with a frame after each move.
 */
#include "support/client/TouchDrag.h"

#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "ui/input/ZTInput.h"

namespace grix::TouchDrag {
namespace {

void Frame() {
    engine::FrameLoop::Step();
    ZTInput::Update();
}

}  // namespace

void Drag(Vector2 from, Vector2 to) {
    constexpr int kFrames = 8;
    // The move goes in before the press, so that the press lands on `from`.
    engine::Input::Inject(engine::MouseMoveEvent{from});
    engine::Input::Inject(engine::MouseButtonEvent{.down = true});
    Frame();
    for (int step = 1; step <= kFrames; ++step) {
        // Starts at 1, as the press already stood on `from`: from 0 to 80 the steps are 10, 20 and
        // on to exactly 80.
        engine::Input::Inject(engine::MouseMoveEvent{glm::mix(from, to, static_cast<float>(step) / kFrames)});
        Frame();
    }
    engine::Input::Inject(engine::MouseButtonEvent{.down = false});
    Frame();
    Frame();
}

}  // namespace grix::TouchDrag
