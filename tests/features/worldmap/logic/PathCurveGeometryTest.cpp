#include <gtest/gtest.h>

#include "features/worldmap/logic/PathCurveGeometry.h"

namespace grix {

TEST(PathCurveGeometry, AStraightPathIsAFlatRibbonOfItsWidthCentredOnTheLine) {
    std::vector<Vector3> points;
    std::vector<Vector3> tangents;
    PathCurveGeometry::SampleCurve(Vector3(0, 0, 0), Vector3(0, 0, 5), Vector3(0, 0, 10), 9, points, tangents);
    ASSERT_EQ(points.size(), 10U);
    EXPECT_EQ(points.front(), Vector3(0, 0, 0));
    EXPECT_EQ(points.back(), Vector3(0, 0, 10));

    const PathCurveGeometry::Ribbon ribbon = PathCurveGeometry::BuildRibbon(points, tangents, 4);
    ASSERT_EQ(ribbon.vertices.size(), 20U);
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(ribbon.vertices[2 * i].x, 2);
        EXPECT_FLOAT_EQ(ribbon.vertices[2 * i + 1].x, -2);
        EXPECT_FLOAT_EQ(ribbon.vertices[2 * i].y, 0);
        EXPECT_FLOAT_EQ(ribbon.vertices[2 * i].z, points[i].z);
    }
    // Nine segments of two triangles; the texture repeats five times along it.
    EXPECT_EQ(ribbon.triangles.size(), 9U * 6);
    EXPECT_EQ(ribbon.uv.front(), Vector2(1, 0));
    EXPECT_EQ(ribbon.uv.back(), Vector2(0, 5));
    // The second coordinates measure the ribbon in units of the world: across from its middle and along its length.
    ASSERT_EQ(ribbon.uv2.size(), 20U);
    EXPECT_EQ(ribbon.uv2.front(), Vector2(2, 0));
    EXPECT_FLOAT_EQ(ribbon.uv2[11].x, -2);
    EXPECT_FLOAT_EQ(ribbon.uv2[11].y, points[5].z);
    EXPECT_FLOAT_EQ(ribbon.uv2.back().y, 10);
    const std::vector<std::uint32_t> first(ribbon.triangles.begin(), ribbon.triangles.begin() + 6);
    EXPECT_EQ(first, (std::vector<std::uint32_t>{0, 1, 2, 1, 3, 2}));
}

TEST(PathCurveGeometry, TheControlPointBowsTheMiddleOfThePath) {
    std::vector<Vector3> points;
    std::vector<Vector3> tangents;
    PathCurveGeometry::SampleCurve(Vector3(0, 0, 0), Vector3(4, 2, 5), Vector3(0, 0, 10), 2, points, tangents);
    ASSERT_EQ(points.size(), 3U);
    // Halfway: a quarter of each end and half the control point.
    EXPECT_EQ(points[1], Vector3(2, 1, 5));
    EXPECT_EQ(tangents[0], Vector3(8, 4, 10));
    EXPECT_EQ(tangents[2], Vector3(-8, -4, 10));
}

}  // namespace grix
