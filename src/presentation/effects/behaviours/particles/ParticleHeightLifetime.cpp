/*
 * Scans the particles late in each frame, shortens the life of those at or below the height and
 * spawns the effects at their positions. The list of handled ids makes this happen once for each
 * particle.
 */
#include "presentation/effects/behaviours/particles/ParticleHeightLifetime.h"

#include <algorithm>

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/render/effects/ParticleSystem.h"
#include "presentation/effects/EffectHandle.h"
#include "presentation/effects/EffectPool.h"

namespace grix {

void ParticleHeightLifetime::Describe(Archive& archive) {
    GRIX_FIELDS(archive, ps, killHeight, remainingLife, instantiateOnKill, instantiateOnKill2);
}

void ParticleHeightLifetime::OnCreate() {
    if (!ps) {
        ps = GetComponent<engine::ParticleSystem>();
    }
    if (ps) {
        // World space makes a particle's y comparable with the kill height and lets its position
        // serve directly for the spawned nodes.
        ps->space = engine::ParticleSpace::World;
    }
}

void ParticleHeightLifetime::OnLateFrame() {
    if (!ps) {
        return;
    }
    // The loop works on a copy that is written back at the end, so effects spawned meanwhile
    // cannot disturb the iteration.
    std::vector<engine::Particle> particles = ps->particles;
    // Forgets ids whose particles are gone, which keeps the list no longer than the set of living
    // particles.
    std::erase_if(handled, [&particles](std::uint32_t id) {
        return std::ranges::none_of(particles, [id](const engine::Particle& particle) { return particle.id == id; });
    });
    for (engine::Particle& particle : particles) {
        // Only strictly higher particles are skipped: with a kill height of 0, one at exactly 0 is
        // cut.
        if (particle.position.y > killHeight || std::ranges::find(handled, particle.id) != handled.end()) {
            continue;
        }
        handled.push_back(particle.id);
        particle.remainingLifetime = remainingLife;
        Handle(particle.position);
    }
    ps->particles = std::move(particles);
}

void ParticleHeightLifetime::Handle(const Vector3& position) {
    if (instantiateOnKill) {
        if (Node* instance = RenderUtil::InstantiateBlueprint(instantiateOnKill)) {
            instance->SetPosition(position);
            instance->SetRotation(Quaternion());
        }
    }
    if (instantiateOnKill2) {
        if (Node* instance = EffectPool::Get(instantiateOnKill2, false, true)) {
            EffectUtils::Position(instance, position);
        }
    }
}

}  // namespace grix
