/*
 * Tests behaviours that move rigs and their parts: a bone chain driven by physics links, a mould
 * that bursts into pieces, and gear effects fitted to a bone. The scenes come from markup, with
 * "#Name" pointing to other nodes, and the results are read after the frame loop has run, since
 * the behaviours and the physics do their work there.
 */
#include <fmt/format.h>

#include "engine/animation/ParentConstraint.h"
#include "engine/render/StageTest.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/physics/Collider.h"
#include "engine/render/physics/ConfigurableJoint.h"
#include "engine/render/physics/RigidBody.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "presentation/effects/behaviours/motion/MoldShatter.h"
#include "presentation/effects/behaviours/rig/HeroGearDLCEffects.h"
#include "presentation/effects/behaviours/rig/SetupDynamicChain.h"

namespace grix {
namespace {

class RigAndShatter : public engine::StageTest {
protected:
    RigAndShatter() { RegisterBehaviourTypes(); }
};

TEST_F(RigAndShatter, AChainOfBonesHangsOnPhysicsLinksThatSwing) {
    auto& chain = Show<SetupDynamicChain>(R"(<SetupDynamicChain Root="#Hair"/>
        <Node name="Hair" position="0 5 0">
          <Node name="A" position="1 0 0" with="SphereCollider" SphereCollider.radius="0.3">
            <Node name="B" position="1 0 0"><Node name="C" position="1 0 0"><Node name="D" position="1 0 0"/></Node></Node>
          </Node>
        </Node>)");
    engine::FrameLoop::Step();

    // One link for each of Hair, A, B, C and D. The first is a kinematic anchor without a joint;
    // the other four are jointed and free to move.
    const auto& links = chain.SimulationNodes();
    ASSERT_EQ(links.size(), 5u);
    EXPECT_EQ(links[1]->Name(), "A_dynamics");
    EXPECT_TRUE(links[0]->GetComponent<engine::RigidBody>()->isKinematic);
    EXPECT_EQ(links[0]->GetComponent<engine::ConfigurableJoint>(), nullptr);
    // The drag falls by 0.225 from link to link: 1 - 3 * 0.225 = 0.325 for the last. The anchor
    // has no entry, hence the index i - 1 below.
    const float drags[] = {1, 0.775f, 0.55f, 0.325f};
    for (int i = 1; i < 5; ++i) {
        EXPECT_NEAR(links[i]->GetComponent<engine::RigidBody>()->angularDrag, drags[i - 1], 1e-5f) << i;
        ASSERT_NE(links[i]->GetComponent<engine::ConfigurableJoint>(), nullptr);
    }
    // The collider was put on bone A in the markup, and its link has one of the same radius.
    EXPECT_FLOAT_EQ(links[1]->GetComponent<engine::SphereCollider>()->radius, 0.3f);

    // The bones follow the links, which sag under gravity but keep their lengths.
    const Node& tip = Required(Required(chain.GetNode().Parent()).FindDescendant("D"));
    engine::FrameLoop::StepSeconds(1);
    // The chain starts out level at height 5, so a lower tip can only come from sagging.
    EXPECT_LT(tip.Position().y, 5 - 0.1f);
    EXPECT_NEAR(glm::distance(links[3]->Position(), links[4]->Position()), 1, 0.01f);
    EXPECT_LT(glm::distance(tip.Position(), links[4]->Position()), 1e-4f);

    // A root without children gives just the anchor, and no joint is needed.
    auto& single = Show<SetupDynamicChain>(R"(<SetupDynamicChain Root="#Bone"/><Node name="Bone"/>)");
    engine::FrameLoop::Step();
    ASSERT_EQ(single.SimulationNodes().size(), 1u);
    EXPECT_TRUE(single.SimulationNodes()[0]->GetComponent<engine::RigidBody>()->isKinematic);
}

TEST_F(RigAndShatter, AShatteredMouldFliesApartShrinksAndEnds) {
    // Held as a Ref because the shatter destroys itself: the Ref then compares equal to null,
    // where a plain reference would dangle.
    const Ref<MoldShatter> shatter = Show<MoldShatter>(R"(<MoldShatter moldPieces="#Left, #Right"
        explosionSource="#Core" destroyAfterScale="true" rotationSpeedRandomness="90 90 90">
          <Node name="Core"/>
          <RigidBody name="Left" position="-1 0 0" useGravity="false"/>
          <RigidBody name="Right" position="1 0 0" useGravity="false"/>
        </MoldShatter>)");
    Node& left = Required(shatter->GetNode().Find("Left"));
    Node& right = Required(shatter->GetNode().Find("Right"));
    engine::FrameLoop::StepSeconds(1);
    // The explosion seems to come from below its source, so the pieces fly up and out.
    EXPECT_LT(left.Position().x, -1.25f);
    EXPECT_GT(right.Position().x, 1.25f);
    EXPECT_GT(left.Position().y, 0.5f);
    EXPECT_NEAR(left.LocalScale().x, 0.5f, 0.03f);

    // About half the scale is left after one second, so 2.1 seconds in all carry the pieces past
    // the end of the shrinking, and destroyAfterScale then removes the node.
    engine::FrameLoop::StepSeconds(1.1f);
    EXPECT_EQ(shatter, nullptr);
}

TEST_F(RigAndShatter, GearEffectsTakeTheirBonesLengthAndTurnOnTheRightSide) {
    auto& gear = Show<HeroGearDLCEffects>(R"(<Node name="Arm_R_Upper"/>
        <ParticleSystem name="Sparks"/>
        <HeroGearDLCEffects pss="#Sparks" lengthOverride="2" with="ParentConstraint" pc="."/>)");
    auto& constraint = *gear.GetComponent<engine::ParentConstraint>();
    // The constraint's source is added before the first step, so the gear effect finds it there
    // when it writes the matching rotation offset.
    constraint.sources.push_back({Required(gear.GetNode().Parent()).Find("Arm_R_Upper"), 1});
    engine::FrameLoop::Step();

    const auto& sparks = *Required(gear.GetNode().Parent()->Find("Sparks")).GetComponent<engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(sparks.emitter.length, 0.7f);
    EXPECT_FLOAT_EQ(sparks.rate.min, 3.5f);
    ASSERT_EQ(constraint.rotationOffsets.size(), 1u);
    EXPECT_EQ(constraint.rotationOffsets[0], Vector3(0, 180, 0));
}

}  // namespace
}  // namespace grix
