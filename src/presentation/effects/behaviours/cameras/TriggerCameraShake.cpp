/*
 * Shakes in two ways: by asking the battle camera through ViewEvents, or by moving a node itself
 * frame by frame. The animation event starts the second way, and OnFrame runs it until the time is
 * used up. Both read the same shakeStrength and duration, which the event overwrites.
 */
#include "presentation/effects/behaviours/cameras/TriggerCameraShake.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/flow/ViewEvents.h"
#include "engine/math/Random.h"

namespace grix {
namespace {

constexpr float kTenth = 0.1f;

}  // namespace

void TriggerCameraShake::Describe(Archive& archive) {
    GRIX_FIELDS(archive, cameraShakeOn, cameraEventShakeOn, shakeOnEnable, shakeStrength, duration, delay, shakeThis);
    GRIX_METHODS(archive, CameraShake);
}

void TriggerCameraShake::FindShaken() {
    // The result may be null for a node without a parent, so t is tested before each use.
    t = shakeThis ? shakeThis.Get() : GetNode().Parent();
}

void TriggerCameraShake::OnEnable() {
    FindShaken();
    if (shakeOnEnable) {
        Schedule(delay, Bind(this, &TriggerCameraShake::CameraShake));
    }
}

void TriggerCameraShake::CameraShake() {
    ViewEvents::ShakeCamera(duration, shakeStrength);
}

void TriggerCameraShake::EventCutSceneCameraShake(int strengthTenths, float seconds) {
    FindShaken();
    if (t) {
        originPosition = t->Position();
    }
    // A strength of 5 from the event becomes 0.5.
    shakeStrength = static_cast<float>(strengthTenths) * kTenth;
    duration = seconds;
    cameraEventShakeOn = true;
}

void TriggerCameraShake::OnFrame() {
    if (cameraShakeOn) {
        CameraShake();
    }
    if (!cameraEventShakeOn || duration <= 0) {
        return;
    }
    // Each offset starts from the stored origin, not from the last position, so the offsets do not
    // add up to a drift.
    if (t) {
        t->SetPosition(originPosition + engine::Random::InsideUnitSphere() * shakeStrength);
    }
    duration -= engine::Time::Delta();
    if (duration <= 0) {
        duration = 0;
        cameraEventShakeOn = false;
    }
}

}  // namespace grix
