#include "presentation/effects/behaviours/looks/LightFlicker.h"

#include "base/Archive.h"
#include "engine/math/Noise.h"
#include "engine/math/Random.h"
#include "engine/render/components/Light.h"

namespace grix {

void LightFlicker::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minIntensity, maxIntensity, rangeOffset, frequency);
}

void LightFlicker::OnStart() {
    light = GetComponent<engine::Light>();
    random = engine::Random::Range(0.0f, kMaxSeed);
    if (light) {
        lightRange = light->range;
    }
}

void LightFlicker::OnFixedStep() {
    if (!light) {
        return;
    }
    // The second coordinate is the length of the step, not the running time: the light varies only as far as the
    // real length of the steps does.
    const float stepLength = engine::Time::UnscaledDelta();
    const float noise = Clamp01(engine::Noise::Perlin(random, stepLength * frequency));
    light->intensity = minIntensity + noise * (maxIntensity - minIntensity);
    light->range = lightRange - rangeOffset + noise * 2 * rangeOffset;
}

}  // namespace grix
