/*
 * Works out where the map camera may stand and how its motion fades, purely from the values passed
 * in. AllowedX and AllowedZ shrink the area by the ground seen at a height, and Clamp applies both
 * ranges to a position. DragFactor takes an overshoot, such as a range's Overshoot measures, and
 * weakens a drag by it.
 */
#include "features/worldmap/logic/WorldMapCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace grix {

namespace {

// Each frame every component of a flick loses this much besides the proportional slow-down.
constexpr float kConstantSlowDown = 2;
constexpr float kSlowDownRate = -1.3f;

}  // namespace

float WorldMapCameraRange::Clamp(float value) const {
    // Must come first: std::clamp is undefined when min exceeds max.
    if (IsEmpty()) {
        return center;
    }
    return std::clamp(value, min, max);
}

float WorldMapCameraRange::Overshoot(float value) const {
    if (IsEmpty()) {
        return 0;
    }
    if (value < min) {
        return value - min;
    }
    if (value > max) {
        return value - max;
    }
    return 0;
}

namespace WorldMapCamera {

float HalfVisibleWidth(const WorldMapCameraView& view, float height) {
    const float halfFov = view.fieldOfView * std::numbers::pi_v<float> / 180 / 2;
    return height * std::tan(halfFov) * view.aspect;
}

float MaxHeight(const WorldMapCameraView& view) {
    const float depthPerHeight = view.kt - view.kb;
    // Without a positive depth no height can fill the area, so only zoomOutY limits it.
    if (depthPerHeight <= 0) {
        return view.zoomOutY;
    }
    return std::min(view.zoomOutY, view.area.height / depthPerHeight);
}

WorldMapCameraRange AllowedX(const WorldMapCameraView& view, float height) {
    const float halfWidth = HalfVisibleWidth(view, height);
    // An area from 0 to 200 with a half width of 60 allows 60 to 140; a half width of 120 gives
    // 120 to 80, an empty range, which holds the camera at 100.
    return {view.area.x + halfWidth, view.area.x + view.area.width - halfWidth, view.area.x + view.area.width / 2};
}

WorldMapCameraRange AllowedZ(const WorldMapCameraView& view, float height) {
    const float zMin = view.area.y;
    const float zMax = view.area.y + view.area.height;
    return {zMin - height * view.kb, zMax - height * view.kt, (zMin + zMax) / 2 - height * (view.kb + view.kt) / 2};
}

Vector3 Clamp(const WorldMapCameraView& view, const Vector3& point) {
    const float x = AllowedX(view, point.y).Clamp(point.x);
    // The inner maximum keeps the bounds in order when the area is too small even for zoomInY.
    const float y = std::clamp(point.y, view.zoomInY, std::max(view.zoomInY, MaxHeight(view)));
    const float z = AllowedZ(view, point.y).Clamp(point.z);
    return {x, y, z};
}

float GetPositionYForZoomLevel(const WorldMapCameraView& view, float zoom) {
    return view.zoomInY + (view.zoomOutY - view.zoomInY) * zoom;
}

Vector3 CenterOn(const Vector3& point, float height, const Vector3& forward) {
    // A level view line never changes height, and the division below would be by zero.
    if (forward.y == 0) {
        return {point.x, height, point.z};
    }
    return {point.x, height, point.z + forward.z * (height - point.y) / forward.y};
}

Vector2 SlowDown(Vector2 velocity, float deltaSeconds, float inertiaDuration) {
    // With a duration of 1 and a frame of 0.1 s, a component of 100 drops to 87 here and to 85
    // below.
    velocity *= 1 + deltaSeconds * (kSlowDownRate / inertiaDuration);
    for (int axis = 0; axis < 2; ++axis) {
        velocity[axis] += velocity[axis] >= 0 ? -kConstantSlowDown : kConstantSlowDown;
    }
    return velocity;
}

float DragFactor(float overshoot, float maxOutside) {
    if (maxOutside <= 0) {
        return overshoot == 0 ? 1.0f : 0.0f;
    }
    return 1 - std::min(1.0f, std::abs(overshoot) / maxOutside);
}

}  // namespace WorldMapCamera

}  // namespace grix
