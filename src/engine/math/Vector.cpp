/*
 * Wraps angles, steps and blends values, and builds and reads rotations on top of glm, keeping no
 * state. Directions go through Normalized, which answers zero for a vector too short to have one;
 * AngleAxis and LookRotation turn that zero into the identity. FromEuler and ToEuler must agree on
 * the order of the axes, so a change to one needs the same change in the other.
 */
#include "engine/math/Vector.h"

#include <algorithm>
#include <cmath>

namespace grix::engine {
namespace {

constexpr float kShortestDirection = 1e-5f;

// A negative angle gains a full turn: -90 becomes 270. Without the noise check, -0.000001 + 360
// would round to 360 as a float, outside ToEuler's range.
float ToPositiveDegrees(double radians) {
    // Rounding noise just below zero must read as 0, not as 359.9999.
    constexpr double kNoise = 1e-4;
    const double degrees = glm::degrees(radians);
    if (std::abs(degrees) < kNoise) {
        return 0;
    }
    return static_cast<float>(degrees < 0 ? degrees + 360 : degrees);
}

}  // namespace

float Repeat(float value, float length) {
    if (length <= 0) {
        return 0;
    }
    const float wrapped = value - std::floor(value / length) * length;
    // Rounding can lift a tiny negative value to `length` itself, and NaN fails both comparisons:
    // either gives 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxStep) {
    const float distance = glm::distance(current, target);
    return distance <= maxStep || distance == 0 ? target : current + (target - current) * (maxStep / distance);
}

float DeltaAngle(float from, float to) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 is over half a turn and becomes -20.
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

Vector2 Normalized(const Vector2& vector) {
    const float length = glm::length(vector);
    return length > kShortestDirection ? vector / length : Vector2(0);
}

Vector3 Normalized(const Vector3& vector) {
    const float length = glm::length(vector);
    return length > kShortestDirection ? vector / length : Vector3(0);
}

Quaternion FromEuler(const Vector3& degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vector3 ToEuler(const Quaternion& rotation) {
    const glm::dmat3 matrix = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const double sinX = -matrix[2][1];
    const double cosX = std::hypot(matrix[2][0], matrix[2][2]);
    const float x = ToPositiveDegrees(std::atan2(sinX, cosX));

    // Looking straight up or down, y and z turn about the same axis: all of the turn is put in y.
    if (cosX < 1e-5) {
        // With x = 90, y = 30 and z = 10 this gives y = 20 and z = 0, which is the same rotation.
        return {x, ToPositiveDegrees(std::atan2(-matrix[0][2], matrix[0][0])), 0};
    }
    return {x, ToPositiveDegrees(std::atan2(matrix[2][0], matrix[2][2])),
            ToPositiveDegrees(std::atan2(matrix[0][1], matrix[1][1]))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 direction = Normalized(axis);
    return direction == Vector3(0) ? Quaternion() : glm::angleAxis(glm::radians(degrees), direction);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalized(forward);
    if (z == Vector3(0)) {
        return {};
    }
    Vector3 x = Normalized(glm::cross(up, z));
    if (x == Vector3(0)) {
        // `forward` lies along `up`. Taking from kRight its part along z leaves a vector square to
        // z, but almost nothing when z is close to kRight, so kUp serves there.
        x = std::abs(z.x) < 0.9f ? Normalized(kRight - z * z.x) : Normalized(glm::cross(kUp, z));
    }
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means the other
    // sign is nearer.
    const Quaternion nearTo = glm::dot(from, to) < 0 ? -to : to;
    const float factor = Clamp01(t);
    return glm::normalize(from * (1 - factor) + nearTo * factor);
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
    return glm::slerp(from, to, Clamp01(t));
}

Matrix4 ComposeMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 matrix = glm::mat4_cast(rotation);
    // Scaling the columns puts the scale before the rotation.
    matrix[0] *= scale.x;
    matrix[1] *= scale.y;
    matrix[2] *= scale.z;
    matrix[3] = Vector4(position, 1);
    return matrix;
}

}  // namespace grix::engine
