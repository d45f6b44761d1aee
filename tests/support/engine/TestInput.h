#pragma once

#include <string_view>

#include "engine/input/Input.h"

/// Plays the player. Each gesture goes through Input, as a real one does, and steps the frames that it takes. Points
/// are pixels from the bottom-left corner.
namespace grix::TestInput {

void MoveTo(Vector2 point);
void Press(Vector2 point);
void Release();
void Click(Vector2 point);
/// A click of another mouse button.
void Click(Vector2 point, engine::MouseButton button);

/// Presses, moves in that many frames, and lets go.
void Drag(Vector2 from, Vector2 to, int frames = 10);

/// Positive notches turn the wheel away from the player.
void Scroll(Vector2 point, float notches);

void PressKey(engine::KeyCode key);
void Type(std::string_view text);

}  // namespace grix::TestInput
