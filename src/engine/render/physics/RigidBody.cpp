/*
 * Moves bodies in fixed steps and lets joints correct the result. A step integrates forces,
 * gravity and drag into a new pose, has the joints adjust that pose, and then derives the
 * velocities from the distance really covered. The pose saved at the start of Integrate is what
 * Settle measures against, so the two must run as a pair around the joint solver. Forces gather
 * between steps and are used up by the next one.
 */
#include "engine/render/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "engine/render/Roster.h"
#include "engine/render/physics/ConfigurableJoint.h"

namespace grix::engine {
namespace {

/// Zeroes the frozen components of a world vector.
Vector3 Without(const Vector3& vector, BodyConstraints constraints, BodyConstraints x, BodyConstraints y,
                BodyConstraints z) {
    return {HasFlag(constraints, x) ? 0 : vector.x, HasFlag(constraints, y) ? 0 : vector.y,
            HasFlag(constraints, z) ? 0 : vector.z};
}

/// The turn of a spin held for `seconds`.
Quaternion SpinFor(const Vector3& angularVelocity, float seconds) {
    const float angle = glm::length(angularVelocity) * seconds;
    // Without this a body at rest would divide by a length of zero below.
    if (angle <= 0) {
        return {};
    }
    return glm::angleAxis(angle, angularVelocity / glm::length(angularVelocity));
}

}  // namespace

void RigidBody::Describe(Archive& archive) {
    GRIX_FIELDS(archive, mass, drag, angularDrag, useGravity, isKinematic, constraints, velocity, angularVelocity);
}

void RigidBody::OnEnable() {
    Roster<RigidBody>::Add(*this);
}

void RigidBody::OnDisable() {
    Roster<RigidBody>::Remove(*this);
    // Forces gathered before disabling must not strike when the body is enabled again.
    pendingForce = {};
}

void RigidBody::AddForce(const Vector3& force) {
    pendingForce += force;
}

void RigidBody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier) {
    const Vector3 centre = GetNode().Position();
    const float distance = glm::distance(centre, position);
    if (radius <= 0 || distance > radius) {
        return;
    }
    // Lowering the origin tilts only the direction; the strength still depends on the distance to
    // the true position. A force of 100 with radius 10 at distance 4 pushes with 60.
    const Vector3 origin = position - kUp * upwardsModifier;
    const Vector3 away = Normalized(centre - origin);
    AddForce(away * (force * (1 - distance / radius)));
}

void RigidBody::MoveRotation(const Quaternion& rotation) {
    GetNode().SetRotation(rotation);
}

void RigidBody::Integrate(float seconds) {
    Node& node = GetNode();
    previousPosition = node.Position();
    previousRotation = node.Rotation();
    if (isKinematic) {
        // Dropped, so that they do not pile up and launch the body once it stops being kinematic.
        pendingForce = {};
        return;
    }

    const float safeMass = std::max(mass, 1e-6f);
    velocity += pendingForce / safeMass * seconds;
    pendingForce = {};
    if (useGravity) {
        velocity += kGravity * seconds;
    }
    // Dividing slows the body without ever reversing it, for any drag of zero or more. Drag 100 at
    // 0.02 s leaves a third of the speed, where multiplying by 1 - drag * seconds would turn it
    // round.
    velocity /= 1 + drag * seconds;
    angularVelocity /= 1 + angularDrag * seconds;
    // Frozen parts are cleared after gravity and forces were added, so none of these reach the
    // pose below.
    velocity = Without(velocity, constraints, BodyConstraints::FreezePositionX, BodyConstraints::FreezePositionY,
                       BodyConstraints::FreezePositionZ);
    angularVelocity = Without(angularVelocity, constraints, BodyConstraints::FreezeRotationX,
                              BodyConstraints::FreezeRotationY, BodyConstraints::FreezeRotationZ);

    node.SetPosition(previousPosition + velocity * seconds);
    // The spin is about world axes, so its turn goes in front of the old rotation.
    node.SetRotation(glm::normalize(SpinFor(angularVelocity, seconds) * previousRotation));
}

void RigidBody::Settle(float seconds) {
    // Whatever the joints moved becomes the body's motion.
    if (isKinematic || seconds <= 0) {
        return;
    }
    const Node& node = GetNode();
    // A body that a joint held back to 0.1 units in a step of 0.02 s goes on at 5 units a second,
    // whatever speed it had built up.
    velocity = (node.Position() - previousPosition) / seconds;
    Quaternion turn = node.Rotation() * glm::inverse(previousRotation);
    // Picks the shorter way round; otherwise a small turn could read as nearly a full one and give
    // a huge spin.
    if (turn.w < 0) {
        turn = -turn;
    }
    const float angle = 2 * std::acos(std::clamp(turn.w, -1.0f, 1.0f));
    const Vector3 spinAxis{turn.x, turn.y, turn.z};
    angularVelocity = glm::length(spinAxis) > 1e-7f ? spinAxis / glm::length(spinAxis) * (angle / seconds) : Vector3();
}

void RigidBody::Simulate(float seconds) {
    // Binding must come before Integrate, or the rest pose would include the first step's
    // movement.
    ConfigurableJoint::BindNew();
    const std::vector<RigidBody*> bodies(Roster<RigidBody>::All().begin(), Roster<RigidBody>::All().end());
    // All bodies move before any joint is solved, since a joint reads the pose of its connected
    // body too.
    for (RigidBody* body : bodies) {
        body->Integrate(seconds);
    }
    ConfigurableJoint::SolveAll(seconds);
    for (RigidBody* body : bodies) {
        body->Settle(seconds);
    }
}

}  // namespace grix::engine
