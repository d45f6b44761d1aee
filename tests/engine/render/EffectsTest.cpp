/*
 * Steps particle systems, lines and trails through fixed amounts of time and compares particle
 * counts, hits and pixel bounds with worked-out numbers. Time moves only through FrameLoop, so the
 * steps before a check decide its result. Pixel numbers follow from 10 pixels to the unit.
 */
#include <fmt/format.h>

#include "engine/render/StageTest.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/TrailRenderer.h"

namespace grix::engine {
namespace {

using EngineEffects = StageTest;

TEST_F(EngineEffects, ParticlesAreEmittedByRateAndBurst) {
    // 150 frames are 2.5 seconds, and a lifetime of 9 keeps each particle alive. A rate of 10.2
    // gives 25.5, cut to 25; one cycle of a second gives 10, and the half second after a delay of
    // 2 gives 5. The bursts repeat each second: 3 at 0, 1 and 2, and 10 at 0.8 and 1.8, together
    // 29.
    const std::pair<const char*, size_t> afterTwoAndAHalfSeconds[] = {
        {R"(rate="10.2")", 25},
        {R"(rate="10.2" looping="false")", 10},
        {R"(rate="10.2" startDelay="2")", 5},
        {R"(rate="0" bursts="3, 0.8 10")", 29},
        {R"(rate="0" bursts="3" looping="false")", 3},
        {R"(rate="1000" maxParticles="7")", 7},
        {R"(bursts="3" emitting="false")", 0},
        {R"(playOnEnable="false")", 0},
    };
    for (const auto& [attributes, count] : afterTwoAndAHalfSeconds) {
        const auto& system = Show<ParticleSystem>(fmt::format(R"(<ParticleSystem startLifetime="9" {}/>)", attributes));
        FrameLoop::StepFrames(150);
        EXPECT_EQ(system.particles.size(), count) << attributes;
    }
}

TEST_F(EngineEffects, AStoppedSystemRunsOutAndThenEndsItsNode) {
    const Ref<ParticleSystem> system = Show<ParticleSystem>(R"(<ParticleSystem whenDone="Destroy" prewarm="true"/>)");
    FrameLoop::Step();
    EXPECT_GE(system->particles.size(), 9u);

    // Stopping ends only the emission. The system counts as playing until its last particle has
    // died, and then destroys its node, which empties the Ref.
    system->Stop();
    FrameLoop::StepSeconds(0.5f);
    EXPECT_TRUE(system->IsPlaying());
    FrameLoop::StepSeconds(0.6f);
    EXPECT_EQ(system, nullptr);
}

TEST_F(EngineEffects, WorldParticlesStayBehindAndLocalOnesFollow) {
    for (const auto& [space, x] : {std::pair("World", 20.0f), std::pair("Local", 70.0f)}) {
        Node& effect = Show(fmt::format(R"(<ParticleSystem space="{}" sprites="builtin:white" rate="0" bursts="1"
            startSpeed="0" startSize="1" scale="2" position="2 5 0"/>)",
                                        space));
        FrameLoop::Step();
        // This moves the parent, so the system goes from x = 2 to 7. The particle, emitted in the
        // step before, stays at pixel 20 in world space and goes to 70 in local space.
        effect.SetPosition({5, 0, 0});
        FrameLoop::Step();

        EXPECT_EQ(Pixels::InkBounds(Pixels::Capture(), Color::Black()), (Rect{x - 10, 40, 20, 20})) << space;
        effect.DestroyNow();
    }
}

TEST_F(EngineEffects, ParticlesStartOnAMeshFallAndHitColliders) {
    Node& scene = Show(R"(<MeshRenderer name="Source" mesh="builtin:quad" position="0 5 0"/>
        <ParticleSystem shape="Mesh" shapeRenderer="#Source" rate="0" bursts="4" looping="false" startSpeed="0"
                        gravity="10" startLifetime="9" collidesWith="all"/>
        <BoxCollider size="2 1 2"/>)");
    int hits = 0;
    scene.GetComponentInChildren<Collider>()->onParticleHit.Subscribe(&scene, [&] { ++hits; });

    // The quad spans y 4.5 to 5.5 and the box ends at 0.5, so the falls are 4 to 5 units. At 10
    // units per second squared, 0.8 seconds cover 3.2 and 1.1 seconds cover 6.05. A hit ends the
    // particle, or the lifetime of 9 would keep the system playing.
    FrameLoop::StepSeconds(0.8f);
    EXPECT_EQ(hits, 0);
    FrameLoop::StepSeconds(0.3f);
    EXPECT_EQ(hits, 4);
    EXPECT_FALSE(scene.GetComponentInChildren<ParticleSystem>()->IsPlaying());
}

TEST_F(EngineEffects, ALineHasItsWidthAndGradient) {
    // The doubled first point must neither break the line nor shift the gradient, which runs by
    // length: green lies halfway, at x = 5.
    Show(R"(<LineRenderer positions="1 5 0, 1 5 0, 9 5 0" width="2" colorGradient="#f00, #0f0, #00f"/>)");

    const Image shot = Pixels::Capture();
    EXPECT_EQ(Pixels::InkBounds(shot, Color::Black()), (Rect{10, 40, 80, 20}));
    EXPECT_TRUE(Pixels::Is(shot, {10, 50}, Color::Red()));
    EXPECT_TRUE(Pixels::Is(shot, {50, 50}, Color::Green(), 0.1f));
}

TEST_F(EngineEffects, ATrailCoversTheLastStretchOfThePath) {
    auto& trail = Show<TrailRenderer>(R"(<TrailRenderer time="0.35" width="1"/>)");
    for (int x = 1; x <= 8; ++x) {
        trail.GetNode().SetPosition({x, 5, 0});
        FrameLoop::Step(0.1f);
    }
    // At the end the points at x = 8, 7, 6 and 5 are 0 to 0.3 seconds old and remain; the one at 4
    // is 0.4 old, past the limit of 0.35.
    EXPECT_EQ(Pixels::InkBounds(Pixels::Capture(), Color::Black()), (Rect{50, 45, 30, 10}));

    trail.GetNode().SetActive(false);
    EXPECT_EQ(trail.PointCount(), 0);
}

}  // namespace
}  // namespace grix::engine
