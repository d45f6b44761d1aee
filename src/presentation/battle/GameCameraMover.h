#pragma once

#include "engine/math/Vector.h"

namespace grix {

/// Moves the battle camera in eased flights between its resting pose and the poses that the battle focuses on.
class GameCameraMover {
public:
    /// Added to every camera position that the mover writes: the camera shake's.
    Vector3 offset;
};

}  // namespace grix
