/*
 * Drives the look of a back line from one goal value, targetFade, where 1 means intact. OnStart
 * finds the material and the fog control and stores the original height, which the later steps
 * depend on. OnFrame then moves fade towards the goal and passes the results to the material, the
 * global shader values, the fog and the shatter animator. OnFinalDeath can swap the standing wall
 * for a ruin, which OnDestroy removes.
 */
#include "presentation/battle/baseline/BaselineController.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/materials/ShaderGlobals.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/GlobalMaterialControl.h"

namespace grix {

// Running state such as fade, originalScale and previousTargetFade is not listed here, while
// targetFade is, so its starting value can come from the archive.
void BaselineController::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minFactor, maxFactor, dieFactor, fadeSpeed, targetFade, pulseAmount, pulseSpeed, pulseRandom,
                aliveWall, deadWall, haveDeadWall, hitEffectBlueprint, hitEffectDeadBlueprint, hitEffectDistance,
                spawnDelay, fadeBaseline, shatterBaseline, shatterBaselineAnimator, intactShatterBaseline,
                fracturedShatterBaseline, shaderName, scaleGeometry, geometryScaleStart, geometryScaleEnd,
                baselineEffects, baselineAnimator, terrainFadeStart, terrainFadeEnd, fadeUpDuration);
}

void BaselineController::OnStart() {
    for (GlobalMaterialControl* control : engine::Scene::FindComponents<GlobalMaterialControl>()) {
        if (control->GetNode().Tag() == "GlobalMaterialController") {
            globalMaterialController = control;
            break;
        }
    }
    if (fadeBaseline) {
        // Takes the first renderer on this node whose shader has the configured name. If none
        // matches, fadeMaterial stays empty and OnFrame skips the easing and the pulse, though the
        // fog still follows targetFade.
        for (engine::Renderer* renderer : GetNode().GetComponents<engine::Renderer>()) {
            const std::shared_ptr<engine::Material>& material = renderer->OwnMaterial();
            if (material && material->GetShader() != nullptr && material->GetShader()->Name() == shaderName) {
                fadeMaterial = material;
                break;
            }
        }
        StartRoutine(FadeUp());
    } else if (globalMaterialController) {
        globalMaterialController->UpdateFog(0);
    }
    SwitchShatterRenderers();
    engine::ShaderGlobals::Values().SetFloat("_SnowOffset", engine::Random::Value());
    if (scaleGeometry) {
        // Stored once because ApplyFade overwrites this height; scaling from the current value
        // would shrink or grow the geometry further with each step.
        originalScale = GetNode().LocalScale().y;
    }
}

Routine BaselineController::FadeUp() {
    co_await Wait::Seconds(fadeUpDuration);
}

// Both ranges run from their End value at fade 0 to their Start value at fade 1. With
// geometryScaleStart 1, geometryScaleEnd 0.2 and fade 0.5 the factor is 0.6, so an original height
// of 2 becomes 1.2.
void BaselineController::ApplyFade() {
    const float clamped = std::clamp(fade, 0.0f, 1.0f);
    engine::ShaderGlobals::Values().SetFloat("_SnowReach",
                                             terrainFadeEnd + (terrainFadeStart - terrainFadeEnd) * clamped);
    if (scaleGeometry) {
        Vector3 scale = GetNode().LocalScale();
        scale.y = (geometryScaleEnd + (geometryScaleStart - geometryScaleEnd) * clamped) * originalScale;
        GetNode().SetLocalScale(scale);
    }
}

void BaselineController::OnFrame() {
    if (fadeMaterial && fadeBaseline) {
        // The replacement is written back to targetFade, so the fog and the shatter animator below
        // use dieFactor in the same frame as well.
        if (targetFade <= 0) {
            targetFade = dieFactor;
        }
        // The min and max stop fade exactly on the goal. From 1 to 0.7 with steps of 0.2 it goes
        // to 0.8, then 0.7, and ApplyFade is no longer called.
        const float step = engine::Time::Delta() * fadeSpeed;
        if (fade < targetFade) {
            fade = std::min(fade + step, targetFade);
            ApplyFade();
        } else if (fade > targetFade) {
            fade = std::max(fade - step, targetFade);
            ApplyFade();
        }
        // The pulse is added after fade is mapped to the factor range, so the result may pass
        // minFactor or maxFactor slightly. The sine runs on unscaled time, apart from the game's
        // time scale.
        const float pulse = pulseAmount * std::sin(engine::Time::UnscaledNow() * pulseSpeed) +
                            engine::Random::Range(-1.0f, 1.0f) * pulseRandom;
        fadeMaterial->SetFloat("_FadeFactor", minFactor + (maxFactor - minFactor) * fade + pulse);
    }
    if (globalMaterialController && fadeBaseline) {
        // Fog takes the goal itself, not the eased fade, so it doesn't wait for the material to
        // catch up.
        globalMaterialController->UpdateFog(std::clamp(targetFade, 0.0f, 1.0f));
    }
    if (targetFade != previousTargetFade && shatterBaseline && shatterBaselineAnimator && targetFade < 1 &&
        !intactShatterBaseline.empty()) {
        // The first intact renderer stands for the whole set. Once it is disabled, further damage
        // only updates the animator's value.
        if (intactShatterBaseline.front() && intactShatterBaseline.front()->IsEnabled()) {
            SwitchShatterRenderers();
        }
        shatterBaselineAnimator->SetFloat(baselineHPPercentHash, targetFade);
        previousTargetFade = targetFade;
    }
}

void BaselineController::SwitchShatterRenderers() {
    if (!shatterBaseline || intactShatterBaseline.empty()) {
        return;
    }
    // The lists are paired by index, and entries beyond the shorter one are left as they are.
    // Within a pair exactly one side is enabled, the intact one only when targetFade is exactly 1.
    const size_t count = std::min(intactShatterBaseline.size(), fracturedShatterBaseline.size());
    for (size_t i = 0; i < count; ++i) {
        if (intactShatterBaseline[i]) {
            intactShatterBaseline[i]->SetEnabled(targetFade == 1);
        }
        if (fracturedShatterBaseline[i]) {
            fracturedShatterBaseline[i]->SetEnabled(targetFade != 1);
        }
    }
}

void BaselineController::OnFinalDeath() {
    if (!haveDeadWall) {
        return;
    }
    if (aliveWall) {
        aliveWall->Destroy();
    }
    if (deadWall) {
        // The ruin is a node of its own, placed where this one stands, so its reference is kept
        // for OnDestroy to remove it.
        Node& dead = engine::Instantiate(*deadWall);
        dead.SetPosition(GetNode().Position());
        dead.SetRotation(GetNode().Rotation());
        deadWallInstance = &dead;
    }
}

void BaselineController::OnDestroy() {
    // The faded material is this back line's own copy.
    fadeMaterial.reset();
    // Else a battle started again in the same scene would show the last one's ruin behind its own back line.
    if (deadWallInstance) {
        deadWallInstance->Destroy();
    }
}

}  // namespace grix
