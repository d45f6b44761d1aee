/*
 * Multiplies a particle system's authored start size and speed by its node's world x scale times
 * `scale`. OnStart captures the authored values before the first Apply, and OnFrame applies again
 * only when the factor has changed.
 */
#include "ui/widgets/ParticleSystemScaler.h"

#include "base/Archive.h"
#include "engine/render/effects/ParticleSystem.h"

namespace grix {

void ParticleSystemScaler::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scale);
}

void ParticleSystemScaler::OnStart() {
    if (const auto* particles = GetComponent<engine::ParticleSystem>()) {
        originalStartSize = particles->startSize;
        originalStartSpeed = particles->startSpeed;
    }
    Apply(GetNode().WorldScale().x * scale);
}

void ParticleSystemScaler::OnFrame() {
    const float factor = GetNode().WorldScale().x * scale;
    if (factor != previousScale) {
        Apply(factor);
    }
}

void ParticleSystemScaler::Apply(float factor) {
    previousScale = factor;
    // Works from the captured originals, not the current values, so changes don't compound:
    // factors 2 and then 3 end at three times the original, not six.
    if (auto* particles = GetComponent<engine::ParticleSystem>()) {
        particles->startSize = originalStartSize * factor;
        particles->startSpeed = originalStartSpeed * factor;
    }
}

}  // namespace grix
