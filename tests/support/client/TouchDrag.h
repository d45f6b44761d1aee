#pragma once

#include "engine/math/Vector.h"

/// A finger's drag as the running client follows it: sheets read the touches that each frame leaves, so every frame
/// of the drag also updates the touch state.
namespace grix::TouchDrag {

/// Presses, moves in eight frames, lets go and steps two frames more.
void Drag(Vector2 from, Vector2 to);

}  // namespace grix::TouchDrag
