/*
 * Two developer-scene helpers: one carries a light's range and intensity over to a sprite, the
 * other resets a node's scale and starts its scaling routine on a timer.
 */
#include "tools/qa/devscenes/GalleryHelpers.h"

#include "engine/render/components/Light.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "presentation/effects/behaviours/transforms/ScaleOverTime.h"

namespace grix {

void LightGlow::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sizePerRange, fullIntensity);
}

void LightGlow::OnStart() {
    light = GetComponent<engine::Light>();
    sprite = GetComponent<engine::SpriteRenderer>();
    // The sprite's starting colour is kept as the base, so the fade does not compound from frame
    // to frame.
    if (sprite) {
        color = sprite->color;
    }
}

void LightGlow::OnLateFrame() {
    if (!light || !sprite) {
        return;
    }
    // An intensity of 0.5 with fullIntensity 2 gives 0.25; a fullIntensity of zero or less gives 1
    // without dividing.
    const float share = fullIntensity > 0 ? std::clamp(light->intensity / fullIntensity, 0.0f, 1.0f) : 1;
    sprite->color = color.WithAlpha(color.a * share);
    sprite->size = Vector2(light->range * sizePerRange);
}

void ScaleOverTimeShowcase::Describe(Archive& archive) {
    GRIX_FIELDS(archive, startScale, interval);
}

void ScaleOverTimeShowcase::OnStart() {
    ScheduleRepeating(0, interval, [this] { Restart(); });
}

void ScaleOverTimeShowcase::Restart() {
    auto* scaler = GetComponent<ScaleOverTime>();
    if (scaler == nullptr) {
        return;
    }
    GetNode().SetLocalScale(Vector3(startScale));
    scaler->StartRoutine(scaler->Scale(scaler->scaleDuration));
}

}  // namespace grix
