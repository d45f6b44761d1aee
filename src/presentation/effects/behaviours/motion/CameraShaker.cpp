/*
 * Counts the shake's time down and gives the camera mover a fresh random offset on each update
 * until none is left.
 */
#include "presentation/effects/behaviours/motion/CameraShaker.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "presentation/battle/camera/GameCameraMover.h"

namespace grix {

void CameraShaker::Shake(float duration, float shakeStrength) {
    if (disabled) {
        return;
    }
    shake = std::max(shake, duration);
    shakeAmount = shakeStrength * kStrengthToAmount;
}

void CameraShaker::Update() {
    if (shake <= 0) {
        return;
    }
    // With 0.1 seconds left the factor is 0.1 * 5 = 0.5, half the amplitude; from 0.2 seconds up
    // it is capped at 1.
    cameraMover.offset = engine::Random::InsideUnitSphere() * shakeAmount * std::min(shake * kFadeRate, 1.0f);
    shake -= engine::Time::Delta();
    if (shake <= 0) {
        // Without this the camera would stay at the last random offset.
        cameraMover.offset = Vector3();
        shake = 0;
    }
}

}  // namespace grix
