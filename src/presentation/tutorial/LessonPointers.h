#pragma once

#include <optional>

#include "engine/math/Rect.h"

namespace grix {

class TutorialPopupArrow;

namespace engine {
class Control;
}

/// Where a lesson's arrow or tapping hand points, in pixels of the screen: the tip at the top of its picture, turned
/// with it. None while it is hidden or faded out, or off any canvas.
std::optional<Vector2> PointerTipOf(const TutorialPopupArrow& pointer);

/// The middle of the pointer's picture, in pixels of the screen, where a player who taps the pointer itself taps.
std::optional<Vector2> PointerMiddleOf(const TutorialPopupArrow& pointer);

/// How far past its tip a pointer may stop short of what it points at, in pixels: a tip at the edge of a button, or
/// a little before it, points at it.
constexpr float kPointerReach = 32;

/// Whether the pointer points at the rectangle of the screen: the line from its middle through its tip meets it at the
/// tip or at most `kPointerReach` past it.
bool PointsAt(const TutorialPopupArrow& pointer, const Rect& target);

/// The button that a tap at the point of the screen reaches, past what of a lesson stands there: none when the lesson's
/// own screen takes the tap, or when it reaches nothing that takes taps.
const engine::Control* ControlTappedAt(Vector2 point);

}  // namespace grix
