/*
 * Drops a single falling particle onto an animated bar and checks, by stepping frames by hand,
 * that the bar leaves Idle when it is struck and returns there by itself.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/battle/units/BarHitIndication.h"

namespace grix {
namespace {

namespace Assets = engine::Assets;
namespace FrameLoop = engine::FrameLoop;

TEST(BarHitIndication, EachParticleThatStrikesTheBarPlaysItsHitState) {
    RegisterBattleViewTypes();
    // Go eases the scale back over 0.2 s and leaves at exit time 1, the end of its clip, so the
    // hit shows just briefly.
    Assets::AddFile("bar/bar_animator.json", R"({"$type": "AnimatorController",
        "layers": [{"states": {"Idle": {}, "Go": {"transitions": [{"to": "Idle", "exitTime": 1}],
                                                  "clip": {"tracks": [{"field": "scale", "keys": {"0": 1.2, "0.2": 1}}]}}}}]})");
    Assets::AddFile("bar/bar.xml", R"(<Node>
        <Animator name="Bar" with="BoxCollider BarHitIndication" controller="bar/bar_animator.json" size="4 1 4"/>
        <ParticleSystem position="0 5 0" rate="0" bursts="1" looping="false" startSpeed="0" gravity="10"
                        startLifetime="9" collidesWith="all"/>
    </Node>)");
    Node& scene = engine::Instantiate(Required(Assets::Load<Node>("bar/bar.xml")));
    const engine::Animator& bar = Required(Required(scene.FindDescendant("Bar")).GetComponent<engine::Animator>());

    FrameLoop::StepSeconds(0.5f);
    EXPECT_EQ(bar.CurrentState().name, "Idle") << "the particle is still falling";
    // Falling from height 5 to the box's top at 0.5 under gravity 10 takes about 0.95 s, so at 1.1
    // s the clip is still running.
    FrameLoop::StepSeconds(0.6f);
    EXPECT_EQ(bar.CurrentState().name, BarHitIndication::kHitState);
    FrameLoop::StepSeconds(0.5f);
    EXPECT_EQ(bar.CurrentState().name, "Idle");
}

}  // namespace
}  // namespace grix
