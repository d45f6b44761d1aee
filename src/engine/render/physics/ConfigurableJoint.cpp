/*
 * Holds bodies to their joints by correcting poses directly instead of applying forces. Each step
 * first binds the new joints, which records their rest pose, and after the bodies have moved it
 * solves all joints for a few rounds. Solving a joint places the anchor, limits the turn and then
 * places the anchor again. Only the body on the joint's own node is moved; the connected body is
 * read but not pushed back. The velocities follow later, when RigidBody::Settle measures how far
 * each body really went.
 */
#include "engine/render/physics/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "base/Archive.h"
#include "engine/render/Roster.h"
#include "engine/render/physics/RigidBody.h"

namespace grix::engine {
namespace {

/// Rounds of solving in a step: enough for a chain of links to settle against each other.
constexpr int kSolverRounds = 4;

/// The shortest turn that takes direction `from` to direction `to`.
Quaternion TurnBetween(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    // A missing direction, such as an anchor right at the body's centre, asks for no turn.
    if (glm::length(a) == 0 || glm::length(b) == 0) {
        return {};
    }
    return glm::rotation(a, b);
}

/// Splits a turn into its twist about `axis` and the swing that follows it.
void SwingTwist(const Quaternion& turn, const Vector3& axis, Quaternion& swing, Quaternion& twist) {
    // Keeping only the part of the quaternion's vector that lies along the axis leaves the twist,
    // once it is scaled back to length one.
    const Vector3 along = axis * glm::dot(Vector3(turn.x, turn.y, turn.z), axis);
    twist = Quaternion(turn.w, along.x, along.y, along.z);
    const float length = glm::length(glm::vec4(twist.x, twist.y, twist.z, twist.w));
    // A half turn about a line square to the axis leaves nothing to scale; it counts as pure
    // swing.
    twist = length > 1e-7f ? twist / length : Quaternion();
    // This makes turn equal swing * twist, the order in which LimitTurn puts them together again.
    swing = turn * glm::inverse(twist);
}

/// The angle of a turn in degrees, signed about `axis`.
float SignedAngle(const Quaternion& turn, const Vector3& axis) {
    // A quaternion and its negative are the same turn; the one with w >= 0 keeps the angle within
    // 180 degrees. A turn of 270 degrees about the axis comes out as -90.
    const Quaternion shortest = turn.w < 0 ? -turn : turn;
    const float angle = glm::degrees(2 * std::acos(std::clamp(shortest.w, -1.0f, 1.0f)));
    return glm::dot(Vector3(shortest.x, shortest.y, shortest.z), axis) < 0 ? -angle : angle;
}

/// How much of an overshoot one step takes back: all of it for a hard limit.
float SpringShare(const SoftJointLimitSpring& spring, float seconds) {
    // The share applies to each solver round, not to the whole step. A spring of 500 at 0.02 s
    // gives 0.2, so four rounds with nothing else moving the body leave 0.8^4, about 41 percent,
    // of a twist's overshoot.
    return spring.spring <= 0 ? 1 : std::clamp(spring.spring * seconds * seconds, 0.0f, 1.0f);
}

}  // namespace

void SoftJointLimit::Describe(Archive& archive) {
    GRIX_FIELDS(archive, limit, bounciness, contactDistance);
}

void SoftJointLimitSpring::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spring, damper);
}

void ConfigurableJoint::Describe(Archive& archive) {
    GRIX_FIELDS(archive, connectedBody, anchor, axis, secondaryAxis, xMotion, yMotion, zMotion, angularXMotion,
                angularYMotion, angularZMotion, lowAngularXLimit, highAngularXLimit, angularYLimit, angularZLimit,
                angularXLimitSpring, angularYZLimitSpring);
}

void ConfigurableJoint::OnEnable() {
    Roster<ConfigurableJoint>::Add(*this);
    // A joint that is enabled again takes the pose it then has as its new rest pose.
    bound = false;
}

void ConfigurableJoint::OnDisable() {
    Roster<ConfigurableJoint>::Remove(*this);
}

void ConfigurableJoint::BindNew() {
    for (ConfigurableJoint* joint : Roster<ConfigurableJoint>::All()) {
        if (!joint->bound) {
            joint->Bind();
        }
    }
}

void ConfigurableJoint::SolveAll(float seconds) {
    const std::vector<ConfigurableJoint*> joints(Roster<ConfigurableJoint>::All().begin(),
                                                 Roster<ConfigurableJoint>::All().end());
    for (int round = 0; round < kSolverRounds; ++round) {
        // Later joints see the poses that earlier ones have just corrected. A correction that runs
        // against the roster's order needs further rounds to travel along a chain.
        for (ConfigurableJoint* joint : joints) {
            joint->Solve(seconds);
        }
    }
}

