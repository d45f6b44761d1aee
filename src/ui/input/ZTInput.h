#pragma once

#include <array>

#include "engine/input/Input.h"
#include "engine/math/Vector.h"

namespace grix {

struct ZTTouch {
    /// -1 for the mouse standing in for a finger.
    int fingerId = 0;
    Vector2 position{0};
    Vector2 startPosition{0};
    Vector2 delta{0};
    engine::TouchPhase phase = engine::TouchPhase::Ended;
};

/// The touches of this frame and the last, with where each began and how far it moved since the last frame. On a
/// desktop without touches the left mouse button is one. The composition root updates it once a frame.
namespace ZTInput {

inline constexpr int kMaxTouches = 10;

inline std::array<ZTTouch, kMaxTouches> touches;
inline std::array<ZTTouch, kMaxTouches> oldTouchPositions;
inline int touchCount = 0;
inline int oldTouchCount = 0;

void Update();
/// Forgets every touch, as a new run starts.
void Reset();

}  // namespace ZTInput
}  // namespace grix
