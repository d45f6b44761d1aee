#pragma once

#include "base/Enum.h"

namespace grix::engine {

/// A key, named by what is printed on it. A phone's back button is reported as Escape.
// clang-format off
GRIX_ENUM(KeyCode, None,
          A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
          Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
          Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
          F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
          Escape, Return, Space, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
          UpArrow, DownArrow, LeftArrow, RightArrow,
          LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand,
          KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
          Plus, Minus, Equals, Comma, Period, Slash, Backslash, Semicolon, Quote, BackQuote, LeftBracket, RightBracket,
          ScrollLock);
// clang-format on

}  // namespace grix::engine
