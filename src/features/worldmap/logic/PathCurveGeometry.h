#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace grix {

/// The shape of a path on the world map: a quadratic curve sampled at even steps, and the flat ribbon laid along it.
namespace PathCurveGeometry {

/// Points and tangents of the curve from p0 through the control point p1 to p2, at t = i / resolution for i = 0 …
/// resolution.
void SampleCurve(const Vector3& p0, const Vector3& p1, const Vector3& p2, int resolution, std::vector<Vector3>& points,
                 std::vector<Vector3>& tangents);

/// The ribbon's two edges: vertex 2i left and 2i + 1 right of point i, each half the width away.
struct Ribbon {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    /// In units of the world: across from the middle line (half the width at the left edge, minus that at the right)
    /// and the length walked along the curve, so that a path's pattern keeps its size whatever the path's length.
    std::vector<Vector2> uv2;
    std::vector<std::uint32_t> triangles;
};

/// The texture repeats five times along the path.
Ribbon BuildRibbon(const std::vector<Vector3>& points, const std::vector<Vector3>& tangents, float width);

}  // namespace PathCurveGeometry

}  // namespace grix
