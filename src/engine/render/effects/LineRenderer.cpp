/*
 * Turns the positions of a line into world points for the ribbon that it derives from.
 */
#include "engine/render/effects/LineRenderer.h"

#include "base/Archive.h"

namespace grix::engine {

void LineRenderer::Describe(Archive& archive) {
    RibbonRenderer::Describe(archive);
    GRIX_FIELDS(archive, positions, useWorldSpace, loop);
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> points;
    for (const Vector3& position : positions) {
        points.push_back(useWorldSpace ? position : GetNode().TransformPoint(position));
    }
    if (loop && !points.empty()) {
        // Positions A, B and C become A, B, C, A.
        points.push_back(points.front());
    }
    return points;
}

}  // namespace grix::engine
