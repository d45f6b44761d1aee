/*
 * Tests world rays against boxes and spheres and gives the surface direction at a point they
 * strike. A collider sits in the shared roster while it is enabled, and ray queries walk that
 * roster. A query calls Raycast first and then NormalAt with the point it found. Both read the
 * node's pose afresh, so nothing is cached between them.
 */
#include "engine/render/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "engine/render/Roster.h"

namespace grix::engine {

void Collider::Describe(Archive& archive) {
    GRIX_FIELDS(archive, center);
}

void Collider::OnEnable() {
    Roster<Collider>::Add(*this);
}

void Collider::OnDisable() {
    Roster<Collider>::Remove(*this);
}

void BoxCollider::Describe(Archive& archive) {
    Collider::Describe(archive);
    GRIX_FIELDS(archive, size);
}

std::optional<float> BoxCollider::Raycast(const Ray& ray) const {
    // The box is scaled rather than the ray, so a node that is flat along one axis can still be hit.
    const Node& node = GetNode();
    // The ray is only turned and shifted, not scaled, so the distance found in box space is also
    // the world distance.
    const Quaternion unturn = glm::conjugate(node.Rotation());
    const Ray local{unturn * (ray.origin - node.TransformPoint(center)), unturn * ray.direction};
    return Bounds{{}, glm::abs(size * node.WorldScale())}.Raycast(local);
}

Vector3 BoxCollider::NormalAt(const Vector3& point) const {
    // The face whose axis the point lies farthest out along, in shares of the half size.
    const Node& node = GetNode();
    const Quaternion turn = node.Rotation();
    const Vector3 local = glm::conjugate(turn) * (point - node.TransformPoint(center));
    // The floor keeps a flat box from dividing by zero below.
    const Vector3 halfSize = glm::max(glm::abs(size * node.WorldScale()) / 2.0f, Vector3(1e-6f));
    // For half sizes (2, 1, 1) and a local point (1, 0.9, 0) the shares are (0.5, 0.9, 0), so y
    // wins although x is larger.
    const Vector3 share = local / halfSize;
    int axis = 0;
    for (int i = 1; i < 3; ++i) {
        if (std::abs(share[i]) > std::abs(share[axis])) {
            axis = i;
        }
    }
    Vector3 normal;
    normal[axis] = share[axis] < 0 ? -1.0f : 1.0f;
    return turn * normal;
}

void SphereCollider::Describe(Archive& archive) {
    Collider::Describe(archive);
    GRIX_FIELDS(archive, radius);
}

std::optional<float> SphereCollider::Raycast(const Ray& ray) const {
    const Vector3 scale = glm::abs(GetNode().WorldScale());
    const float worldRadius = radius * std::max({scale.x, scale.y, scale.z});
    const Vector3 middle = GetNode().TransformPoint(center);
    // This needs a direction of length one. With a world radius of 1, the centre 5 ahead and a
    // miss of 0.6, the entry is 5 - sqrt(1 - 0.36) = 4.2.
    const float nearest = glm::dot(middle - ray.origin, ray.direction);
    const float miss = glm::distance(ray.PointAt(nearest), middle);
    if (miss > worldRadius) {
        return std::nullopt;
    }

    const float entry = nearest - std::sqrt(worldRadius * worldRadius - miss * miss);
    // A negative entry means that the ray starts inside the sphere or beyond it.
    return entry >= 0 ? std::optional(entry) : std::nullopt;
}

Vector3 SphereCollider::NormalAt(const Vector3& point) const {
    return Normalized(point - GetNode().TransformPoint(center));
}

}  // namespace grix::engine
