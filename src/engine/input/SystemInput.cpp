/*
 * Translates SDL events into the engine's own and passes them to Input::Inject, so they take
 * effect in Input::BeginFrame and not at once. Forward chooses the translation by event type and
 * ignores the types it does not list. SDL measures from the top-left corner, the engine in pixels
 * from the bottom-left, so each position is flipped and scaled on the way: the mouse comes in
 * window points, fingers as fractions of the window. A pad is opened when its arrival is reported,
 * and its buttons follow from then on.
 */
#include "engine/input/SystemInput.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace grix::engine::SystemInput {
namespace {

/// Keys whose codes run side by side in both numberings.
struct KeyRange {
    // The lowest SDL code of the run: `first` + n is translated to `key` + n, for n below `count`.
    SDL_Keycode first;
    KeyCode key;
    int count = 1;
};

// A run is right only while both numberings keep the same order, so a name added to KeyCode inside
// the letters, digits or function keys would shift those after it. Keypad 0 stands alone because
// SDL numbers it after keypad 9, while KeyCode puts it before keypad 1. Two SDL keys may share one
// KeyCode, as Escape and the back button do.
constexpr KeyRange kKeyRanges[] = {
    {SDLK_a, KeyCode::A, 26},
    {SDLK_0, KeyCode::Alpha0, 10},
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_1, KeyCode::Keypad1, 9},
    {SDLK_F1, KeyCode::F1, 12},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_LGUI, KeyCode::LeftCommand},
    {SDLK_RGUI, KeyCode::RightCommand},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_PLUS, KeyCode::Plus},
    {SDLK_MINUS, KeyCode::Minus},
    {SDLK_EQUALS, KeyCode::Equals},
    {SDLK_COMMA, KeyCode::Comma},
    {SDLK_PERIOD, KeyCode::Period},
    {SDLK_SLASH, KeyCode::Slash},
    {SDLK_BACKSLASH, KeyCode::Backslash},
    {SDLK_SEMICOLON, KeyCode::Semicolon},
    {SDLK_QUOTE, KeyCode::Quote},
    {SDLK_BACKQUOTE, KeyCode::BackQuote},
    {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
    {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
    {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
};

// The first range that contains the code decides. A key that is in no range is dropped, though the
// text it types still arrives as a text event.
void ForwardKey(const SDL_KeyboardEvent& event) {
    for (const KeyRange& range : kKeyRanges) {
        const int offset = event.keysym.sym - range.first;
        // SDLK_c lies 2 after SDLK_a, within the 26 letters, and becomes KeyCode::A + 2, which is
        // C. A negative offset means that the code lies before this range.
        if (offset >= 0 && offset < range.count) {
            const auto key = static_cast<KeyCode>(static_cast<int>(range.key) + offset);
            Input::Inject(KeyEvent{key, event.state == SDL_PRESSED, event.repeat != 0});
            return;
        }
    }
}

// Other buttons, such as those on the side of a mouse, are ignored.
void ForwardButton(const SDL_MouseButtonEvent& event) {
    const bool down = event.state == SDL_PRESSED;
    if (event.button == SDL_BUTTON_LEFT) {
        Input::Inject(MouseButtonEvent{MouseButton::Left, down});
    } else if (event.button == SDL_BUTTON_RIGHT) {
        Input::Inject(MouseButtonEvent{MouseButton::Right, down});
    } else if (event.button == SDL_BUTTON_MIDDLE) {
        Input::Inject(MouseButtonEvent{MouseButton::Middle, down});
    }
}

/// The pad's directional buttons move its axes; its three face buttons are buttons 0 to 2.
void ForwardPadButton(const SDL_ControllerButtonEvent& event) {
    const bool down = event.state == SDL_PRESSED;
    // A press moves the axis fully to one side and a release puts it back to rest. For left and up
    // a release gives -0.0, which compares equal to 0.
    const float value = down ? 1.0f : 0.0f;
    switch (event.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            Input::Inject(PadAxisEvent{PadAxis::DpadX, -value});
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            Input::Inject(PadAxisEvent{PadAxis::DpadX, value});
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            Input::Inject(PadAxisEvent{PadAxis::DpadY, -value});
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            Input::Inject(PadAxisEvent{PadAxis::DpadY, value});
            break;
        case SDL_CONTROLLER_BUTTON_A:
            Input::Inject(PadButtonEvent{0, down});
            break;
        case SDL_CONTROLLER_BUTTON_B:
            Input::Inject(PadButtonEvent{1, down});
            break;
        case SDL_CONTROLLER_BUTTON_X:
            Input::Inject(PadButtonEvent{2, down});
            break;
        default:
            break;
    }
}

}  // namespace

// Neither side of `sizeInPoints` may be 0, since mouse positions are divided by it.
void Forward(const SDL_Event& event, Vector2 sizeInPoints, Vector2 sizeInPixels) {
    const auto moveMouse = [&](int x, int y) {
        // In a window of 800 by 600 points and 1600 by 1200 pixels, the mouse at (200, 150) is
        // flipped to (200, 450), which is (0.25, 0.75) of the window and so pixel (400, 900).
        Input::Inject(MouseMoveEvent{Vector2(x, sizeInPoints.y - static_cast<float>(y)) / sizeInPoints * sizeInPixels});
    };
    const auto touch = [&](TouchPhase phase) {
        // Never negative, so that no finger is taken for the mouse.
        const int fingerId = static_cast<int>(event.tfinger.fingerId & SDL_MAX_SINT32);
        // Finger positions run from 0 to 1, so no size in points is needed: a y of 0.25 in a
        // window 1200 pixels high gives 900.
        Input::Inject(TouchEvent{fingerId, Vector2(event.tfinger.x, 1 - event.tfinger.y) * sizeInPixels, phase,
                                 event.tfinger.pressure});
    };

    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ForwardKey(event.key);
            break;
        case SDL_TEXTINPUT:
            // The text is copied into the event's own string, because the event may wait in the
            // queue long after SDL's is gone.
            Input::Inject(TextEvent{event.text.text});
            break;
        case SDL_MOUSEMOTION:
            moveMouse(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position has to go in before the button. Input holds mouse moves back once a
            // button has changed in the frame, so in the other order the press would be reported
            // at the old position.
            moveMouse(event.button.x, event.button.y);
            ForwardButton(event.button);
            break;
        case SDL_MOUSEWHEEL:
            // The precise fields keep parts of a notch, which smooth wheels and touchpads report.
            Input::Inject(MouseWheelEvent{{event.wheel.preciseX, event.wheel.preciseY}});
            break;
        case SDL_FINGERDOWN:
            touch(TouchPhase::Began);
            break;
        case SDL_FINGERMOTION:
            touch(TouchPhase::Moved);
            break;
        case SDL_FINGERUP:
            touch(TouchPhase::Ended);
            break;
        // In this event `which` is the device index that SDL_GameControllerOpen expects; in SDL's
        // other controller events it is an instance id.
        case SDL_CONTROLLERDEVICEADDED:
            // The pad reports its buttons once it is open; it stays open for the rest of the run.
            SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ForwardPadButton(event.cbutton);
            break;
        default:
            break;
    }
}

// While text input is on, SDL sends the SDL_TEXTINPUT events that Forward turns into typed text;
// key events come either way.
void SetTextInputActive(bool active) {
    // Without SDL's video part, as in a run that opens no window, there is no text input to
    // switch, so the call does nothing.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace grix::engine::SystemInput
