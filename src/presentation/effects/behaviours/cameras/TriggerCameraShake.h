#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Lets effects and cut-scene animations shake the battle camera, or shake a node of their own in place.
class TriggerCameraShake : public Component {
public:
    /// While set, asks for a shake every frame.
    bool cameraShakeOn = false;
    /// While set, shakes `shakeThis` about its origin until `duration` has run out.
    bool cameraEventShakeOn = false;
    bool shakeOnEnable = false;
    float shakeStrength = 1;
    float duration = 0.1f;
    float delay = 0;
    /// The parent node when unset.
    OptionalRef<Node> shakeThis;

    void Describe(Archive& archive) override;

    /// Asks the battle camera for a shake of `duration` and `shakeStrength`.
    void CameraShake();
    /// From an animation event: strength in tenths and duration in seconds.
    void EventCutSceneCameraShake(int strengthTenths, float seconds);

private:
    void OnEnable() override;
    void OnFrame() override;

    void FindShaken();

    Vector3 originPosition;
    OptionalRef<Node> t;
};

}  // namespace grix
