#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"

namespace grix::engine {

/// Which motions of a body the physics step holds still.
GRIX_FLAGS(BodyConstraints, None = 0, FreezePositionX = 1 << 1, FreezePositionY = 1 << 2, FreezePositionZ = 1 << 3,
           FreezeRotationX = 1 << 4, FreezeRotationY = 1 << 5, FreezeRotationZ = 1 << 6,
           FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
           FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
           FreezeAll = FreezePosition | FreezeRotation);

/// A body that the physics step moves with its node after the fixed-step hooks: by its velocities, gravity and drag,
/// and as the joints on it allow. Bodies do not collide. A kinematic body is moved by code alone and leads the joints
/// that hang on it.
class RigidBody : public Component {
public:
    static inline const Vector3 kGravity{0, -9.81f, 0};

    float mass = 1;
    /// How quickly the body loses its speed and its spin, a share a second.
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    BodyConstraints constraints = BodyConstraints::None;
    /// World units a second.
    Vector3 velocity;
    /// Radians a second about each world axis.
    Vector3 angularVelocity;

    void Describe(Archive& archive) override;

    /// Changes the velocity in the next step as a steady force over it would.
    void AddForce(const Vector3& force);
    /// Pushes the body away from `position`, weaker with distance and nothing beyond `radius`. The push seems to come
    /// from `upwardsModifier` below the centre, which lifts what it throws.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0);
    /// Turns the body at once; the spin stays.
    void MoveRotation(const Quaternion& rotation);

    /// One step of every enabled body and joint; the frame loop calls it after the fixed-step hooks.
    static void Simulate(float seconds);

private:
    friend class ConfigurableJoint;

    void OnEnable() override;
    void OnDisable() override;

    void Integrate(float seconds);
    void Settle(float seconds);

    Vector3 pendingForce;
    Vector3 previousPosition;
    Quaternion previousRotation;
};

}  // namespace grix::engine
