/*
 * Sets the light's intensity each frame from the game time alone, so nothing is carried from one
 * frame to the next.
 */
#include "presentation/effects/behaviours/looks/LightPulse.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "engine/render/components/Light.h"

namespace grix {

void LightPulse::Describe(Archive& archive) {
    GRIX_FIELDS(archive, intensityRange, minimumIntensity, frequency);
}

float LightPulse::IntensityAt(float time) const {
    const float length = intensityRange - minimumIntensity;
    const float period = 2 * length;
    const float t = time * frequency;
    const float repeated = std::clamp(t - period * std::floor(t / period), 0.0f, period);
    // With the default fields the length is 3 and the period 6: time 3 gives the peak of 3, time 4
    // gives 2 and time 6 gives 0.
    return length - std::abs(repeated - length);
}

void LightPulse::OnFrame() {
    if (auto* light = GetComponent<engine::Light>()) {
        light->intensity = IntensityAt(engine::Time::Now());
    }
}

}  // namespace grix
