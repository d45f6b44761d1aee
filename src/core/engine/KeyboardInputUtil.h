#pragma once

#include "engine/input/Input.h"

/// Keys for desktop shortcuts. All but the back button are false where a keyboard is not allowed.
namespace grix::KeyboardInputUtil {

using engine::KeyCode;

constexpr bool IsKeyboardAllowed() {
#ifdef __ANDROID__
    return false;
#else
    return true;
#endif
}

/// A phone's back button is reported as Escape.
inline bool BackButtonDown() {
    return engine::Input::GetKeyDown(KeyCode::Escape);
}

inline bool GetKey(KeyCode keyCode) {
    return IsKeyboardAllowed() && engine::Input::GetKey(keyCode);
}

inline bool GetKeyDown(KeyCode keyCode) {
    return IsKeyboardAllowed() && engine::Input::GetKeyDown(keyCode);
}

inline bool GetKeyUp(KeyCode keyCode) {
    return IsKeyboardAllowed() && engine::Input::GetKeyUp(keyCode);
}

/// Command counts as Control.
inline bool ControlActive() {
    return GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl) || GetKey(KeyCode::LeftCommand) ||
           GetKey(KeyCode::RightCommand);
}

inline bool AltActive() {
    return GetKey(KeyCode::LeftAlt) || GetKey(KeyCode::RightAlt);
}

inline bool ShiftActive() {
    return GetKey(KeyCode::LeftShift) || GetKey(KeyCode::RightShift);
}

}  // namespace grix::KeyboardInputUtil
