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
    const Quaternion unturn = glm::conjugate(node.Rotation());
    const Ray local{unturn * (ray.origin - node.TransformPoint(center)), unturn * ray.direction};
    return Bounds{{}, glm::abs(size * node.WorldScale())}.Raycast(local);
}

void SphereCollider::Describe(Archive& archive) {
    Collider::Describe(archive);
    GRIX_FIELDS(archive, radius);
}

std::optional<float> SphereCollider::Raycast(const Ray& ray) const {
    const Vector3 scale = glm::abs(GetNode().WorldScale());
    const float worldRadius = radius * std::max({scale.x, scale.y, scale.z});
    const Vector3 middle = GetNode().TransformPoint(center);
    const float nearest = glm::dot(middle - ray.origin, ray.direction);
    const float miss = glm::distance(ray.PointAt(nearest), middle);
    if (miss > worldRadius) {
        return std::nullopt;
    }

    const float entry = nearest - std::sqrt(worldRadius * worldRadius - miss * miss);
    return entry >= 0 ? std::optional(entry) : std::nullopt;
}

}  // namespace grix::engine
