/*
 * Answers ray queries by testing each enabled collider on the wanted layers in turn. The
 * single-hit query runs the full one and takes its first entry, so both agree on what is nearest.
 */
#include "engine/render/physics/Physics.h"

#include <algorithm>

#include "engine/render/Roster.h"

namespace grix::engine::Physics {

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layers);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layers) {
    // Colliders measure along a unit direction, so distances come out in world units whatever
    // length the caller's direction has.
    const Ray unitRay{ray.origin, Normalized(ray.direction)};
    std::vector<RaycastHit> hits;
    for (Collider* collider : Roster<Collider>::All()) {
        if (!layers.Contains(collider->GetNode().Layer())) {
            continue;
        }
        if (const std::optional<float> distance = collider->Raycast(unitRay); distance && *distance <= maxDistance) {
            const Vector3 point = unitRay.PointAt(*distance);
            hits.push_back({collider, point, collider->NormalAt(point), *distance});
        }
    }
    // Colliders at equal distances keep their roster order.
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

}  // namespace grix::engine::Physics
