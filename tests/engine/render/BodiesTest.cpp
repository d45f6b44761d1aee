/*
 * Builds small scenes of rigid bodies from XML, steps the frame loop and checks where the bodies
 * went. Show turns a snippet into live nodes, and the tests find the bodies in it by name. Forces
 * and gravity take effect as frames are stepped, so positions and velocities are read afterwards.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/physics/ConfigurableJoint.h"
#include "engine/render/physics/RigidBody.h"
#include "engine/scene/FrameLoop.h"

namespace grix::engine {
namespace {

Node& Show(const std::string& xml) {
    // The count gives each scene a path of its own, so a second Show in one test does not load the
    // first scene again.
    static int count = 0;
    const std::string path = "bodies/" + std::to_string(++count) + ".xml";
    Assets::AddFile(path, "<Node>" + xml + "</Node>");
    return Instantiate(Required(Assets::Load<Node>(path)));
}

TEST(Bodies, FallUnderGravityAndStayWhereFrozen) {
    Node& root = Show(R"(<RigidBody name="Free"/><RigidBody name="Frozen" constraints="FreezeAll"/>
        <RigidBody name="Kinematic" isKinematic="true"/>)");
    FrameLoop::StepSeconds(1);
    // Half of g times a second squared, give or take the steps.
    EXPECT_NEAR(Required(root.Find("Free")).Position().y, -4.9f, 0.2f);
    EXPECT_EQ(Required(root.Find("Frozen")).Position(), Vector3());
    EXPECT_EQ(Required(root.Find("Kinematic")).Position(), Vector3());
}

TEST(Bodies, AnExplosionPushesBodiesAwayWeakerWithDistance) {
    Node& root = Show(R"(<RigidBody name="Near" position="1 0 0" useGravity="false"/>
        <RigidBody name="Far" position="3 0 0" useGravity="false"/>
        <RigidBody name="Outside" position="20 0 0" useGravity="false"/>)");
    for (const char* name : {"Near", "Far", "Outside"}) {
        // The blast is at the origin with a radius of 10, so the bodies at 1 and 3 are inside it
        // and the one at 20 is not. Gravity is off, which leaves the blast as the sole source of
        // velocity.
        Required(root.Find(name)).GetComponent<RigidBody>()->AddExplosionForce(100, {}, 10);
    }
    FrameLoop::Step();
    const float near = Required(root.Find("Near")).GetComponent<RigidBody>()->velocity.x;
    const float far = Required(root.Find("Far")).GetComponent<RigidBody>()->velocity.x;
    EXPECT_GT(near, far);
    EXPECT_GT(far, 0);
    EXPECT_EQ(Required(root.Find("Outside")).GetComponent<RigidBody>()->velocity, Vector3());
}

TEST(Bodies, AJointedBodySwingsOnItsAnchorWithinItsLimit) {
    // The anchor is in Bob's own space: -1 from his place at x = 1 is the pin at the origin.
    // Locking all three motions holds it there while rotation stays free, so Bob swings on an arm
    // of length 1.
    Node& root = Show(R"(<RigidBody name="Pin" isKinematic="true"/>
        <RigidBody name="Bob" position="1 0 0" with="ConfigurableJoint" ConfigurableJoint.connectedBody="#Pin"
            ConfigurableJoint.anchor="-1 0 0" ConfigurableJoint.xMotion="Locked" ConfigurableJoint.yMotion="Locked"
            ConfigurableJoint.zMotion="Locked"/>)");
    Node& bob = Required(root.Find("Bob"));
    float lowest = 0;
    for (int i = 0; i < 60; ++i) {
        FrameLoop::Step();
        EXPECT_NEAR(glm::length(bob.Position()), 1, 1e-4f);
        // The lowest point is recorded on the way, as Bob may have swung up again by the last
        // frame.
        lowest = std::min(lowest, bob.Position().y);
    }
    // It swung down through the bottom of its arc.
    EXPECT_LT(lowest, -0.9f);

    // The same pendulum with joint and body declared the other way round, and with its turning
    // limited.
    Node& limited = Show(R"(<RigidBody name="Pin" isKinematic="true"/>
        <ConfigurableJoint name="Bob" position="1 0 0" with="RigidBody" connectedBody="#Pin" anchor="-1 0 0"
            xMotion="Locked" yMotion="Locked" zMotion="Locked" angularYMotion="Limited" angularZMotion="Limited">
          <angularYLimit limit="10"/>
        </ConfigurableJoint>)");
    Node& held = Required(limited.Find("Bob"));
    for (int i = 0; i < 60; ++i) {
        FrameLoop::Step();
        EXPECT_NEAR(glm::length(held.Position()), 1, 1e-4f);
        // On an arm of length 1, a swing of 10 degrees reaches down to -sin(10°), about -0.174.
        // The last check, below -0.1, shows that Bob did swing and was not simply held still.
        EXPECT_GE(held.Position().y, -std::sin(glm::radians(10.0f)) - 1e-3f);
    }
    EXPECT_LT(held.Position().y, -0.1f);
}

}  // namespace
}  // namespace grix::engine
