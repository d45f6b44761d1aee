/*
 * Turns the engine's time scale into a playback speed that partly cancels it, and applies that
 * whenever the scale changes.
 */
#include "presentation/effects/behaviours/animation/ScaleAnimationSpeed.h"

#include "base/Archive.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"

namespace grix {

float ScaleAnimationSpeed::GetSpeed(float timeScaleInfluence) {
    const float scale = engine::Time::Scale();
    // At scale 2 and influence 0.5 this is 1.5 / 2 = 0.75, so the animation appears 1.5 times as
    // fast as real time. The scale must not be zero.
    return (1 + timeScaleInfluence * (scale - 1)) / scale;
}

float ScaleAnimationSpeed::GetScaledTime(float time, float timeScaleInfluence) {
    // At a speed of 0.75, 3 seconds become 4.
    return time / GetSpeed(timeScaleInfluence);
}

void ScaleAnimationSpeed::Describe(Archive& archive) {
    GRIX_FIELDS(archive, animationComponent, animator, timeScaleInfluence);
}

void ScaleAnimationSpeed::OnFrame() {
    const float scale = engine::Time::Scale();
    // Paused, the speeds stay as they were.
    if (scale == previousTimeScale || scale <= 0) {
        return;
    }
    // The stored scale starts at 1, where the formula gives 1 for any influence.
    previousTimeScale = scale;
    const float speed = GetSpeed(timeScaleInfluence);
    if (animationComponent) {
        animationComponent->SetSpeed(speed);
    }
    if (animator) {
        animator->SetSpeed(speed);
    }
}

}  // namespace grix