void ConfigurableJoint::Bind() {
    // The pose at the first step is the rest pose.
    const Node& node = GetNode();
    const Vector3 worldAnchor = node.TransformPoint(anchor);
    // Stored in the connected body's space, the point travels with that body; without one it stays
    // fixed in the world.
    connectedAnchor = connectedBody ? connectedBody->GetNode().InverseTransformPoint(worldAnchor) : worldAnchor;
    const Quaternion connectedRotation = connectedBody ? connectedBody->GetNode().Rotation() : Quaternion();
    // Relative to the connected body, so that turning both together does not count as bending the
    // joint.
    restRelative = glm::inverse(connectedRotation) * node.Rotation();
    bound = true;
}

Vector3 ConfigurableJoint::Target() const {
    return connectedBody ? connectedBody->GetNode().TransformPoint(connectedAnchor) : connectedAnchor;
}

void ConfigurableJoint::Solve(float seconds) {
    RigidBody* body = GetComponent<RigidBody>();
    if (body == nullptr) {
        return;
    }
    if (!bound || body->isKinematic) {
        return;
    }
    if (xMotion == JointMotion::Locked && yMotion == JointMotion::Locked && zMotion == JointMotion::Locked) {
        // This comes before the turn limits, because swinging towards the target may itself push
        // the body past them.
        KeepAnchor(*body, Target());
    }
    LimitTurn(*body, seconds);
    if (xMotion == JointMotion::Locked && yMotion == JointMotion::Locked && zMotion == JointMotion::Locked) {
        // The turn moved the anchor; the body follows it back without turning again.
        Node& node = body->GetNode();
        node.SetPosition(node.Position() + Target() - node.TransformPoint(anchor));
    }
}

void ConfigurableJoint::KeepAnchor(RigidBody& body, const Vector3& target) {
    // The body swings about its centre to face the target with its anchor, then moves onto it: a pendulum.
    Node& node = body.GetNode();
    const Vector3 centre = node.Position();
    const Vector3 worldAnchor = node.TransformPoint(anchor);
    // With the centre at the origin, the anchor at (0, 1, 0) and the target at (2, 0, 0), the turn
    // brings the anchor to (1, 0, 0) and the move below adds the remaining (1, 0, 0). Normalizing
    // stops rounding errors from building up over many steps.
    node.SetRotation(glm::normalize(TurnBetween(worldAnchor - centre, target - centre) * node.Rotation()));
    node.SetPosition(node.Position() + target - node.TransformPoint(anchor));
}

void ConfigurableJoint::LimitTurn(RigidBody& body, float seconds) {
    const bool limitsSwing = angularYMotion != JointMotion::Free || angularZMotion != JointMotion::Free;
    const bool limitsTwist = angularXMotion != JointMotion::Free;
    if (!limitsSwing && !limitsTwist) {
        return;
    }
    Node& node = body.GetNode();
    const Quaternion connectedRotation = connectedBody ? connectedBody->GetNode().Rotation() : Quaternion();
    // Solves rotation = connected * rest * deviation for the deviation, which is no turn at all in
    // the rest pose. It is expressed in the body's own resting space, the space `axis` is given
    // in.
    const Quaternion deviation = glm::inverse(restRelative) * glm::inverse(connectedRotation) * node.Rotation();
    const Vector3 twistAxis = Normalized(axis);
    Quaternion swing;
    Quaternion twist;
    SwingTwist(deviation, twistAxis, swing, twist);

    if (limitsTwist) {
        const bool locked = angularXMotion == JointMotion::Locked;
        const float low = locked ? 0 : lowAngularXLimit.limit;
        const float high = locked ? 0 : highAngularXLimit.limit;
        const float angle = SignedAngle(twist, twistAxis);
        // std::clamp needs its bounds in order, so limits entered the wrong way round are swapped
        // here.
        const float clamped = std::clamp(angle, std::min(low, high), std::max(low, high));
        // At 50 degrees with an upper limit of 30 and a share of 0.2 this gives 46; within the
        // limits nothing changes.
        const float eased = angle + (clamped - angle) * SpringShare(angularXLimitSpring, seconds);
        twist = glm::angleAxis(glm::radians(eased), twistAxis);
    }
    if (limitsSwing) {
        const bool locked = angularYMotion == JointMotion::Locked && angularZMotion == JointMotion::Locked;
        // The swing has one round cone for both axes, as wide as the larger limit: 20 and 40 give
        // 40.
        const float cone = locked ? 0 : std::max(angularYLimit.limit, angularZLimit.limit);
        const Quaternion shortest = swing.w < 0 ? -swing : swing;
        const float angle = glm::degrees(2 * std::acos(std::clamp(shortest.w, -1.0f, 1.0f)));
        if (angle > cone) {
            const float eased = angle + (cone - angle) * SpringShare(angularYZLimitSpring, seconds);
            // Swinging 60 degrees against a hard cone of 40 keeps 40 / 60 of the swing. The test
            // for zero matters when a negative limit lets an angle of zero exceed the cone.
            swing = glm::slerp(Quaternion(), shortest, angle > 0 ? eased / angle : 0);
        }
    }
    node.SetRotation(glm::normalize(connectedRotation * restRelative * swing * twist));
}

}  // namespace grix::engine
