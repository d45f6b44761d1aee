/*
 * Tests small behaviours that set a node's position, rotation or scale from another node, the
 * ground, the camera or the passing of time. Each test places nodes at simple coordinates, so that
 * the expected pose can be worked out by hand, and compares with a small tolerance. Some
 * behaviours act while the scene is being shown and are checked at once; others need a frame or a
 * stretch of time first.
 */
#include <fmt/format.h>

#include "engine/render/StageTest.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "presentation/effects/behaviours/transforms/CameraFacingBillboard.h"
#include "presentation/effects/behaviours/transforms/InheritPosition.h"
#include "presentation/effects/behaviours/transforms/LockShadowTransform.h"
#include "presentation/effects/behaviours/transforms/RandomStartScale.h"
#include "presentation/effects/behaviours/transforms/ScaleObject.h"
#include "presentation/effects/behaviours/transforms/ScaleOverTime.h"
#include "presentation/effects/behaviours/transforms/SimpleParentConstraint.h"
#include "presentation/effects/behaviours/transforms/SnapToGround.h"
#include "support/TestLog.h"

namespace grix {
namespace {

class Transforms : public engine::StageTest {
protected:
    Transforms() { RegisterBehaviourTypes(); }

    // Compares by distance, so the tolerance covers all three axes together, and prints both
    // vectors on failure.
    static testing::AssertionResult Near(const Vector3& actual, const Vector3& expected) {
        if (glm::distance(actual, expected) < 1e-4f) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << fmt::format("({}, {}, {}) is not ({}, {}, {})", actual.x, actual.y,
                                                          actual.z, expected.x, expected.y, expected.z);
    }
};

TEST_F(Transforms, AFollowerKeepsItsOwnStartingPositionAsTheOffset) {
    Node& root = Show(R"(<Node name="Leader" position="1 2 0"/>
        <InheritPosition name="Follower" position="3 0 0" parentPositionTransform="#Leader" notYAxis="true"/>)");
    Node& leader = Required(root.Find("Leader"));
    // The offset is the follower's own (3, 0, 0), not its distance from the leader at the start.
    // The leader at (5, 0, 1) therefore puts the follower at (8, 0, 1); with the distance it would
    // be x = 7.
    leader.SetPosition({5, 7, 1});
    engine::FrameLoop::Step();

    // The leader is brought to the follower's height first.
    EXPECT_TRUE(Near(leader.Position(), {5, 0, 1}));
    EXPECT_TRUE(Near(Required(root.Find("Follower")).Position(), {8, 0, 1}));

    TestLog::ExpectError("parentPositionTransform not set in InheritPosition script - ");
    Show(R"(<InheritPosition name="Lost"/>)");
}

TEST_F(Transforms, AShadowStaysOnTheGroundBelowItsOwnerAndDoesNotTurn) {
    Node& shadow = Show<LockShadowTransform>(R"(<Node position="2 3 4"><LockShadowTransform/></Node>)").GetNode();
    Node& unit = Required(shadow.Parent());
    // The owner is turned on two axes and lifted to height 5, so a shadow that merely inherited
    // its parent's pose would fail both checks. Only x and z may follow.
    unit.SetEulerAngles({0, 90, 30});
    unit.SetPosition({-1, 5, 2});
    engine::FrameLoop::Step();

    EXPECT_TRUE(Near(shadow.Position(), {-1, 0, 2}));
    EXPECT_TRUE(Near(shadow.Rotation() * engine::kForward, engine::kForward));
}

TEST_F(Transforms, AMirrorInTheGroundPlaneShowsTheObjectUpsideDown) {
    Node& root = Show(R"(<Node name="Object" position="1 2 3"/>
        <MeshRenderer name="Plane" mesh="builtin:plane"/>
        <MeshRenderer name="Copy" mesh="builtin:cube" with="MirrorObject" MirrorObject.objectInFrontOfMirror="#Object"
            MirrorObject.mirrorPlane="#Plane"/>)");
    engine::FrameLoop::Step();
    // The plane lies flat through the origin, so mirroring changes only the sign of the height: 2
    // becomes -2.
    EXPECT_TRUE(Near(Required(root.Find("Copy")).Position(), {1, -2, 3}));
}

TEST_F(Transforms, SnappingFindsTheGroundBelowOrLeavesTheNodeAlone) {
    // The box is one unit high around -0.5, so its top is at height 0, and it reaches from -5 to 5
    // along x. The node at x = 2 is above it and the one at x = 20 is not.
    Show(R"(<BoxCollider size="10 1 10" position="0 -0.5 0" rotation="0 0 0"/>)");
    Node& snapped =
        Show<SnapToGround>(R"(<SnapToGround position="2 7 1" alignToGround="true" rotation="0 45 0"/>)").GetNode();
    EXPECT_TRUE(Near(snapped.Position(), {2, 0, 1}));
    // Level ground leaves the up direction vertical, and the turn of 45 degrees about that axis
    // does not change it.
    EXPECT_TRUE(Near(snapped.Up(), engine::kUp));

    Node& floating = Show<SnapToGround>(R"(<SnapToGround position="20 7 1"/>)").GetNode();
    EXPECT_TRUE(Near(floating.Position(), {20, 7, 1}));
}

TEST_F(Transforms, AConstraintCopiesItsTargetsPose) {
    Node& root = Show(R"(<Node name="Target" position="1 2 3" rotation="0 90 0" scale="2"/>
        <SimpleParentConstraint name="Copy" target="#Target"/>)");
    engine::FrameLoop::Step();
    const Node& copy = Required(root.Find("Copy"));
    EXPECT_TRUE(Near(copy.Position(), {1, 2, 3}));
    // A quarter turn about the vertical axis takes forward to the right, so this shows that the
    // rotation was copied and not just the position.
    EXPECT_TRUE(Near(copy.Forward(), engine::kRight));
    EXPECT_TRUE(Near(copy.LocalScale(), Vector3(2)));
}

TEST_F(Transforms, ScalersGrowGeometricallyOrLinearlyToTheirTarget) {
    // Speed 6 over a frame of 1/60 s is the growth of a tenth for each step.
    Node& growing = Show<ScaleObject>(R"(<ScaleObject targetScaleMultiplier="2" speed="6"/>)").GetNode();
    engine::FrameLoop::StepFrames(10);
    // Each step grows the scale by a tenth.
    EXPECT_NEAR(growing.LocalScale().x, std::pow(1.1f, 10.0f), 0.02f);

    auto& scaler = Show<ScaleOverTime>(R"(<ScaleOverTime scaleTo="3"/>)");
    // The routine runs for one second from scale 1 to 3, so halfway it stands near 2.
    scaler.StartRoutine(scaler.Scale(1));
    engine::FrameLoop::StepSeconds(0.5f);
    EXPECT_NEAR(scaler.GetNode().LocalScale().x, 2, 0.05f);
    // This goes 0.1 s past the end. The exact comparison shows that the scale finishes on the
    // target itself, without overshoot.
    engine::FrameLoop::StepSeconds(0.6f);
    EXPECT_EQ(scaler.GetNode().LocalScale(), Vector3(3));

    Node& random = Show<RandomStartScale>(R"(<RandomStartScale randomRangeMin="2" randomRangeMax="3"/>)").GetNode();
    engine::FrameLoop::Step();
    EXPECT_GE(random.LocalScale().x, 2);
    EXPECT_LE(random.LocalScale().x, 3);
    // One random number serves both axes, so the node is not stretched.
    EXPECT_EQ(random.LocalScale().y, random.LocalScale().x);
}

TEST_F(Transforms, ABillboardTakesTheMainCamerasOrientation) {
    // The tag and the angles are set before the billboard is shown, because its orientation is
    // checked without stepping a frame.
    camera.GetNode().SetTag("MainCamera");
    camera.GetNode().SetEulerAngles({20, 30, 0});
    Node& billboard = Show<CameraFacingBillboard>(R"(<CameraFacingBillboard/>)").GetNode();
    EXPECT_TRUE(Near(billboard.Forward(), camera.GetNode().Forward()));
    EXPECT_TRUE(Near(billboard.Up(), camera.GetNode().Up()));
}

TEST_F(Transforms, ABillboardSwitchedOffBeforeItsNodeFirstShowsKeepsItsTurn) {
    // A creature's model made under a hidden menu is switched to the menu's plane before the menu shows.
    camera.GetNode().SetTag("MainCamera");
    camera.GetNode().SetEulerAngles({60, 0, 0});
    Node& root = Show(R"(<Node name="Hidden" active="false"><CameraFacingBillboard name="Body"/></Node>)");
    Node& body = Required(root.FindDescendant("Body"));
    // The behaviour is switched off while its node is still inactive. Activating the parent must
    // then not turn the body, although the camera is tilted by 60 degrees and would give a clearly
    // different forward direction.
    Required(body.GetComponent<CameraFacingBillboard>()).SetEnabled(false);
    Required(root.FindDescendant("Hidden")).SetActive(true);
    engine::FrameLoop::Step();
    EXPECT_TRUE(Near(body.Forward(), engine::kForward));
}

}  // namespace
}  // namespace grix
