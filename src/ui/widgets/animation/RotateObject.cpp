/*
 * Turns a node by a small fixed rotation on every fixed step. OnStart converts the speeds into
 * turns for one reference step of 1/30 second, so later changes to the speeds have no effect.
 * OnFixedStep rescales those turns only when the step length changes, then applies them.
 */
#include "ui/widgets/animation/RotateObject.h"

#include "base/Archive.h"

namespace grix {
namespace {

/// The turn of one reference step: x, then y, then z.
Quaternion StepTurn(float x, float y, float z, float step) {
    return engine::FromEuler({x * step, 0, 0}) * engine::FromEuler({0, y * step, 0}) *
           engine::FromEuler({0, 0, z * step});
}

}  // namespace

void RotateObject::Describe(Archive& archive) {
    GRIX_FIELDS(archive, RotationSpeedX, RotationSpeedY, RotationSpeedZ, localRotationSpeedX, localRotationSpeedY,
                localRotationSpeedZ);
}

// Blends linearly from no rotation (w = 1) towards the step turn, and normalizes because the
// result is no longer of unit length. A step of 0.02 seconds gives s = 0.6.
Quaternion RotateObject::ScaleStep(const Quaternion& stepRotation, float seconds) {
    const float s = seconds / defaultTimeStep;
    return glm::normalize(
        Quaternion(((stepRotation.w - 1) * s) + 1, stepRotation.x * s, stepRotation.y * s, stepRotation.z * s));
}

void RotateObject::OnStart() {
    localRotation = StepTurn(localRotationSpeedX, localRotationSpeedY, localRotationSpeedZ, defaultTimeStep);
    hasWorldSpaceRotation = RotationSpeedX != 0 || RotationSpeedY != 0 || RotationSpeedZ != 0;
    worldRotation = hasWorldSpaceRotation ? StepTurn(RotationSpeedX, RotationSpeedY, RotationSpeedZ, defaultTimeStep)
                                          : Quaternion();
}

void RotateObject::OnFixedStep() {
    const float step = engine::Time::Delta();
    if (step != lastDeltaTime) {
        timeAdjustedLocalRotation = ScaleStep(localRotation, step);
        timeAdjustedWorldRotation = ScaleStep(worldRotation, step);
        lastDeltaTime = step;
    }
    Node& node = GetNode();
    if (hasWorldSpaceRotation) {
        // Multiplying on the left turns about world axes; the local turn below goes on the right.
        node.SetRotation(timeAdjustedWorldRotation * node.Rotation());
    }
    node.SetLocalRotation(node.LocalRotation() * timeAdjustedLocalRotation);
}

}  // namespace grix
