#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/render/meshes/Mesh.h"
#include "engine/scene/Node.h"
#include "features/worldmap/screens/MapGround.h"
#include "support/engine/Pixels.h"

namespace grix {
namespace {

// The first world's ground as the map lays it, seen from straight above across its whole width: the island in the
// middle, its shores at about 44 units either side and the sky beyond.
class MapGroundTest : public testing::Test {
protected:
    MapGroundTest() {
        engine::Screen::SetSize(240, 60);
        camera.orthographic = true;
        camera.orthographicSize = 30;
        camera.GetNode().SetPosition({0, 50, 30});
        camera.GetNode().SetLocalEulerAngles({90, 0, 0});
    }

    MapGround& Show(const std::string& attributes) {
        const std::string path = "ground/" + std::to_string(++count) + ".xml";
        engine::Assets::AddFile(path, R"(<MapGround material="ui/world/ground/world_1.json" size="240 140"
                                          position="0 -0.1 30" rotation="90 0 0" )" +
                                          attributes + "/>");
        return Required(
            engine::Instantiate(Required(engine::Assets::Load<engine::Node>(path))).GetComponent<MapGround>());
    }

    engine::Camera& camera = engine::Node::Create("Camera").AddComponent<engine::Camera>();
    int count = 0;
};

/// Over the columns of pixels from `fromX` up to `toX`.
int LargestDifference(const engine::Image& a, const engine::Image& b, int fromX, int toX) {
    int largest = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = fromX; x < toX; ++x) {
            const engine::Color32 one = a.GetPixel(x, y);
            const engine::Color32 other = b.GetPixel(x, y);
            largest =
                std::max({largest, std::abs(one.r - other.r), std::abs(one.g - other.g), std::abs(one.b - other.b)});
        }
    }
    return largest;
}

TEST_F(MapGroundTest, ItsLandAndSkyPartsLookAsTheShoreShadingWouldAndTheIslandStandsInTheSky) {
    // One part only, on a grid as fine over the island and its shores: every pixel works out its distance from the
    // shore.
    MapGround& whole = Show(R"(landHalfWidth="0" skyHalfWidth="58")");
    const engine::Image wholeShot = Pixels::Capture();
    ASSERT_NE(whole.Grid(), nullptr);
    EXPECT_TRUE(whole.Grid()->Triangles(1).empty());
    whole.GetNode().DestroyNow();

    MapGround& split = Show("");
    const engine::Image splitShot = Pixels::Capture();
    ASSERT_NE(split.Grid(), nullptr);
    for (int part = 0; part < 3; ++part) {
        EXPECT_FALSE(split.Grid()->Triangles(part).empty()) << part;
    }
    // A pixel is a unit of the world: the land's part ends 34 units from the middle, the sky's begins at 58.
    EXPECT_LE(LargestDifference(wholeShot, splitShot, 120 - 57, 120 + 57), 2) << "the parts meet without a seam";

    // The first world's ground is green, its sky blue.
    const engine::Color32 land = splitShot.GetPixel(120, 30);
    const engine::Color32 sky = splitShot.GetPixel(5, 30);
    EXPECT_GT(land.g, land.b);
    EXPECT_GT(sky.b, sky.g);
    EXPECT_GT(splitShot.GetPixel(235, 30).b, splitShot.GetPixel(235, 30).g);
}

TEST_F(MapGroundTest, OutOfViewItDrawsNothing) {
    Show("");
    const engine::Image inView = Pixels::Capture();
    EXPECT_GT(inView.GetPixel(120, 30).g, 0);
    camera.GetNode().SetPosition({0, 50, 500});
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), {120, 30}, camera.backgroundColor));
}

}  // namespace
}  // namespace grix
