/*
 * Carries one set of look values both ways between its own fields and a material controller: in
 * once at start, and out in each fixed step while isEnabled is set. The search and the copy happen
 * only if gmc is unset at start; with a gmc assigned beforehand, this component's own values are
 * the ones that count.
 */
#include "presentation/effects/behaviours/grading/GradingController.h"

#include "base/Archive.h"
#include "engine/scene/Scene.h"
#include "presentation/effects/GlobalMaterialControl.h"

namespace grix {

void GradingController::Describe(Archive& archive) {
    GRIX_FIELDS(archive, isEnabled, highlight, shadow, saturation, tint, brightness, contrast, rimColor, rimPower,
                rimDirection, fogColor, fogStartColor, windStrength, portalLight, portalSnow, gmc);
}

void GradingController::OnStart() {
    if (gmc) {
        return;
    }
    // The first root with a controller in its tree wins. If there is none, gmc stays unset and the
    // fixed step does nothing.
    for (Node* root : GetNode().GetScene().Roots()) {
        if (auto* controller = root->GetComponentInChildren<GlobalMaterialControl>(true)) {
            gmc = controller;
            CopyFrom(*controller);
            return;
        }
    }
}

// Has to cover the same fields as OnFixedStep. A field written there but not read here would push
// this component's default, such as a contrast of 0, into the controller once isEnabled is set.
void GradingController::CopyFrom(const GlobalMaterialControl& controller) {
    highlight = controller.globalHighlightColor;
    shadow = controller.globalShadowColor;
    saturation = controller.globalSaturation;
    tint = controller.globalTintColor;
    brightness = controller.globalLightMapIntensity;
    contrast = controller.globalLightMapContrast;
    rimColor = controller.globalRimColor;
    rimPower = controller.globalRimPower;
    rimDirection = controller.globalRimDirection;
    fogColor = controller.fogColor;
    fogStartColor = controller.fogStartColor;
    windStrength = controller.windStrength;
    portalLight = controller.portalLight;
    portalSnow = controller.portalSnow;
}

void GradingController::OnFixedStep() {
    if (!gmc || !isEnabled) {
        return;
    }
    // Rewritten in each step, so a change made to these fields elsewhere does not last while this
    // is switched on.
    GlobalMaterialControl& controller = *gmc;
    controller.globalHighlightColor = highlight;
    controller.globalShadowColor = shadow;
    controller.globalSaturation = saturation;
    controller.globalTintColor = tint;
    controller.globalLightMapIntensity = brightness;
    controller.globalLightMapContrast = contrast;
    controller.globalRimColor = rimColor;
    controller.globalRimPower = rimPower;
    controller.globalRimDirection = rimDirection;
    controller.fogColor = fogColor;
    controller.fogStartColor = fogStartColor;
    controller.windStrength = windStrength;
    controller.portalLight = portalLight;
    controller.portalSnow = portalSnow;
}

}  // namespace grix
