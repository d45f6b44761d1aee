/*
 * Renders a scenery of coloured squares into a small image and reads single pixels and the world
 * bounds back. Each test builds its scenery from XML text through Show, captures the screen and
 * compares it with where the squares must stand. The camera and the path counter belong to the
 * fixture.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "features/worldmap/screens/MapScenery.h"
#include "support/engine/Pixels.h"

namespace grix {
namespace {

// A black screen of 100 by 100 pixels that shows the world from (0, 0) to (10, 10), looking along the depth as the
// map's camera does.
class MapSceneryTest : public testing::Test {
protected:
    MapSceneryTest() {
        engine::Screen::SetSize(100, 100);
        camera.orthographic = true;
        camera.GetNode().SetPosition({5, 5, -50});
    }

    MapScenery& Show(const std::string& pictures) {
        // A new path for each scenery, so that a second call cannot meet the file registered by
        // the first.
        const std::string path = "scenery/" + std::to_string(++count) + ".xml";
        engine::Assets::AddFile(path, R"(<MapScenery sortingOrder="-10">)" + pictures + "</MapScenery>");
        return Required(
            engine::Instantiate(Required(engine::Assets::Load<engine::Node>(path))).GetComponent<MapScenery>());
    }

    engine::Camera& camera = engine::Node::Create("Camera").AddComponent<engine::Camera>();
    int count = 0;
};

// Green spans x 2 to 6 and red 4 to 8, so they overlap from 4 to 6, where green, at depth 0, is
// nearer to the camera at -50 than red at 3.
constexpr const char* kNearGreen = R"(<SpriteRenderer sprite="builtin:white" size="4" color="#0f0" position="4 5 0"/>)";
constexpr const char* kFarRed = R"(<SpriteRenderer sprite="builtin:white" size="4" color="#f00" position="6 5 3"/>)";

TEST_F(MapSceneryTest, DrawsItsPicturesInOneBatchWithTheNearerOverTheFartherInAnyOrder) {
    for (const std::string& pictures : {std::string(kNearGreen) + kFarRed, std::string(kFarRed) + kNearGreen}) {
        MapScenery& scenery = Show(pictures);
        const engine::Image shot = Pixels::Capture();
        // Ten pixels make a unit: pixel 50 is x 5, in the overlap, 75 is x 7.5, red alone, and 25
        // is x 2.5, green alone.
        EXPECT_TRUE(Pixels::Is(shot, {50, 50}, Color::Green())) << pictures;
        EXPECT_TRUE(Pixels::Is(shot, {75, 50}, Color::Red()));
        EXPECT_TRUE(Pixels::Is(shot, {25, 50}, Color::Green()));
        for (const engine::SpriteRenderer* renderer :
             scenery.GetNode().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            EXPECT_FALSE(renderer->IsEnabled()) << "its pictures are drawn by the scenery alone";
        }
        // Gone at once, or the first order's squares would still be drawn in the second order's
        // capture.
        scenery.GetNode().DestroyNow();
    }
}

TEST_F(MapSceneryTest, KeepsToWhereItsPicturesStandAndLeavesOutWhatIsInactive) {
    MapScenery& scenery = Show(std::string(kNearGreen) +
                               R"(<SpriteRenderer sprite="builtin:white" size="2" position="9 9 0" active="false"/>)");
    Pixels::Capture();
    const engine::Bounds bounds = scenery.WorldBounds();
    // The green square alone gives 4 - 2, 4 + 2 and 5 + 2; the inactive one at 9 would have
    // stretched the maximum to 10.
    EXPECT_FLOAT_EQ(bounds.Min().x, 2);
    EXPECT_FLOAT_EQ(bounds.Max().x, 6);
    EXPECT_FLOAT_EQ(bounds.Max().y, 7);

    // Out of view, it draws nothing.
    camera.GetNode().SetPosition({50, 5, -50});
    EXPECT_EQ(Pixels::Count(Pixels::Capture(), Color::Green()), 0);
    camera.GetNode().SetPosition({5, 5, -50});
    EXPECT_GT(Pixels::Count(Pixels::Capture(), Color::Green()), 0);
}

}  // namespace
}  // namespace grix
