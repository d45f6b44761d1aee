#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/render/physics/Collider.h"
#include "engine/scene/Layers.h"

namespace grix::engine {

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    /// Of the surface there, pointing out of the collider.
    Vector3 normal;
    float distance = 0;
};

/// Rays against the enabled colliders.
namespace Physics {

inline constexpr float kAnyDistance = std::numeric_limits<float>::infinity();

/// The nearest hit.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kAnyDistance,
                                  LayerMask layers = LayerMask::All());

/// Every hit, the nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kAnyDistance,
                                   LayerMask layers = LayerMask::All());

}  // namespace Physics
}  // namespace grix::engine
