#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Spins its node steadily about world and local axes, in degrees per second, on every fixed step.
class RotateObject : public Component {
public:
    float RotationSpeedX = 0;
    float RotationSpeedY = 0;
    float RotationSpeedZ = 0;
    float localRotationSpeedX = 0;
    float localRotationSpeedY = 0;
    float localRotationSpeedZ = 0;

    void Describe(Archive& archive) override;

    /// A turn for one reference step, scaled to a step of `seconds` by the small-angle rule.
    static Quaternion ScaleStep(const Quaternion& stepRotation, float seconds);

private:
    static constexpr float defaultTimeStep = 1.0f / 30;

    void OnStart() override;
    void OnFixedStep() override;

    /// The turns of one reference step, and of the step now in use.
    Quaternion localRotation;
    Quaternion worldRotation;
    Quaternion timeAdjustedLocalRotation;
    Quaternion timeAdjustedWorldRotation;
    float lastDeltaTime = -1;
    bool hasWorldSpaceRotation = false;
};

}  // namespace grix
