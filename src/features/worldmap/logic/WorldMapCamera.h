#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace grix {

/// What the map's clamps need to know of its camera, taken from the camera's current state.
struct WorldMapCameraView {
    /// Vertical, in degrees.
    float fieldOfView = 60;
    float aspect = 1;
    /// n.y / n.z of the bottom and the top frustum planes: the ground seen at height h runs from z + h × kb to
    /// z + h × kt.
    float kb = 0;
    float kt = 1;
    /// x across, and the depth z stored as the rectangle's y.
    Rect area;
    float zoomInY = 53.2f;
    float zoomOutY = 108.5f;
};

/// A range of allowed values; an empty one allows only `center`.
struct WorldMapCameraRange {
    float min = 0;
    float max = 0;
    float center = 0;

    bool IsEmpty() const { return min > max; }
    /// Below the range gives its low end, above its high end, an empty range its centre.
    float Clamp(float value) const;
    /// How far outside the range: negative below it, positive above it, 0 inside (and for an empty range).
    float Overshoot(float value) const;
};

/// The geometry of the world map's camera: how much ground it sees at a height, where it may stand, how a flick
/// slows down and where the camera must be to centre a point. Pure, so that the gestures can be worked out by rule.
namespace WorldMapCamera {

/// Half the visible width at height h.
float HalfVisibleWidth(const WorldMapCameraView& view, float height);
/// The highest height: the one at which the visible depth fills the rectangle, at most `zoomOutY`.
float MaxHeight(const WorldMapCameraView& view);
WorldMapCameraRange AllowedX(const WorldMapCameraView& view, float height);
WorldMapCameraRange AllowedZ(const WorldMapCameraView& view, float height);
/// The ranges are those of the requested height, not of the clamped one.
Vector3 Clamp(const WorldMapCameraView& view, const Vector3& point);
float GetPositionYForZoomLevel(const WorldMapCameraView& view, float zoom);
/// Where a camera at height h looking along `forward` stands so that the centre of its view falls on the point.
Vector3 CenterOn(const Vector3& point, float height, const Vector3& forward);
/// A flick slower than this stops.
inline constexpr float kFlickStopSpeed = 10;

/// One frame of a flick's slow-down: in proportion, and then by 2 on each component towards zero (which a small
/// component can cross).
Vector2 SlowDown(Vector2 velocity, float deltaSeconds, float inertiaDuration);
/// The drag factor for being that far outside, out of the allowed overshoot: 1 inside, 0 at the full overshoot.
float DragFactor(float overshoot, float maxOutside);

}  // namespace WorldMapCamera

}  // namespace grix
