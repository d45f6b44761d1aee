/*
 * Animates a line as a column of points that trail behind the node and sway. Enabling hides the
 * line and schedules Init, which restores the colours, lays the points out and starts the fades;
 * from then on each fixed step pulls the points towards their moving targets. The flags
 * waitingForInit and doneInit carry this sequence, and disabling clears both. In the editor only
 * OnFrame acts, to lay the column out on request.
 */
#include "presentation/effects/behaviours/trails/SmokeTrail.h"

#include <cmath>

#include "base/Archive.h"
#include "base/Bind.h"
#include "engine/device/EditorMode.h"
#include "engine/math/Random.h"
#include "engine/render/effects/LineRenderer.h"

namespace grix {
namespace {

// Init multiplies the swirl speed by a random factor in this range, so that columns started
// together don't stay in step.
constexpr float kSwirlVariationMin = 0.9f;
constexpr float kSwirlVariationMax = 1.1f;

/// The gradient with each key's alpha replaced.
engine::Gradient WithAlphas(const engine::Gradient& gradient, const std::vector<float>& alphas) {
    std::vector<engine::GradientKey> keys = gradient.Keys();
    for (size_t i = 0; i < keys.size() && i < alphas.size(); ++i) {
        keys[i].color.a = alphas[i];
    }
    return engine::Gradient(std::move(keys));
}

std::vector<float> AlphasOf(const engine::Gradient& gradient) {
    std::vector<float> alphas;
    for (const engine::GradientKey& key : gradient.Keys()) {
        alphas.push_back(key.color.a);
    }
    return alphas;
}

}  // namespace

void SmokeTrail::Describe(Archive& archive) {
    GRIX_FIELDS(archive, segments, lineLength, widthMultiplier, lineLengthMoveDamping, lineLengthSwirling, depthOffset,
                swirlSpeed, showDelay, fadeInDuration, fadeOutDelay, fadeOutDuration, debugRefresh, refreshPositions,
                lineRenderer);
}

void SmokeTrail::ForceReset() {
    // With both flags down, an Init that is still pending returns without effect, unless the
    // component is enabled again first.
    doneInit = false;
    waitingForInit = false;
}

void SmokeTrail::OnCreate() {
    if (!lineRenderer) {
        lineRenderer = GetComponent<engine::LineRenderer>();
    }
    if (lineRenderer) {
        designedGradient = lineRenderer->colorGradient;
    }
}

void SmokeTrail::OnEnable() {
    if (engine::EditorMode::IsEnabled() || !lineRenderer || doneInit) {
        return;
    }
    // Hidden until Init has laid the points out, so that no old shape shows during the delay.
    lineRenderer->SetEnabled(false);
    waitingForInit = true;
    Schedule(showDelay, Bind(this, &SmokeTrail::Init), "Init");
}

void SmokeTrail::OnDisable() {
    ForceReset();
}

void SmokeTrail::UpdateScale() {
    const Vector3 scale = GetNode().WorldScale();
    // A length of 5 in 15 segments at a y scale of 2 gives about 0.67. With 0 segments the result
    // isn't finite, but then there is no point to use it.
    segmentLength = lineLength / static_cast<float>(segments) * scale.y;
    lineRenderer->width = scale.x * widthMultiplier;
}

void SmokeTrail::LayOutStraight() {
    const Vector3 foot = GetNode().Position();
    // There is one point for each segment, so 15 points have 14 gaps and span about 4.67 of the
    // default length of 5.
    positions.assign(std::max(segments, 0), Vector3());
    for (size_t i = 0; i < positions.size(); ++i) {
        positions[i] = foot + Vector3(0, segmentLength * static_cast<float>(i), 0);
    }
    lineRenderer->positions = positions;
}

void SmokeTrail::Init() {
    if (!waitingForInit || !lineRenderer) {
        return;
    }
    // An earlier use may have faded the colours out; each show starts from the designed ones.
    lineRenderer->colorGradient = designedGradient;
    lineRenderer->SetEnabled(true);
    UpdateScale();
    LayOutStraight();
    swirlSpeed *= engine::Random::Range(kSwirlVariationMin, kSwirlVariationMax);
    // A duration of 0 leaves the fade out, which also keeps the routine from dividing by it.
    if (fadeOutDuration > 0) {
        StartRoutine(FadeOut(), "FadeOut");
    }
    if (fadeInDuration > 0) {
        StartRoutine(FadeIn(), "FadeIn");
    }
    doneInit = true;
}

void SmokeTrail::OnFixedStep() {
    if (engine::EditorMode::IsEnabled() || !lineRenderer || !doneInit) {
        return;
    }
    if (debugRefresh) {
        // Init returns at once unless this flag is set.
        waitingForInit = true;
        Init();
        debugRefresh = false;
    }
    // Read anew in each step, so the column follows a node that is scaled while it smokes.
    UpdateScale();

    const Vector3 foot = GetNode().Position();
    // All points share this phase; the swirling curve only sets how far each one sways.
    const float swirlPhase = std::sin(engine::Time::Now() * swirlSpeed);
    for (size_t j = 0; j < positions.size(); ++j) {
        pointInfluence = static_cast<float>(j) / static_cast<float>(segments);
        targetPos = foot + Vector3(0, segmentLength * static_cast<float>(j), depthOffset.Evaluate(pointInfluence));
        const float swirl = swirlPhase * lineLengthSwirling.Evaluate(pointInfluence);
        sineVector = Vector3(swirl, 0, swirl);
        // With the default damping the foot gets 1 and sticks to the node, while the top one of 15
        // points gets about 0.07 and lags far behind.
        const float follow = Clamp01(1 - lineLengthMoveDamping.Evaluate(pointInfluence));
        positions[j] = Lerp(positions[j], targetPos + sineVector, follow);
    }
    lineRenderer->positions = positions;
}

void SmokeTrail::OnFrame() {
    if (!engine::EditorMode::IsEnabled() || !refreshPositions || !lineRenderer) {
        return;
    }
    UpdateScale();
    LayOutStraight();
    refreshPositions = false;
}

Routine SmokeTrail::FadeIn() {
    const engine::Gradient gradient = lineRenderer->colorGradient;
    const std::vector<float> untouched = AlphasOf(gradient);
    std::vector<float> working = untouched;
    float elapsed = 0;
    while (elapsed <= fadeInDuration) {
        for (size_t i = 0; i < working.size(); ++i) {
            // Scales the untouched alphas and not the last result, so the factors don't compound.
            working[i] = elapsed / fadeInDuration * untouched[i];
        }
        lineRenderer->colorGradient = WithAlphas(gradient, working);
        co_await Wait::NextFrame();
        elapsed += engine::Time::Delta();
    }
}

Routine SmokeTrail::FadeOut() {
    co_await Wait::Seconds(fadeOutDelay);
    // Read after the delay, so the fade starts from whatever colours the line has by then.
    const engine::Gradient gradient = lineRenderer->colorGradient;
    std::vector<float> alphas = AlphasOf(gradient);
    float remaining = fadeOutDuration;
    while (remaining >= 0) {
        // Scaling the alphas already scaled makes the smoke vanish well before the duration is over.
        for (float& alpha : alphas) {
            // With a duration of 1 and frames of 0.25, the factors 1, 0.75, 0.5 and 0.25 leave
            // alphas of 1, 0.75, 0.375 and about 0.09.
            alpha *= remaining / fadeOutDuration;
        }
        lineRenderer->colorGradient = WithAlphas(gradient, alphas);
        co_await Wait::NextFrame();
        remaining -= engine::Time::Delta();
    }
}

}  // namespace grix
