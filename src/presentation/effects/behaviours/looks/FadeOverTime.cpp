/*
 * Drives the fades from one running alpha, `alphaValue`, capped for each renderer at the alpha
 * captured for it in `Init`. `Run` prepares, waits and starts the fade-in, then `GoFadeOut` waits
 * and may replace it with the fade-out; both use `FadeSequence`, which tells them apart by the
 * sign of its time. Stopping all routines before a fade keeps two of them from moving `alphaValue`
 * at once.
 */
#include "presentation/effects/behaviours/looks/FadeOverTime.h"

#include <algorithm>

#include "base/Archive.h"
#include "engine/render/components/Renderer.h"

namespace grix {

void FadeOverTime::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fadeInDelay, fadeTime, fadeOutDelay, fadeOutTime, fadeInOnStart, fadeOutOnStart,
                shaderProperty);
}

void FadeOverTime::OnStart() {
    StartRoutine(Run());
}

void FadeOverTime::Init() {
    rendererObjects.clear();
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>(true)) {
        rendererObjects.emplace_back(renderer);
    }
    if (!colors.has_value()) {
        colors.emplace();
        for (engine::Renderer* renderer : rendererObjects) {
            colors->push_back(renderer->OwnMaterial()->GetColor(shaderProperty));
        }
    }
    if (fadeInOnStart) {
        SetRenderersEnabled(false);
    }
    // Starts from the most opaque renderer's alpha, so a fade-out with no fade-in before it has a
    // visible effect at once.
    alphaValue = 0;
    for (engine::Renderer* renderer : rendererObjects) {
        alphaValue = std::max(alphaValue, renderer->OwnMaterial()->GetColor(shaderProperty).a);
    }
}

Routine FadeOverTime::Run() {
    Init();
    co_await Wait::Seconds(fadeInDelay);
    if (fadeInOnStart) {
        logInitialFadeSequence = true;
        StopAllRoutines();
        StartRoutine(FadeSequence(fadeTime));
    }
    StartRoutine(GoFadeOut());
}

Routine FadeOverTime::GoFadeOut() {
    co_await Wait::Seconds(fadeOutDelay);
    if (fadeOutOnStart) {
        // Cuts off a fade-in that is still running; the fade-out goes on from the alpha it had
        // reached.
        StopAllRoutines();
        StartRoutine(FadeSequence(-fadeOutTime));
    }
}

Routine FadeOverTime::FadeSequence(float time) {
    const bool fadingOut = time < 0;
    const float speed = 1 / time;
    if (logInitialFadeSequence && fadeInOnStart) {
        SetRenderersEnabled(true);
        alphaValue = 0;
        logInitialFadeSequence = false;
    }
    while ((fadingOut && alphaValue >= 0) || (!fadingOut && alphaValue <= 1)) {
        alphaValue += engine::Time::Delta() * speed;
        ApplyAlpha();
        co_await Wait::NextFrame();
    }
    if (fadingOut) {
        SetRenderersEnabled(false);
    }
}

void FadeOverTime::ApplyAlpha() {
    for (size_t i = 0; i < rendererObjects.size() && i < colors->size(); ++i) {
        if (engine::Renderer* renderer = rendererObjects[i]) {
            // A renderer captured at 0.4 stops brightening once `alphaValue` passes 0.4; in a
            // fade-out from 1 over 0.5 s it holds for 0.3 s before it dims. The clamp catches a
            // last step that lands below 0.
            const Color captured = (*colors)[i];
            renderer->OwnMaterial()->SetColor(shaderProperty,
                                              captured.WithAlpha(Clamp01(std::min(captured.a, alphaValue))));
        }
    }
}

void FadeOverTime::SetRenderersEnabled(bool enabled) {
    for (engine::Renderer* renderer : rendererObjects) {
        if (renderer != nullptr) {
            renderer->SetEnabled(enabled);
        }
    }
}

}  // namespace grix
