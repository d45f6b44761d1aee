#pragma once

#include <optional>

#include "engine/math/Vector.h"

namespace grix::engine {

struct Ray {
    Vector3 origin;
    /// Of length one, wherever distances are meant to be true.
    Vector3 direction = kForward;

    Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

/// The points whose signed distance `dot(normal, point) + distance` is zero.
struct Plane {
    Vector3 normal = kUp;
    float distance = 0;

    static Plane Through(const Vector3& point, const Vector3& normal);

    float DistanceTo(const Vector3& point) const { return glm::dot(normal, point) + distance; }
    /// How far along the ray it meets the plane; nothing when that is behind it or never.
    std::optional<float> Raycast(const Ray& ray) const;
};

/// A box along the axes.
struct Bounds {
    Vector3 center;
    Vector3 size;

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) / 2.0f, max - min}; }

    Vector3 Extents() const { return size / 2.0f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }

    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    /// The box around this one once it is moved by the matrix.
    Bounds Transformed(const Matrix4& matrix) const;
    /// How far along the ray it enters the box; nothing when it misses or starts inside.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace grix::engine
