#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"

namespace grix::engine {

class RigidBody;

GRIX_ENUM(JointMotion, Locked, Limited, Free);

/// How far a joint may turn about one axis, in degrees.
struct SoftJointLimit {
    float limit = 0;
    float bounciness = 0;
    float contactDistance = 0;

    void Describe(Archive& archive);
};

/// Makes a joint give way past its limit and spring back. Without a spring the limit is hard.
struct SoftJointLimitSpring {
    float spring = 0;
    float damper = 0;

    void Describe(Archive& archive);
};

/// Joins the body on its node to another body at an anchor point. A locked linear motion keeps the anchor on the
/// other body, so the body swings about it; limited angular motions keep it within a cone about its resting turn,
/// with a twist range about `axis`.
class ConfigurableJoint : public Component {
public:
    /// None joins the body to its place in the world.
    OptionalRef<RigidBody> connectedBody;
    /// In the node's own space.
    Vector3 anchor;
    Vector3 axis{1, 0, 0};
    Vector3 secondaryAxis{0, 1, 0};
    JointMotion xMotion = JointMotion::Free;
    JointMotion yMotion = JointMotion::Free;
    JointMotion zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free;
    JointMotion angularYMotion = JointMotion::Free;
    JointMotion angularZMotion = JointMotion::Free;
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimit angularYLimit;
    SoftJointLimit angularZLimit;
    SoftJointLimitSpring angularXLimitSpring;
    SoftJointLimitSpring angularYZLimitSpring;

    void Describe(Archive& archive) override;

    /// Takes the present pose of each new joint as its rest pose, before the step moves anything.
    static void BindNew();
    /// Brings each body back within its joint, a few rounds over all joints so that chains settle.
    static void SolveAll(float seconds);

private:
    void OnEnable() override;
    void OnDisable() override;

    void Bind();
    void Solve(float seconds);
    Vector3 Target() const;
    void KeepAnchor(RigidBody& body, const Vector3& target);
    void LimitTurn(RigidBody& body, float seconds);

    bool bound = false;
    /// Where the anchor rests, in the connected body's space or the world's.
    Vector3 connectedAnchor;
    /// This body's turn relative to the connected one at rest.
    Quaternion restRelative;
};

}  // namespace grix::engine
