/*
 * Tests the ribbon trail, the smoke line and the scaling of a trail renderer by watching them over
 * simulated time. Most ribbon tests move or hold a node frame by frame, then look at the mesh, the
 * points or the captured image. The smoke tests read the alpha of the line's gradient at chosen
 * moments of its delay and fades. Default steps are 1/60 s, so frame counts in the tests stand for
 * fixed spans of time.
 */
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/render/StageTest.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/render/meshes/Mesh.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "presentation/effects/behaviours/trails/SmokeTrail.h"
#include "presentation/effects/behaviours/trails/Trail.h"
#include "presentation/effects/behaviours/trails/TrailHierarchyScale.h"

namespace grix {
namespace {

class Trails : public engine::StageTest {
protected:
    Trails() { RegisterBehaviourTypes(); }

    /// Moves the trail's node along x by `step` units a frame.
    static void Sweep(Trail& trail, int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            Node& node = trail.GetNode();
            // The node moves before the step, so the trail sees the new place in that same frame.
            node.SetPosition(node.Position() + Vector3(step, 0, 0));
            engine::FrameLoop::Step();
        }
    }

    static testing::AssertionResult Near(const Color& actual, const Color& expected) {
        // The worst channel decides, so an error in one cannot be averaged away by the others. The
        // limit of 0.02 is about five steps of an 8-bit channel.
        const float difference = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                                           std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
        if (difference <= 0.02f) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << actual.ToHex(true) << " is not " << expected.ToHex(true);
    }

