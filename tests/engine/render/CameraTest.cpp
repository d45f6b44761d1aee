/*
 * Compares the stage camera's conversions, culling and physics rays with numbers worked out by
 * hand. A test shows a small scene or none, then captures the picture or asks the camera or
 * Physics directly. The frustum and culling tests rely on the stage's own view, which spans 0 to
 * 10 in x and y from a camera at z = -50.
 */
#include <fmt/format.h>

#include "engine/render/DrawQueue.h"
#include "engine/render/StageTest.h"
#include "engine/render/components/Drawable.h"
#include "engine/render/physics/Physics.h"

namespace grix::engine {
namespace {

using CameraTest = StageTest;

TEST_F(CameraTest, ConversionsAgreeWithThePictureAndWithEachOther) {
    const Vector3 spot(2, 1, 3);
    Show(R"(<SpriteRenderer sprite="builtin:white" size="0.8" billboard="true" position="2 1 3"/>)");
    // A tall screen and a viewport that starts a quarter of the way up: a conversion that left out
    // the offset would miss the captured square.
    Screen::SetSize(120, 200);
    camera.viewport = {0, 0.25f, 1, 0.75f};
    camera.GetNode().SetPosition({1, 6, -6});
    camera.GetNode().LookAt({});

    for (const bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic);
        camera.orthographic = orthographic;
        const Vector3 onScreen = camera.WorldToScreenPoint(spot);
        const Ray ray = camera.ScreenPointToRay(Vector2(onScreen));

        EXPECT_LT(glm::distance(Pixels::InkBounds(Pixels::Capture(), Color::Black()).Center(), Vector2(onScreen)), 1);
        EXPECT_LT(glm::distance(camera.ScreenToWorldPoint(onScreen), spot), 1e-3f);
        // Landing on the spot needs a ray direction of length 1 as well as the right heading.
        EXPECT_LT(glm::distance(ray.PointAt(glm::distance(ray.origin, spot)), spot), 1e-3f);
    }
}

TEST_F(CameraTest, FrustumPlanesRunLeftRightBottomTopNearFar) {
    camera.nearClip = 1;
    camera.farClip = 100;
    // From (1, 3, 0) it is 1 to the left edge and 9 to the right, 3 to the bottom and 7 to the
    // top, 50 - 1 to the near plane and 100 - 50 to the far one.
    const float distances[] = {1, 9, 3, 7, 49, 50};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(camera.FrustumPlanes()[i].DistanceTo({1, 3, 0}), distances[i], 1e-3f) << i;
    }
}

/// Draws nothing and says nothing of where it is, and counts how often a camera asks it to draw.
class Unbounded : public Drawable {
public:
    int draws = 0;
    void Draw(DrawQueue&) override { ++draws; }
};

TEST_F(CameraTest, SkipsWhatLiesWhollyOutsideItsViewAndDrawsWhatReachesIn) {
    // The camera sees x and y from 0 to 10; each square is a unit wide.
    const struct {
        const char* where;
        bool drawn;
    } cases[] = {
        {R"(position="12 5 0")", false},
        {R"(position="5 -0.6 0")", false},
        {R"(position="5 5 -60")", false},
        {R"(position="10.4 5 0")", true},
        {R"(position="5 -0.4 0")", true},
        {R"(position="-3 5 0" billboard="true")", false},
        // Edge-on in its node, but a billboard turns to the camera and so reaches into the view.
        {R"(position="10.4 5 0" rotation="0 90 0" billboard="true")", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Node& shown = Show(fmt::format(R"(<SpriteRenderer sprite="builtin:white" size="1" {}/>)", c.where));
        const Image shot = Pixels::Capture();
        // The vertex count shows the culling itself, since a square drawn off screen would leave
        // the picture black too. At 10.4 the square begins at 9.9, so 0.1 of it reaches in.
        EXPECT_EQ(Display::LastFrame().vertices > 0, c.drawn);
        EXPECT_EQ(Pixels::InkBounds(shot, Color::Black()).IsEmpty(), !c.drawn);
        shown.DestroyNow();
    }

    Unbounded& unbounded = Node::Create("Far").AddComponent<Unbounded>();
    unbounded.GetNode().SetPosition({500, 500, 0});
    Pixels::Capture();
    EXPECT_EQ(unbounded.draws, 1);
}

TEST_F(CameraTest, RaysHitTheNearestEnabledColliderOfTheirLayers) {
    // The ball is sized by its largest scale: radius 2, so the hit is at 5 - 2 = 3. Flat is 4 by 4
    // turned by 45 degrees, so its corner reaches 2.83 along x and 2.7 hits, while (1.9, 1.9)
    // misses because 1.9 + 1.9 is more than 2.83.
    Show(R"(<BoxCollider name="Flat" position="0 0 10" size="2 2 0" rotation="0 0 45" scale="2 2 1"/>
            <SphereCollider name="Ball" position="0 0 5" scale="1 4 1" layer="UI"/>
            <BoxCollider name="Off" position="0 0 1" enabled="false"/>
            <BoxCollider name="Around"/>)");
    const LayerMask plain = LayerMask::Of({"Default"});
    const struct {
        Vector3 origin;
        float reach;
        LayerMask layers;
        std::string name;
        float distance;
    } cases[] = {{{}, 100, LayerMask::All(), "Ball", 3},
                 {{}, 100, plain, "Flat", 10},
                 {{}, 9, plain, "", 0},
                 {{2.7f, 0, 0}, 100, plain, "Flat", 10},
                 {{1.9f, 1.9f, 0}, 100, plain, "", 0}};

    for (const auto& c : cases) {
        const std::optional<RaycastHit> hit = Physics::Raycast({c.origin, kForward}, c.reach, c.layers);
        EXPECT_EQ(hit ? hit->collider->Name() : "", c.name);
        EXPECT_NEAR(hit ? hit->distance : 0, c.distance, 1e-4f) << c.name;
    }
}

}  // namespace
}  // namespace grix::engine
