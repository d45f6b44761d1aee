/*
 * Intersects rays with planes and boxes, and grows or transforms axis-aligned boxes. Both raycasts
 * return a multiple of the ray's direction, which is a distance only when that direction has unit
 * length.
 */
#include "engine/math/Shapes.h"

#include <algorithm>
#include <limits>

namespace grix::engine {

Plane Plane::Through(const Vector3& point, const Vector3& normal) {
    const Vector3 unit = Normalized(normal);
    return {unit, -glm::dot(unit, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = glm::dot(normal, ray.direction);
    // A parallel ray gives nothing, even when it lies in the plane.
    if (approach == 0) {
        return std::nullopt;
    }
    // From 3 above the plane with approach -1, this is -3 / -1 = 3. A negative result means the
    // plane is behind the origin.
    const float along = -DistanceTo(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

void Bounds::Encapsulate(const Vector3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.Min());
    Encapsulate(other.Max());
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    // The 1 makes the translation apply to the centre; the sizes below use only the matrix's first
    // three columns. The w of the product is dropped, so the matrix must be affine.
    Bounds result{Vector3(matrix * Vector4(center, 1)), {}};
    for (int axis = 0; axis < 3; ++axis) {
        // Adds up how far each edge reaches along the world axes, which gives the tightest upright
        // box without visiting eight corners. A 2 by 2 square turned by 45 degrees becomes about
        // 2.83 wide.
        result.size += glm::abs(Vector3(matrix[axis])) * size[axis];
    }
    return result;
}

std::optional<float> Bounds::Raycast(const Ray& ray) const {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    const Vector3 toMin = Min() - ray.origin;
    const Vector3 toMax = Max() - ray.origin;
    for (int axis = 0; axis < 3; ++axis) {
        // Dividing by zero could give NaN here. A ray parallel to this pair of faces misses if it
        // starts outside them, and otherwise they set no limit.
        if (ray.direction[axis] == 0) {
            if (toMin[axis] > 0 || toMax[axis] < 0) {
                return std::nullopt;
            }
            continue;
        }
        const float first = toMin[axis] / ray.direction[axis];
        const float second = toMax[axis] / ray.direction[axis];
        // The ray is inside the box once it has entered all three pairs of faces and left none.
        // Min and max order the two crossings for rays that run towards negative coordinates.
        enter = std::max(enter, std::min(first, second));
        leave = std::min(leave, std::max(first, second));
    }
    return enter >= 0 && enter <= leave ? std::optional(enter) : std::nullopt;
}

}  // namespace grix::engine
