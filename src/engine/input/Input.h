#pragma once

#include <functional>
#include <span>
#include <string>
#include <variant>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace grix::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class MouseButton { Left, Right, Middle };

/// A finger on the screen. Positions are pixels from the bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
    /// 0 to 1 on most devices; 0 where the device reports none.
    float pressure = 0;
};

struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = true;
    /// The key is being held and the system repeats it. Only text editing sees these.
    bool repeat = false;
};

struct TextEvent {
    std::string text;
};

struct MouseMoveEvent {
    Vector2 position{};
};

struct MouseButtonEvent {
    MouseButton button = MouseButton::Left;
    bool down = true;
};

struct MouseWheelEvent {
    /// In notches; y is positive away from the player.
    Vector2 delta{};
};

struct TouchEvent {
    int fingerId = 0;
    Vector2 position{};
    TouchPhase phase = TouchPhase::Began;
    float pressure = 0;
};

/// The axes of a game pad's directional pad.
enum class PadAxis { DpadX, DpadY };

struct PadAxisEvent {
    PadAxis axis = PadAxis::DpadX;
    /// -1 to 1; 0 at rest. Right and down are positive.
    float value = 0;
};

/// Button 0 is the pad's lower face button, 1 the right one and 2 the left one.
struct PadButtonEvent {
    int button = 0;
    bool down = true;
};

using InputEvent = std::variant<KeyEvent, TextEvent, MouseMoveEvent, MouseButtonEvent, MouseWheelEvent, TouchEvent,
                                PadAxisEvent, PadButtonEvent>;

/// What a text field acts on: a key that went down or repeated, or else typed text.
struct Keystroke {
    KeyCode key = KeyCode::None;
    std::string text;
};

/// The state of keys, mouse and touches, constant for the length of a frame. The window and the tests both feed it
/// through Inject.
namespace Input {

inline constexpr int kMouseFingerId = -1;

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool AnyKeyDown();

/// This frame's key presses and typed text, in the order they happened.
std::span<const Keystroke> Keystrokes();

bool GetMouseButton(MouseButton button);
bool GetMouseButtonDown(MouseButton button);
bool GetMouseButtonUp(MouseButton button);
Vector2 MousePosition();
Vector2 MouseScrollDelta();

/// 0 without a game pad.
float GetPadAxis(PadAxis axis);
bool GetPadButton(int button);
bool GetPadButtonDown(int button);

/// The real fingers, oldest first. A finger that lifts is listed for one last frame as Ended.
std::span<const Touch> Touches();

/// The fingers or, when there are none, the left mouse button as the finger kMouseFingerId.
std::span<const Touch> Pointers();

/// Queues an event for the next frame. A key, button or finger changes state at most once a frame, so a press and a
/// release that arrive together are seen on two frames and no tap is lost.
void Inject(InputEvent event);

/// Called at the start of each frame, to inject what the devices have to report.
void SetDevicePoll(std::function<void()> poll);

/// Applies the queued events. The frame loop calls this before any component runs.
void BeginFrame();

/// Lets go of everything that is held, as when the window loses the focus. Fingers end as Canceled.
void ReleaseAll();

/// Forgets all state and all queued events.
void Reset();

}  // namespace Input

}  // namespace grix::engine
