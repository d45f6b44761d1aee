#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "features/worldmap/logic/WorldMapCamera.h"

namespace grix {

namespace {

// A camera of 40 degrees at a 3:4 screen, seeing the ground from 0.5 h behind to 1.5 h ahead of it.
WorldMapCameraView View(Rect area) {
    WorldMapCameraView view;
    view.fieldOfView = 40;
    view.aspect = 0.75f;
    view.kb = 0.5f;
    view.kt = 1.5f;
    view.area = area;
    view.zoomInY = 50;
    view.zoomOutY = 100;
    return view;
}

float HalfWidth(float height) {
    return height * std::tan(20 * std::numbers::pi_v<float> / 180) * 0.75f;
}

}  // namespace

TEST(WorldMapCamera, ClampsIntoTheRectangleAtTheRequestedHeight) {
    const WorldMapCameraView view = View(Rect{-100, 0, 200, 400});
    const float w = HalfWidth(60);

    const Vector3 inside = WorldMapCamera::Clamp(view, Vector3(10, 60, 100));
    EXPECT_EQ(inside, Vector3(10, 60, 100));

    // Left of the rectangle and before its near edge: x to its low end, z so that the near ground edge is on zMin.
    const Vector3 low = WorldMapCamera::Clamp(view, Vector3(-500, 60, -500));
    EXPECT_FLOAT_EQ(low.x, -100 + w);
    EXPECT_FLOAT_EQ(low.z, 0 - 60 * 0.5f);

    // Beyond the far edge: the far ground edge lies on zMax.
    const Vector3 high = WorldMapCamera::Clamp(view, Vector3(500, 60, 500));
    EXPECT_FLOAT_EQ(high.x, 100 - w);
    EXPECT_FLOAT_EQ(high.z, 400 - 60 * 1.5f);
}

TEST(WorldMapCamera, ZoomsOutNoHigherThanTheDepthOfTheRectangleAllows) {
    // A rectangle 90 deep fills the view's depth (1.0 h) at a height of 90, below zoomOutY.
    const WorldMapCameraView shallow = View(Rect{-100, 0, 200, 90});
    EXPECT_FLOAT_EQ(WorldMapCamera::MaxHeight(shallow), 90);
    EXPECT_FLOAT_EQ(WorldMapCamera::Clamp(shallow, Vector3(0, 200, 30)).y, 90);
    EXPECT_FLOAT_EQ(WorldMapCamera::Clamp(shallow, Vector3(0, 10, 30)).y, 50);

    const WorldMapCameraView deep = View(Rect{-100, 0, 200, 400});
    EXPECT_FLOAT_EQ(WorldMapCamera::MaxHeight(deep), 100);
}

TEST(WorldMapCamera, ARectangleNarrowerThanTheViewKeepsTheCameraOnItsCentreLine) {
    const WorldMapCameraView view = View(Rect{10, 0, 4, 400});
    const WorldMapCameraRange range = WorldMapCamera::AllowedX(view, 60);
    EXPECT_TRUE(range.IsEmpty());
    EXPECT_FLOAT_EQ(range.Clamp(-50), 12);
    EXPECT_FLOAT_EQ(range.Clamp(50), 12);
    EXPECT_FLOAT_EQ(range.Overshoot(50), 0);
}

TEST(WorldMapCamera, AFlickSlowsInProportionAndByTwoOnEachAxis) {
    const Vector2 v = WorldMapCamera::SlowDown(Vector2(100, -50), 0.1f, 1);
    // 1 - 0.1 * 1.3 = 0.87 of each, then 2 towards zero.
    EXPECT_FLOAT_EQ(v.x, 100 * 0.87f - 2);
    EXPECT_FLOAT_EQ(v.y, -50 * 0.87f + 2);

    // A component at zero counts as positive and loses 2.
    EXPECT_FLOAT_EQ(WorldMapCamera::SlowDown(Vector2(0, 40), 0.1f, 1).x, -2);
}

TEST(WorldMapCamera, DraggingOutsideSlowsInProportionToTheOvershoot) {
    const struct {
        float overshoot;
        float factor;
    } cases[] = {{0, 1}, {-7.5f, 0.5f}, {7.5f, 0.5f}, {15, 0}, {30, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overshoot);
        EXPECT_FLOAT_EQ(WorldMapCamera::DragFactor(c.overshoot, 15), c.factor);
    }
}

TEST(WorldMapCamera, CentresThePointUnderTheViewAndMapsZoomLevelsToHeights) {
    // Looking 45 degrees down along +z: from height 60 the view's centre meets the ground 60 ahead.
    const Vector3 forward = glm::normalize(Vector3(0, -1, 1));
    const Vector3 camera = WorldMapCamera::CenterOn(Vector3(5, 0, 100), 60, forward);
    EXPECT_FLOAT_EQ(camera.x, 5);
    EXPECT_FLOAT_EQ(camera.y, 60);
    EXPECT_FLOAT_EQ(camera.z, 40);

    const WorldMapCameraView view = View(Rect{-100, 0, 200, 400});
    EXPECT_FLOAT_EQ(WorldMapCamera::GetPositionYForZoomLevel(view, 0), 50);
    EXPECT_FLOAT_EQ(WorldMapCamera::GetPositionYForZoomLevel(view, 1), 100);
}

}  // namespace grix
