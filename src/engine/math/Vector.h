#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "base/Rounding.h"
#include "engine/math/MathCodecs.h"

static_assert(GLM_CONFIG_CTOR_INIT != GLM_CTOR_INIT_DISABLE, "vectors must start at zero: define GLM_FORCE_CTOR_INIT");

namespace grix::engine {

// The world has x to the right, y up and z away from the viewer. Vectors start at zero, rotations and matrices at
// the identity. Lengths, dot and cross products are glm's own.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kForward{0, 0, 1};

// The forms for plain numbers are the base layer's; these lines keep the overloads below from hiding them.
using grix::Approximately;
using grix::Clamp01;
using grix::InverseLerp;
using grix::Lerp;
using grix::LerpUnclamped;
using grix::MoveTowards;

/// The blend of two numbers, vectors or colours; `t` may lie outside 0..1.
template <class T>
T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

template <class T>
T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// `value` wrapped into [0, length).
float Repeat(float value, float length);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxStep);
/// The shortest turn from one angle to the other, in (-180, 180] degrees.
float DeltaAngle(float from, float to);

/// Of length one, or zero for a vector too short to have a direction.
Vector2 Normalized(const Vector2& vector);
Vector3 Normalized(const Vector3& vector);

/// Euler angles are degrees, applied about z, then x, then y.
Quaternion FromEuler(const Vector3& degrees);
/// Each angle in [0, 360).
Vector3 ToEuler(const Quaternion& rotation);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// The rotation that turns +z towards `forward`, keeping +y as near to `up` as it can.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
/// The normalised linear blend along the shorter way, `t` clamped to 0..1.
Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t);
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);

Matrix4 ComposeMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

}  // namespace grix::engine

namespace grix {

using engine::Lerp;
using engine::LerpUnclamped;
using engine::MoveTowards;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Written "1 2 3"; a single number fills every component. A rotation is written as its Euler angles.
GRIX_DECLARE_CODEC(Vector2);
GRIX_DECLARE_CODEC(Vector3);
GRIX_DECLARE_CODEC(Vector4);
GRIX_DECLARE_CODEC(Quaternion);

}  // namespace grix
