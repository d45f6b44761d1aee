/*
 * Keeps one shared set of clocks: BeginFrame moves real and scaled time, TakeFixedStep lets fixed
 * time catch up in whole steps, and the Time functions read and tune the same state.
 */
#include "engine/scene/Time.h"

#include <algorithm>

#include "base/Require.h"
#include "engine/scene/FrameClock.h"

namespace grix::engine {

void FrameClock::BeginFrame(float seconds) {
    ++frameCount;
    unscaledDelta = std::max(seconds, 0.0f);
    unscaledTime += unscaledDelta;
    // The cap comes before the scale and spares unscaledTime, so a long stall passes in full there
    // but moves scaled time by at most kLongestFrame * scale.
    delta = std::min(unscaledDelta, kLongestFrame) * scale;
    scaledTime += delta;
}

bool FrameClock::TakeFixedStep() {
    // One call takes at most one step, so catching up needs calls until it answers false.
    if (!HasReached(scaledTime, fixedTime + fixedDelta)) {
        return false;
    }
    fixedTime += fixedDelta;
    return true;
}

float Time::Delta() {
    return frameClock.inFixedStep ? frameClock.fixedDelta : frameClock.delta;
}

float Time::UnscaledDelta() {
    return frameClock.unscaledDelta;
}

float Time::Now() {
    return static_cast<float>(frameClock.inFixedStep ? frameClock.fixedTime : frameClock.scaledTime);
}

float Time::UnscaledNow() {
    return static_cast<float>(frameClock.unscaledTime);
}

float Time::SinceSceneLoad() {
    return static_cast<float>(frameClock.scaledTime - frameClock.sceneLoadTime);
}

std::int64_t Time::FrameCount() {
    return frameClock.frameCount;
}

float Time::Scale() {
    return frameClock.scale;
}

void Time::SetScale(float scale) {
    constexpr float kFastest = 100;
    // Negative values and NaN fail the comparison and pause; 250 becomes 100.
    frameClock.scale = scale > 0 ? std::min(scale, kFastest) : 0;
}

float Time::FixedDelta() {
    return frameClock.fixedDelta;
}

void Time::SetFixedDelta(float seconds) {
    Require(seconds >= 1e-4f, "The fixed step is too short");
    frameClock.fixedDelta = seconds;
}

bool Time::IsInFixedStep() {
    return frameClock.inFixedStep;
}

}  // namespace grix::engine
