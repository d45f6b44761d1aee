/*
 * Checks the behaviours that feed, time, cut short or place particle systems, and the one that
 * picks animation variants at random. Each test builds what it needs, in most cases a small scene
 * written as markup, steps the frame loop by hand and reads the components back. Several tests
 * hang the effect under the bone of a rig tagged CustomSpace, because the behaviours look among
 * their ancestors for that tag to find a skin or a space. Warnings and expected errors go through
 * the shared test log.
 */
#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/StageTest.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "presentation/effects/behaviours/animation/RandomAnimationBehaviour.h"
#include "presentation/effects/behaviours/particles/GrabSkinnedMeshFrame.h"
#include "presentation/effects/behaviours/particles/PSSkinnedMeshEmitter.h"
#include "presentation/effects/behaviours/particles/SetCustomParticleSpace.h"
#include "support/TestLog.h"

namespace grix {
namespace {

class ParticleHelpers : public engine::StageTest {
protected:
    // Markup names behaviours by type, so the types have to be registered before a test body calls
    // Show.
    ParticleHelpers() { RegisterBehaviourTypes(); }

    /// A character rig with a skinned mesh, or without one, and an effect below it.
    Node& Rig(bool withMesh, const std::string& effect) {
        // The tag stays on the rig in both cases, so a rig without a mesh is still found but has
        // no skin to offer. That is the case in which the emitter warns.
        const std::string mesh =
            withMesh ? R"(with="SkinnedMeshRenderer" SkinnedMeshRenderer.mesh="builtin:cube")" : "";
        return Show(
            fmt::format(R"(<Node name="Rig" tag="CustomSpace" {}><Node name="Bone">{}</Node></Node>)", mesh, effect));
    }

