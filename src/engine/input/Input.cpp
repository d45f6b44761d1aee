/*
 * Turns queued events into state that stays the same for a whole frame. Inject only appends to the
 * queue. BeginFrame polls the devices, clears what belonged to the last frame, then applies events
 * in order until one has to wait; that one and all behind it stay queued for the next frame. The
 * left mouse button is turned into a touch last, once the mouse has its final position. The
 * queries only read the shared state.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <deque>
#include <set>
#include <vector>

namespace grix::engine::Input {
namespace {

/// Which keys or buttons are held, and which of them changed in this frame.
template <typename Id>
struct Switches {
    std::set<Id> held;
    // Ids that flipped in this frame. Together with `held` this gives the direction: changed and
    // held went down, changed and not held went up.
    std::set<Id> changed;

    bool WentDown(Id id) const { return changed.contains(id) && held.contains(id); }
    bool WentUp(Id id) const { return changed.contains(id) && !held.contains(id); }

    /// False when the change must wait for the next frame.
    bool Set(Id id, bool down) {
        // A change to the state the id already has, such as a second press, is used up without
        // effect and never waits.
        if (held.contains(id) == down) {
            return true;
        }
        // The insertion fails if the id has already flipped in this frame. A second flip would put
        // `held` back and hide the first one from WentDown and WentUp.
        if (!changed.insert(id).second) {
            return false;
        }
        if (down) {
            held.insert(id);
        } else {
            held.erase(id);
        }
        return true;
    }
};

struct State {
    std::deque<InputEvent> queue;
    Switches<KeyCode> keys;
    Switches<MouseButton> buttons;
    Switches<int> padButtons;
    float padX = 0;
    float padY = 0;
    std::vector<Keystroke> keystrokes;
    Vector2 mousePosition{};
    Vector2 scrollDelta{};
    std::vector<Touch> touches;
    // Empty or a single touch; a vector so that Pointers can return a span over either list.
    std::vector<Touch> mouseTouch;
};

State state;
// Kept outside State, so Reset leaves it in place.
std::function<void()> devicePoll;

bool IsOver(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

// Each Apply answers false when its event has to wait for the next frame.

bool Apply(const KeyEvent& event) {
    // Repeats skip the switches: they change nothing that is held and never wait. The wait is
    // settled before the keystroke is added, since an event that is tried again would otherwise
    // add it twice.
    if (!event.repeat && !state.keys.Set(event.key, event.down)) {
        return false;
    }
    if (event.down) {
        state.keystrokes.push_back({.key = event.key});
    }
    return true;
}

bool Apply(const TextEvent& event) {
    state.keystrokes.push_back({.text = event.text});
    return true;
}

bool Apply(const MouseMoveEvent& event) {
    // A press or release is reported where it happened, not where the mouse went afterwards.
    if (!state.buttons.changed.empty()) {
        return false;
    }
    state.mousePosition = event.position;
    return true;
}

bool Apply(const MouseButtonEvent& event) {
    return state.buttons.Set(event.button, event.down);
}

bool Apply(const MouseWheelEvent& event) {
    state.scrollDelta += event.delta;
    return true;
}

bool Apply(const TouchEvent& event) {
    const auto touch = std::ranges::find(state.touches, event.fingerId, &Touch::fingerId);
    if (touch == state.touches.end()) {
        // Only Began starts a finger. A move or an end for one that is not listed, such as one
        // canceled by ReleaseAll, is dropped.
        if (event.phase == TouchPhase::Began) {
            state.touches.push_back(
                {.fingerId = event.fingerId, .position = event.position, .pressure = event.pressure});
        }
        return true;
    }
    // Began and the final phase must each be seen for a whole frame, so later events for that
    // finger wait. Moves do not wait but add up.
    if (touch->phase == TouchPhase::Began || IsOver(*touch)) {
        return false;
    }

    // Moves from x = 10 to 14 and then to 20 in one frame give a delta of 10.
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    touch->pressure = event.pressure;
    // A second Began for a finger that is already down counts as a move.
    touch->phase = event.phase == TouchPhase::Began ? TouchPhase::Moved : event.phase;
    return true;
}

bool Apply(const PadAxisEvent& event) {
    (event.axis == PadAxis::DpadX ? state.padX : state.padY) = std::clamp(event.value, -1.0f, 1.0f);
    return true;
}

bool Apply(const PadButtonEvent& event) {
    return state.padButtons.Set(event.button, event.down);
}

void UpdateMouseTouch(Vector2 previousPosition) {
    state.mouseTouch.clear();
    Touch touch{kMouseFingerId, state.mousePosition, state.mousePosition - previousPosition};
    // On the frame of the press the touch keeps its default phase, Began, and the way the mouse
    // came is not counted as a drag.
    if (GetMouseButtonDown(MouseButton::Left)) {
        touch.deltaPosition = {};
    } else if (GetMouseButtonUp(MouseButton::Left)) {
        touch.phase = TouchPhase::Ended;
    } else if (GetMouseButton(MouseButton::Left)) {
        touch.phase = touch.position == previousPosition ? TouchPhase::Stationary : TouchPhase::Moved;
    } else {
        return;
    }
    state.mouseTouch.push_back(touch);
}

}  // namespace

bool GetKey(KeyCode key) {
    return state.keys.held.contains(key);
}

bool GetKeyDown(KeyCode key) {
    return state.keys.WentDown(key);
}

bool GetKeyUp(KeyCode key) {
    return state.keys.WentUp(key);
}

bool AnyKeyDown() {
    // A changed key that is still held went down in this frame; a released one fails GetKey.
    return std::ranges::any_of(state.keys.changed, GetKey);
}

std::span<const Keystroke> Keystrokes() {
    return state.keystrokes;
}

bool GetMouseButton(MouseButton button) {
    return state.buttons.held.contains(button);
}

bool GetMouseButtonDown(MouseButton button) {
    return state.buttons.WentDown(button);
}

bool GetMouseButtonUp(MouseButton button) {
    return state.buttons.WentUp(button);
}

Vector2 MousePosition() {
    return state.mousePosition;
}

Vector2 MouseScrollDelta() {
    return state.scrollDelta;
}

float GetPadAxis(PadAxis axis) {
    return axis == PadAxis::DpadX ? state.padX : state.padY;
}

bool GetPadButton(int button) {
    return state.padButtons.held.contains(button);
}

bool GetPadButtonDown(int button) {
    return state.padButtons.WentDown(button);
}

std::span<const Touch> Touches() {
    return state.touches;
}

std::span<const Touch> Pointers() {
    return state.touches.empty() ? state.mouseTouch : state.touches;
}

void Inject(InputEvent event) {
    state.queue.push_back(std::move(event));
}

void SetDevicePoll(std::function<void()> poll) {
    devicePoll = std::move(poll);
}

void BeginFrame() {
    // Polled before the queue is applied, so what the devices report now counts in this frame.
    if (devicePoll) {
        devicePoll();
    }

    state.keys.changed.clear();
    state.buttons.changed.clear();
    state.padButtons.changed.clear();
    state.keystrokes.clear();
    state.scrollDelta = {};
    // Fingers that ended have been listed for their last frame. They go before the queue is
    // applied, so that the same id can begin again.
    std::erase_if(state.touches, IsOver);
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }

    const Vector2 previousPosition = state.mousePosition;
    // An event leaves the queue only once it is applied. Stopping at the first that waits keeps
    // the order: a later event never overtakes it.
    while (!state.queue.empty() && std::visit([](const auto& event) { return Apply(event); }, state.queue.front())) {
        state.queue.pop_front();
    }
    UpdateMouseTouch(previousPosition);
}

// Only queues the releases, so everything still reads as held until a later BeginFrame applies
// them. That also leaves the sets unchanged while they are looped over. A finger that has already
// ended is gone by then, and its Canceled is dropped.
void ReleaseAll() {
    for (const KeyCode key : state.keys.held) {
        Inject(KeyEvent{.key = key, .down = false});
    }
    for (const MouseButton button : state.buttons.held) {
        Inject(MouseButtonEvent{button, false});
    }
    for (const Touch& touch : state.touches) {
        Inject(TouchEvent{touch.fingerId, touch.position, TouchPhase::Canceled});
    }
    for (const int button : state.padButtons.held) {
        Inject(PadButtonEvent{button, false});
    }
    Inject(PadAxisEvent{PadAxis::DpadX, 0});
    Inject(PadAxisEvent{PadAxis::DpadY, 0});
}

void Reset() {
    state = {};
}

}  // namespace grix::engine::Input
