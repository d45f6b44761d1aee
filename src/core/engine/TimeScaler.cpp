/*
 * Sets the game's time scale, at once or gradually. The gradual changes are routines run by the
 * shared starter and measured in unscaled time, and their steps go through SetTimeScale like the
 * immediate ones.
 */
#include "core/engine/TimeScaler.h"

#include "core/engine/IRoutineStarter.h"
#include "core/engine/Util.h"
#include "engine/audio/AudioSystem.h"

namespace grix {

TimeScaler& TimeScaler::Get() {
    static TimeScaler timeScaler;
    return timeScaler;
}

void TimeScaler::SetTimeScale(float timeScale, bool updateShaders) {
    Util::SetTimeScale(timeScale, updateShaders);
}

void TimeScaler::FastForward(float factor, float audioPitch) {
    SetTimeScale(factor);
    onFastForward(audioPitch != 1, audioPitch);
    engine::AudioSystem::Get().Mixer().SetParameter("MasterPitch", audioPitch);
}

void TimeScaler::StartSlowMoSequence(float targetTimeScale, float realTimeDuration) {
    RoutineStarter::Shared().StartChildRoutine(BounceTimeScale(targetTimeScale, realTimeDuration));
}

void TimeScaler::TweenTo(float targetTimeScale, float realTimeDuration) {
    RoutineStarter::Shared().StartChildRoutine(TweenTimeScale(targetTimeScale, realTimeDuration));
}

Routine TimeScaler::BounceTimeScale(float targetScale, float time) {
    constexpr float kEasingShare = 0.15f;
    constexpr float kHeldShare = 0.7f;

    co_await TweenTimeScale(targetScale, kEasingShare * time);
    // The wait is shortened by the scale because it runs in game time: for scale 0.5 and 2 seconds
    // it is 0.7, which lasts 1.4 real seconds.
    co_await Wait::Seconds(targetScale * kHeldShare * time);
    co_await TweenTimeScale(1, kEasingShare * time);
}

// Linear: from 1 to 0.5 in half a second the rate is -1 per second. A duration of zero skips the
// loop and sets the target at once.
Routine TimeScaler::TweenTimeScale(float targetScale, float time) {
    const float rate = time > 0 ? (targetScale - engine::Time::Scale()) / time : 0;
    while (time - engine::Time::UnscaledDelta() > 0) {
        // Passing true leaves the shader value alone during the tween; the last call, which also
        // lands exactly on the target, updates it.
        SetTimeScale(engine::Time::Scale() + rate * engine::Time::UnscaledDelta(), true);
        time -= engine::Time::UnscaledDelta();
        co_await Wait::NextFrame();
    }
    SetTimeScale(targetScale);
}

}  // namespace grix