    // The ribbon's mesh hangs on the separate node that the trail reports, not on the trail's own
    // node.
    static const engine::Mesh& MeshOf(const Trail& trail) {
        return *Required(trail.TrailNode()).GetComponent<engine::MeshRenderer>()->mesh;
    }
};

TEST_F(Trails, ATrailDrawsARibbonAlongThePathOfItsNode) {
    Trail& trail = Show<Trail>(
        R"(<Trail position="1 5 0" colors="#fff, #fff" widths="2" lifeTime="5" emitDuration="0" maxVertexDistance="0.5"/>)");
    // One step before the sweep lets the trail begin at x = 1. Eighty frames of 0.1 then take it
    // to x = 9.
    engine::FrameLoop::Step();
    Sweep(trail, 80, 0.1f);

    // The picture shows ten pixels a unit, so x from 1 to 9 becomes 10 to 90, and a width of 2
    // around height 5 becomes the rows 40 to 60.
    const engine::Image shot = Pixels::Capture();
    const Rect ink = Pixels::InkBounds(shot, Color::Black());
    EXPECT_NEAR(ink.x, 10, 1.5);
    EXPECT_NEAR(ink.x + ink.width, 90, 1.5);
    EXPECT_NEAR(ink.y, 40, 1.5);
    EXPECT_NEAR(ink.height, 20, 1.5);
    EXPECT_TRUE(Pixels::Is(shot, {50, 50}, Color::White()));
}

TEST_F(Trails, EmissionRunsForItsDurationAndThenTheRibbonFadesAway) {
    // Zero means without end, a positive number counts down, and a negative one means that
    // emission is already over.
    const struct {
        const char* duration;
        bool emittingAfterOneSecond;
    } cases[] = {{"0", true}, {"2", true}, {"0.5", false}, {"-1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        Trail& trail = Show<Trail>(fmt::format(R"(<Trail emitDuration="{}" lifeTime="5"/>)", c.duration));
        Sweep(trail, 60, 0.05f);
        EXPECT_EQ(!trail.EmittingDone(), c.emittingAfterOneSecond);
        trail.GetNode().DestroyNow();
    }

    // A countdown that lands on zero ends emission too, rather than turning into "for ever".
    Trail& exact = Show<Trail>(R"(<Trail emitDuration="0.25" lifeTime="5"/>)");
    engine::FrameLoop::Step(0.25f);
    EXPECT_TRUE(exact.EmittingDone());
    // The finished state is stored as -1, since a value left at 0 would read as endless.
    EXPECT_EQ(exact.emitDuration, -1);
}

TEST_F(Trails, AFadingTrailFreezesItsMeshAndRemovesItselfAtZeroAlpha) {
    engine::Assets::AddFile(
        "trails/half.json",
        R"({"$type": "Material", "shader": "builtin:transparent", "colors": {"_TintColor": "#fff8"}})");
    // Trail and ribbon node are held as Refs, so the test can see them turn null once the trail
    // has removed itself.
    const Ref<Trail> trail =
        Show<Trail>(R"(<Trail material="trails/half.json" emitDuration="0.5" lifeTime="2" colors="#fff" widths="1"/>)");
    // 32 frames are 0.53 s, just past the emission time of 0.5 s, so the fade has begun when the
    // values are taken.
    Sweep(*trail, 32, 0.1f);
    const Ref<Node> ribbon = trail->TrailNode();
    const auto& material = *ribbon->GetComponent<engine::MeshRenderer>()->SharedMaterial();
    const float startAlpha = material.GetColor("_TintColor").a;
    const auto frozen = MeshOf(*trail).Vertices()[0].position;

    // Each second takes (1 / start alpha) / lifeTime of the alpha: the trail is gone in a quarter of its life.
    Sweep(*trail, 15, 0.1f);
    // The tint "#fff8" has alpha 136/255, about 0.53. The loss is 255/136/2 = 0.94 a second, or
    // 0.23 over these 15 frames.
    EXPECT_NEAR(startAlpha - material.GetColor("_TintColor").a, 255.0f / 136 / 2 * 0.25f, 0.01f);
    // The node has moved on by 1.5 units meanwhile, yet the ribbon has not followed.
    EXPECT_EQ(MeshOf(*trail).Vertices()[0].position, frozen);

    // At 0.94 a second an alpha of 0.53 lasts about 0.57 s; with this step 0.75 s have passed.
    engine::FrameLoop::StepSeconds(0.5f);
    EXPECT_EQ(ribbon, nullptr);
    EXPECT_EQ(trail, nullptr);
}

TEST_F(Trails, AStillNodeKeepsTwoPointsAndRestampsItsHead) {
    Trail& trail = Show<Trail>(R"(<Trail emitDuration="0" lifeTime="0.5"/>)");
    engine::FrameLoop::StepFrames(2);
    EXPECT_EQ(trail.PointCount(), 2);

    // Twice the lifetime, so points stamped only at the start would have expired by now. The head
    // is at most about a frame old.
    engine::FrameLoop::StepSeconds(1);
    EXPECT_EQ(trail.PointCount(), 2);
    EXPECT_LT(trail.Points()[0]->TimeAlive(), 0.02f);
    EXPECT_LE(trail.Points()[1]->TimeAlive(), 0.5f);
}

TEST_F(Trails, RampsColourAndWidthOverAPointsLife) {
    // The tail is checked at half its life. A single colour runs towards transparent black, so red
    // gives (0.5, 0, 0, 0.5), while a single width stays as it is. Two entries blend evenly:
    // widths 2 and 4 give 3.
    const struct {
        const char* ramps;
        Color head;
        Color tail;
        float tailWidth;
    } cases[] = {
        {R"(colors="" widths="")", Color::White(), Color(0.5f, 0.5f, 0.5f, 0.5f), 1},
        {R"(colors="#f00" widths="3")", Color::Red(), Color(0.5f, 0, 0, 0.5f), 3},
        {R"(colors="#f00, #00f" widths="2, 4")", Color::Red(), Color(0.5f, 0, 0.5f, 1), 3},
        // Three entries are two segments; halfway through life is the middle entry.
        {R"(colors="#f00, #0f0, #00f" widths="0, 2, 0")", Color::Red(), Color::Green(), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ramps);
        Trail& trail = Show<Trail>(fmt::format(R"(<Trail emitDuration="0" lifeTime="1" {}/>)", c.ramps));
        engine::FrameLoop::Step();
        // The tail point stays behind for half its life while the head moves on.
        engine::FrameLoop::StepFrames(29);
        // Moving only now, after 30 frames of standing still, leaves the tail point at half of its
        // one-second life.
        trail.GetNode().SetPosition({5, 0, 0});
        engine::FrameLoop::Step();

        const auto vertices = MeshOf(trail).Vertices();
        // Two vertices for each of three points, head first. The last pair spans the ribbon at the
        // tail, so its distance is the width there.
        ASSERT_EQ(vertices.size(), 6u);
        EXPECT_TRUE(Near(vertices[0].color.ToColor(), c.head));
        EXPECT_TRUE(Near(vertices[4].color.ToColor(), c.tail));
        EXPECT_NEAR(glm::distance(vertices[4].position, vertices[5].position), c.tailWidth, 0.05f);
        trail.GetNode().DestroyNow();
    }
}

TEST_F(Trails, SmokeShowsAfterItsDelayAndFadesInFromNothing) {
    SmokeTrail& smoke = Show<SmokeTrail>(R"(<LineRenderer colorGradient="#fff, #fff" with="SmokeTrail"
        SmokeTrail.showDelay="0.2" SmokeTrail.fadeInDuration="0.5" SmokeTrail.segments="10"/>)");
    auto& line = *smoke.GetComponent<engine::LineRenderer>();
    EXPECT_FALSE(line.IsEnabled());

    // This ends 0.05 s after the delay, a tenth of the way into the fade of 0.5 s, so the alpha
    // should be near 0.1.
    engine::FrameLoop::StepSeconds(0.25f);
    EXPECT_TRUE(line.IsEnabled());
    EXPECT_EQ(line.positions.size(), 10u);
    EXPECT_LT(line.colorGradient.Evaluate(0).a, 0.2f);

    engine::FrameLoop::StepSeconds(0.6f);
    EXPECT_NEAR(line.colorGradient.Evaluate(0).a, 1, 0.05f);
}

TEST_F(Trails, SmokeFadesOutCompoundingAndAReusedOneShowsItsDesignedColoursAgain) {
    SmokeTrail& smoke = Show<SmokeTrail>(R"(<LineRenderer colorGradient="#fff, #fff" with="SmokeTrail"
        SmokeTrail.showDelay="0" SmokeTrail.fadeInDuration="0" SmokeTrail.fadeOutDuration="1"/>)");
    auto& line = *smoke.GetComponent<engine::LineRenderer>();
    // Far below the linear 75 %: each frame scales what the frames before left.
    engine::FrameLoop::StepSeconds(0.25f);
    // Multiplying the shares 59/60, 58/60 and so on down to 45/60 leaves about 0.11, well inside
    // the two bounds.
    EXPECT_GT(line.colorGradient.Evaluate(0).a, 0.02f);
    EXPECT_LT(line.colorGradient.Evaluate(0).a, 0.3f);
    engine::FrameLoop::StepSeconds(0.25f);
    EXPECT_LT(line.colorGradient.Evaluate(0).a, 0.001f);

    // Switching the node off and on has to bring the designed gradient back. Fading on from the
    // remainder could never rise above 0.9 again.
    smoke.GetNode().SetActive(false);
    smoke.GetNode().SetActive(true);
    engine::FrameLoop::StepFrames(2);
    EXPECT_GT(line.colorGradient.Evaluate(0).a, 0.9f);
}

TEST_F(Trails, SmokeDisabledBeforeItsDelayStaysHidden) {
    SmokeTrail& smoke = Show<SmokeTrail>(R"(<LineRenderer with="SmokeTrail" SmokeTrail.showDelay="0.2"/>)");
    engine::FrameLoop::StepSeconds(0.1f);
    // Half of the delay has passed. The 0.2 s that follow would cover the other half if the wait
    // were still running.
    smoke.SetEnabled(false);
    engine::FrameLoop::StepSeconds(0.2f);
    EXPECT_FALSE(smoke.GetComponent<engine::LineRenderer>()->IsEnabled());
    EXPECT_FALSE(smoke.IsAnimating());

    smoke.SetEnabled(true);
    // The reset right after enabling cancels the pending start, so nothing is animating even after
    // the full delay.
    smoke.ForceReset();
    engine::FrameLoop::StepSeconds(0.3f);
    EXPECT_FALSE(smoke.IsAnimating());
}

TEST_F(Trails, AHierarchyScaleWidensAndLengthensTheTrailRenderer) {
    auto& scaler = Show<TrailHierarchyScale>(R"(<TrailRenderer width="0.5" time="2" with="TrailHierarchyScale"
        TrailHierarchyScale.trailRenderer="." TrailHierarchyScale.scaleTrailTime="true"
        TrailHierarchyScale.multiplier="1" scale="2"/>)");
    engine::FrameLoop::StepFrames(2);
    const auto& renderer = *scaler.GetComponent<engine::TrailRenderer>();
    // Width and time are each their value from the markup times this average: 0.5 * 1.98 = 0.99
    // and 2 * 1.98 = 3.96.
    EXPECT_NEAR(scaler.AverageScale(), 1.98f, 1e-5f);
    EXPECT_NEAR(renderer.width, 0.99f, 1e-5f);
    EXPECT_NEAR(renderer.time, 3.96f, 1e-5f);
}

}  // namespace
}  // namespace grix
