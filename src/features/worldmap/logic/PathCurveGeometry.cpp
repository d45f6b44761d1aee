/*
 * Turns three control points into a textured strip. SampleCurve yields points and tangents at
 * matching indices, and BuildRibbon sets two vertices beside each point and joins neighbouring
 * pairs with triangles. The strip's width stays horizontal, because sideways is taken at right
 * angles to the y axis.
 */
#include "features/worldmap/logic/PathCurveGeometry.h"

namespace grix {

namespace {

// A cross product shorter than this gives no sideways direction.
constexpr float kMinSideLength = 0.00001f;
constexpr float kTextureRepeats = 5;

}  // namespace

namespace PathCurveGeometry {

void SampleCurve(const Vector3& p0, const Vector3& p1, const Vector3& p2, int resolution, std::vector<Vector3>& points,
                 std::vector<Vector3>& tangents) {
    points.clear();
    tangents.clear();
    if (resolution < 1) {
        return;
    }
    // Both ends are included: a resolution of 4 gives 5 points, at t = 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i <= resolution; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(resolution);
        const float u = 1 - t;
        points.push_back(u * u * p0 + 2 * t * u * p1 + t * t * p2);
        tangents.push_back(2 * u * (p1 - p0) + 2 * t * (p2 - p1));
    }
}

Ribbon BuildRibbon(const std::vector<Vector3>& points, const std::vector<Vector3>& tangents, float width) {
    Ribbon ribbon;
    const size_t count = std::min(points.size(), tangents.size());
    // One point makes no segment, and the division by segments below would be by zero.
    if (count < 2) {
        return ribbon;
    }
    const float segments = static_cast<float>(count - 1);
    float walked = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) {
            walked += glm::length(points[i] - points[i - 1]);
        }
        const Vector3 cross = glm::cross(Vector3(0, 1, 0), tangents[i]);
        const float length = glm::length(cross);
        // A vertical or zero tangent puts both vertices on the point itself.
        const Vector3 side = length < kMinSideLength ? Vector3(0) : cross / length;
        const float v = kTextureRepeats * static_cast<float>(i) / segments;
        ribbon.vertices.push_back(points[i] + side * width / 2.0f);
        ribbon.vertices.push_back(points[i] - side * width / 2.0f);
        ribbon.uv.emplace_back(1, v);
        ribbon.uv.emplace_back(0, v);
        ribbon.uv2.emplace_back(width / 2.0f, walked);
        ribbon.uv2.emplace_back(-width / 2.0f, walked);
    }
    for (size_t j = 0; j + 1 < count; ++j) {
        // For j = 1, k is 3: triangles 2, 3, 4 and 3, 5, 4, both wound the same way.
        const auto k = static_cast<std::uint32_t>(2 * j + 1);
        ribbon.triangles.insert(ribbon.triangles.end(), {k - 1, k, k + 1, k, k + 2, k + 1});
    }
    return ribbon;
}

}  // namespace PathCurveGeometry

}  // namespace grix
