/*
 * Records where the node has been: each late frame ages the points, drops expired ones and adds
 * the node's position once it is far enough from the newest, and WorldPoints hands the result to
 * the ribbon's drawing.
 */
#include "engine/render/effects/TrailRenderer.h"

#include "base/Archive.h"

namespace grix::engine {

void TrailRenderer::Describe(Archive& archive) {
    RibbonRenderer::Describe(archive);
    GRIX_FIELDS(archive, time, minVertexDistance, emitting);
}

void TrailRenderer::OnLateFrame() {
    for (Point& point : points) {
        point.age += Time::Delta();
    }
    // New points enter at the front, so the oldest are at the back and the loop can stop at the
    // first one young enough.
    while (!points.empty() && points.back().age > time) {
        points.pop_back();
    }

    const Vector3 position = GetNode().Position();
    if (emitting && (points.empty() || glm::distance(points.front().position, position) > minVertexDistance)) {
        points.push_front({position});
    }
}

void TrailRenderer::OnDisable() {
    RibbonRenderer::OnDisable();
    Clear();
}

std::vector<Vector3> TrailRenderer::WorldPoints() const {
    std::vector<Vector3> positions;
    // Joins the streak to the node between two recorded points.
    if (emitting) {
        positions.push_back(GetNode().Position());
    }
    for (const Point& point : points) {
        positions.push_back(point.position);
    }
    return positions;
}

}  // namespace grix::engine
