/*
 * Finds the two worlds around the camera's z and writes a mix of their controllers' values into
 * the one live controller. OnStart gathers the controllers and works out the borders; from then on
 * UpdateIfVisible picks the pair and Blend does the mixing. Entry i of globalMaterialController
 * belongs to entry i of globalMaterialControllers, and the blueprints' controllers are only read.
 */
#include "presentation/effects/behaviours/grading/GlobalMaterialWorldTransition.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Rounding.h"
#include "engine/render/components/Camera.h"
#include "presentation/effects/GlobalMaterialControl.h"
#include "presentation/world/WorldMapState.h"

namespace grix {

void GlobalMaterialControllers::Describe(Archive& archive) {
    GRIX_FIELDS(archive, worldName, borderPosition, transitionDistance, globalMaterialControllerBlueprint,
                eliteGlobalMaterialControllerBlueprint, transitionGizmoColor);
}

void GlobalMaterialWorldTransition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, globalMaterialControllers, mainGlobalMaterialController, worldCamera, gizmoColor, drawGizmos,
                debugLog);
}

// UpdateIfVisible compares this with wasElite on each call, which is how a change between the
// normal and the elite map is noticed.
bool GlobalMaterialWorldTransition::IsElite() {
    return WorldMapState::isOnEliteMap;
}

void GlobalMaterialWorldTransition::OnStart() {
    if (mainGlobalMaterialController) {
        mainGlobalMaterialController->GetNode().SetActive(true);
    }
    if (globalMaterialControllers.empty()) {
        return;
    }
    Gather();
    // Border i is where the blend from world i into world i + 1 ends: a borderPosition of 200 with
    // a distance of 100 gives 300. The last world has no world above it and so no border.
    worldBorders.assign(globalMaterialControllers.size() - 1, 0);
    for (size_t i = 0; i < worldBorders.size(); ++i) {
        worldBorders[i] = globalMaterialControllers[i].borderPosition + globalMaterialControllers[i].transitionDistance;
    }
    UpdateIfVisible();
}

void GlobalMaterialWorldTransition::Gather() {
    const bool elite = IsElite();
    globalMaterialController.clear();
    for (const GlobalMaterialControllers& world : globalMaterialControllers) {
        // An elite map without an elite blueprint falls back to the normal one.
        const Node* blueprint = elite && world.eliteGlobalMaterialControllerBlueprint
                                    ? world.eliteGlobalMaterialControllerBlueprint.Get()
                                    : world.globalMaterialControllerBlueprint.Get();
        // A world without a blueprint or controller still takes a slot, as a null, so that the
        // indices stay in step. Blend leaves the live values alone when it meets one.
        globalMaterialController.push_back(blueprint != nullptr ? blueprint->GetComponent<GlobalMaterialControl>()
                                                                : nullptr);
    }
    wasElite = elite;
}

void GlobalMaterialWorldTransition::UpdateIfVisible() {
    // Without a camera the last known z stays in use.
    if (worldCamera) {
        camPos = worldCamera->GetNode().Position().z;
    }
    if (!globalMaterialControllers.empty() && !worldBorders.empty()) {
        const int borders = static_cast<int>(std::min<size_t>(worldBorders.size(), kMaxBorders));
        // Starts at the world above the last border and is replaced by the first border that lies
        // above the camera. With borders at 300 and 600, z 450 gives bottom 1 and top 2, and z 700
        // gives bottom 2. A camera exactly on a border already counts as past it.
        bottomWorld = borders;
        for (int i = 0; i < borders; ++i) {
            if (worldBorders[i] > camPos) {
                bottomWorld = i;
                break;
            }
        }
        // In the last world the clamp makes both indices equal, so the mix yields that world's own
        // values at any amount.
        topWorld = std::clamp(bottomWorld + 1, 0, static_cast<int>(globalMaterialControllers.size()) - 1);
        const GlobalMaterialControllers& bottom = globalMaterialControllers[bottomWorld];
        Blend(bottom.borderPosition, bottom.transitionDistance);
    }
    // The new controllers take effect with the next call.
    if (IsElite() != wasElite) {
        Gather();
    }
}

void GlobalMaterialWorldTransition::Blend(float trigger, float distance) {
    // The share is 0 below the trigger and 1 beyond trigger plus distance. At z 230 with trigger
    // 200 and distance 80 it is 0.375, or 37.5 hundredths, which rounds to the even 38 and gives
    // 0.38.
    const float raw = Clamp01((camPos - trigger) / distance);
    amount = static_cast<float>(RoundHalfEven(static_cast<double>(raw) * kHundredths) / kHundredths);
    // Set before the checks below, so Amount() is current even when nothing can be written.
    inTransition = amount > 0 && amount < 1;
    // The source list is public and may have grown since the last Gather, so both indices are
    // checked against the gathered list.
    if (!mainGlobalMaterialController || bottomWorld >= static_cast<int>(globalMaterialController.size()) ||
        topWorld >= static_cast<int>(globalMaterialController.size())) {
        return;
    }
    const GlobalMaterialControl* low = globalMaterialController[bottomWorld];
    const GlobalMaterialControl* high = globalMaterialController[topWorld];
    if (low == nullptr || high == nullptr) {
        return;
    }
    GlobalMaterialControl& live = *mainGlobalMaterialController;
    const float a = amount;

    live.globalRimColor = LerpUnclamped(low->globalRimColor, high->globalRimColor, a);
    live.globalRimPower = LerpUnclamped(low->globalRimPower, high->globalRimPower, a);
    // This call and the two like it below take no arguments, so each has to come after the fields
    // of its group are written.
    live.SetRimColors();

    live.globalHighlightColor = LerpUnclamped(low->globalHighlightColor, high->globalHighlightColor, a);
    live.globalShadowColor = LerpUnclamped(low->globalShadowColor, high->globalShadowColor, a);
    live.globalTintColor = LerpUnclamped(low->globalTintColor, high->globalTintColor, a);
    live.globalSaturation = LerpUnclamped(low->globalSaturation, high->globalSaturation, a);
    live.globalLightMapIntensity = LerpUnclamped(low->globalLightMapIntensity, high->globalLightMapIntensity, a);
    live.globalLightMapContrast = LerpUnclamped(low->globalLightMapContrast, high->globalLightMapContrast, a);
    live.SetTintColors();

    // The amount is already held between 0 and 1, which is why the unclamped mix cannot overshoot
    // either world.
    live.fogColor = LerpUnclamped(low->fogColor, high->fogColor, a);
    live.fogStart = LerpUnclamped(low->fogStart, high->fogStart, a);
    live.fogEnd = LerpUnclamped(low->fogEnd, high->fogEnd, a);
    live.verticalFogStart = LerpUnclamped(low->verticalFogStart, high->verticalFogStart, a);
    live.verticalFogEnd = LerpUnclamped(low->verticalFogEnd, high->verticalFogEnd, a);
    // Set outright and not mixed from the two worlds.
    live.targetFog = 1;
    live.SetFogColors();
}

}  // namespace grix
