/*
 * Rewrites the second texture coordinates of a graphic's vertices as scaled x and y distances from
 * the world origin.
 */
#include "presentation/effects/behaviours/terrain/WorldPositionAsUV1.h"

#include "base/Archive.h"
#include "engine/render/Geometry.h"

namespace grix {

void WorldPositionAsUV1::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scale);
}

void WorldPositionAsUV1::ModifyGeometry(engine::Geometry& geometry, const Rect& /*rect*/) {
    if (geometry.vertices.empty()) {
        return;
    }
    // Brought into the node's space, because the vertex positions are local too.
    const Vector3 origin = GetNode().InverseTransformPoint(Vector3());
    for (engine::Vertex& vertex : geometry.vertices) {
        vertex.uv2 = {(vertex.position.x - origin.x) * scale, (vertex.position.y - origin.y) * scale};
    }
}

}  // namespace grix