    // Counts matching lines over the whole log so far, not since the last call, so a later count
    // includes the earlier warnings.
    static int Warnings(std::string_view text) {
        int count = 0;
        for (const std::string& line : TestLog::Lines(TestLog::Level::Warning)) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ParticleHelpers, AnEmitterLooksForItsCharactersMeshFifteenTimesAndWarnsOnTheLastFive) {
    auto& lost =
        *Rig(false, "<ParticleSystem with=\"PSSkinnedMeshEmitter\"/>").GetComponentInChildren<PSSkinnedMeshEmitter>();
    // Twenty frames are more than the fifteen attempts, so the count also shows that the search
    // gives up. Attempts 11 to 15 warn, which makes five lines, the first of them "try no 11".
    engine::FrameLoop::StepFrames(20);
    EXPECT_EQ(lost.Attempts(), 15);
    EXPECT_EQ(Warnings("Failed to find skinnedMeshRenderer for particle effect, try no "), 5);
    EXPECT_TRUE(TestLog::Contains("try no 11"));

    // Without any tagged ancestor the attempts are silent.
    auto& orphan = Show<PSSkinnedMeshEmitter>(R"(<ParticleSystem with="PSSkinnedMeshEmitter"/>)");
    engine::FrameLoop::StepFrames(20);
    EXPECT_EQ(orphan.Attempts(), 15);
    // Still the five lines of the first emitter; the orphan has added none.
    EXPECT_EQ(Warnings("try no"), 5);

    // Enabling again starts a new search: after one frame the count is 1, where a resumed one
    // would give 16.
    lost.SetEnabled(false);
    lost.SetEnabled(true);
    engine::FrameLoop::Step();
    EXPECT_EQ(lost.Attempts(), 1);
}

TEST_F(ParticleHelpers, AnEmitterUnderACharacterEmitsFromItsSkinAndStarts) {
    // With playOnEnable off, the system can be playing at the end only because the emitter found
    // its mesh and started it.
    Node& rig = Rig(true, R"(<ParticleSystem playOnEnable="false" with="PSSkinnedMeshEmitter"
        PSSkinnedMeshEmitter.playWhenEmitterExist="true"/>)");
    auto& emitter = *rig.GetComponentInChildren<PSSkinnedMeshEmitter>();
    const auto& system = *rig.GetComponentInChildren<engine::ParticleSystem>();
    engine::FrameLoop::Step();
    EXPECT_TRUE(emitter.IsEmitting());
    EXPECT_EQ(system.emitter.shape, engine::EmitterShape::Mesh);
    EXPECT_EQ(system.emitter.shapeRenderer.Get(), rig.Find("Rig")->GetComponent<engine::SkinnedMeshRenderer>());
    EXPECT_TRUE(system.IsPlaying());
}

TEST_F(ParticleHelpers, SnapshotsOfTheSkinComeNoOftenerThanEveryFourthFrame) {
    // A repeat time of 0.02 s is shorter than the frame of 1/30 s, so time alone would allow a
    // snapshot in each frame. The gaps in the expected list therefore come from the limit on
    // frames.
    Node& rig = Rig(true, R"(<ParticleSystem with="GrabSkinnedMeshFrame" GrabSkinnedMeshFrame.repeatRate="0.02"/>)");
    const auto& grab = *rig.GetComponentInChildren<GrabSkinnedMeshFrame>();
    std::vector<int> snapshotFrames;
    int previous = 0;
    for (int frame = 1; frame <= 14; ++frame) {
        engine::FrameLoop::Step(1.0f / 30);
        // The count starts again at each snapshot; the first comes with the start.
        if (frame == 1 || grab.FramesSinceRebake() < previous) {
            snapshotFrames.push_back(frame);
        }
        // Kept for the next pass, where a smaller count reveals a snapshot. In frame 1 there is
        // nothing to fall below yet, hence the separate condition for it.
        previous = grab.FramesSinceRebake();
    }
    EXPECT_EQ(snapshotFrames, (std::vector<int>{1, 6, 10, 14}));
    const auto& system = *rig.GetComponentInChildren<engine::ParticleSystem>();
    EXPECT_EQ(system.look, engine::ParticleLook::Mesh);
    EXPECT_EQ(system.mesh, grab.BakedMesh());
    // The built-in cube has four vertices for each of its six faces, so the snapshot holds the
    // whole mesh.
    EXPECT_EQ(grab.BakedMesh()->VertexCount(), 24);
}

TEST_F(ParticleHelpers, AParticleThatFallsLowSpawnsItsEffectsOnceAndIsCutShort) {
    engine::Assets::AddFile("particles/splash.xml", R"(<Node name="Splash"/>)");
    engine::Assets::AddFile("particles/ripple.xml", R"(<Node name="Ripple"/>)");
    // With 0 left to live the particles vanish on falling low; with 5 they stay, but their 9
    // seconds are cut to at most 5.
    for (const float remainingLife : {0.0f, 5.0f}) {
        SCOPED_TRACE(remainingLife);
        // One burst of three at rate 0 gives an exact number to count. The 1.5 seconds stepped
        // below are far short of the 9-second lifetime, so particles missing by then did not die
        // of age.
        Node& root = Show(fmt::format(R"(<ParticleSystem rate="0" bursts="3" looping="false" startSpeed="0" gravity="10"
            startLifetime="9" position="0 1 0" with="ParticleHeightLifetime"
            ParticleHeightLifetime.remainingLife="{}" ParticleHeightLifetime.instantiateOnKill="particles/splash.xml"
            ParticleHeightLifetime.instantiateOnKill2="particles/ripple.xml"/>)",
                                      remainingLife));
        // The pool is shared and its total carries over from the first pass to the second, so only
        // the difference counts.
        const int ripplesBefore = EffectPool::GetInstance().debugData.createdTotal;
        engine::FrameLoop::StepSeconds(1.5f);

        int splashes = 0;
        for (Node* node : engine::Scene::Active().Roots()) {
            splashes += node->Name() == "Splash" ? 1 : 0;
        }
        EXPECT_EQ(splashes, 3);
        EXPECT_EQ(EffectPool::GetInstance().debugData.createdTotal - ripplesBefore, 3);
        const auto& system = *root.GetComponentInChildren<engine::ParticleSystem>();
        // When the system is empty the loop below checks nothing, and this size is the whole test
        // of that case.
        EXPECT_EQ(system.particles.size(), remainingLife > 0 ? 3u : 0u);
        for (const engine::Particle& particle : system.particles) {
            EXPECT_LE(particle.remainingLifetime, remainingLife);
        }
        // The splashes are roots of the scene, not children of this node. Left standing, the three
        // of the first pass would make the second count six.
        root.DestroyNow();
        for (Node* node : engine::Scene::Active().Roots()) {
            if (node->Name() == "Splash") {
                node->DestroyNow();
            }
        }
    }
}

TEST_F(ParticleHelpers, ParticlesFollowTheTaggedRigOrTheTemplateSaysWhyNot) {
    Node& rig = Rig(true, R"(<Node with="SetCustomParticleSpace"><ParticleSystem/></Node>)");
    engine::FrameLoop::Step();
    const auto& system = *rig.GetComponentInChildren<engine::ParticleSystem>();
    EXPECT_EQ(system.space, engine::ParticleSpace::Custom);
    EXPECT_EQ(system.customSpace.Get(), rig.Find("Rig"));

    // The name in the message has lost its "(Clone)" ending, so it points to the template rather
    // than to the copy.
    TestLog::ExpectError("Loose/Emitter: SetCustomParticleSpace found no parent with CustomSpace");
    // The raw string needs its own delimiter here, because the name ends in a bracket and a quote,
    // which would close a plain one.
    Show(R"x(<Node name="Loose(Clone)"><Node name="Emitter" with="SetCustomParticleSpace"/></Node>)x");
    TestLog::ExpectError("Glow: SetCustomParticleSpace found no child PS");
    Rig(false, R"(<Node name="Glow" with="SetCustomParticleSpace"/>)");
    engine::FrameLoop::Step();
}

TEST_F(ParticleHelpers, ARandomRateEmitsBetweenItsTwoConstants) {
    // A lifetime of 99 seconds keeps each particle alive, so the number present equals the number
    // emitted: 2 s at 20 gives 40, 2 s at 40 gives 80, and one more is allowed for.
    auto& system = Show<engine::ParticleSystem>(R"(<ParticleSystem startLifetime="99" with="PSRandomRate"
        PSRandomRate.minRate="20" PSRandomRate.maxRate="40"/>)");
    engine::FrameLoop::StepSeconds(2);
    EXPECT_EQ(system.rate, engine::RandomRange(20, 40));
    EXPECT_GE(system.particles.size(), 40u);
    EXPECT_LE(system.particles.size(), 81u);
}

TEST_F(ParticleHelpers, AnimatorVariantsRepeatThenPickByWeight) {
    RandomAnimationBehaviour weighted;
    weighted.weights = {1, 3};
    int ones = 0;
    for (int i = 0; i < 4000; ++i) {
        // The variant is 0 or 1 here, so the sum of the picks is the number of ones. Weights 1 and
        // 3 should give three quarters.
        ones += weighted.PickVariant();
    }
    EXPECT_NEAR(ones / 4000.0, 0.75, 0.03);
    // Weights that add up to nothing fall back to the first variant.
    weighted.weights = {0, 0};
    EXPECT_EQ(weighted.PickVariant(), 0);

    // With weights 0 and 1 a weighted pick can give only variant 1, so a 0 in the list expected
    // below is never the result of such a pick.
    engine::Assets::AddFile("particles/idle.json", R"({"$type": "AnimatorController", "triggers": ["Again"],
        "parameters": {"RandomAnimation": 0},
        "layers": [{"anyState": [{"to": "Idle", "when": ["Again"]}],
                    "states": {"Idle": {"behaviours": [{"$type": "RandomAnimationBehaviour", "weights": [0, 1],
                                                        "repeatThisState": 2}]}}}]})");
    auto& animator = Show<engine::Animator>(R"(<Animator controller="particles/idle.json"/>)");
    std::vector<int> variants;
    for (int pass = 0; pass < 5; ++pass) {
        engine::FrameLoop::StepFrames(2);
        variants.push_back(animator.GetInteger("RandomAnimation"));
        // Set after the reading, so the state is entered again at the start of the next pass and
        // has two frames to settle.
        animator.SetTrigger("Again");
    }
    EXPECT_EQ(variants, (std::vector<int>{0, 0, 1, 0, 1}));
}

}  // namespace
}  // namespace grix
