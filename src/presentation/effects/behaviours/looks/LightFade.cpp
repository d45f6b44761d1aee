/*
 * Moves the light's intensity at a constant rate, worked out once from the starting difference,
 * then sets the end value exactly.
 */
#include "presentation/effects/behaviours/looks/LightFade.h"

#include "base/Archive.h"
#include "engine/render/components/Light.h"

namespace grix {

void LightFade::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fadeToIntensity, fadeDuration);
}

void LightFade::OnCreate() {
    if (GetComponent<engine::Light>() != nullptr) {
        StartRoutine(Fade());
    }
}

Routine LightFade::Fade() {
    const Ref<engine::Light> light = GetComponent<engine::Light>();
    const float difference = fadeToIntensity - light->intensity;
    float elapsed = 0;
    while (elapsed < fadeDuration) {
        light->intensity += engine::Time::Delta() * difference / fadeDuration;
        elapsed += engine::Time::Delta();
        co_await Wait::NextFrame();
    }
    // Removes the last frame's overshoot: from 2 to 0 over 1 s in frames of 0.3 s, the loop ends
    // at −0.4. With a zero duration this is the whole change.
    light->intensity = fadeToIntensity;
}

}  // namespace grix
