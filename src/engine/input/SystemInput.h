#pragma once

#include "engine/math/Vector.h"

union SDL_Event;

/// The bridge from the window system's events to Input.
namespace grix::engine::SystemInput {

/// Injects the event when it is about a key, text, the mouse or a finger. On a dense display the window's size in
/// points, in which the mouse is reported, differs from its size in pixels.
void Forward(const SDL_Event& event, Vector2 sizeInPoints, Vector2 sizeInPixels);

/// Turns typed text on and off and, where there is one, shows and hides the on-screen keyboard.
void SetTextInputActive(bool active);

}  // namespace grix::engine::SystemInput
