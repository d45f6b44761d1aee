/*
 * Points the particle system's emitter at the given renderer once, at start. If either is missing
 * the emitter stays as it was, and changing the field later has no effect.
 */
#include "presentation/effects/behaviours/particles/AssignMeshEmitter.h"

#include "base/Archive.h"
#include "engine/render/effects/ParticleSystem.h"

namespace grix {

void AssignMeshEmitter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, meshRenderer);
}

void AssignMeshEmitter::OnStart() {
    auto* system = GetComponent<engine::ParticleSystem>();
    if (!meshRenderer || system == nullptr) {
        return;
    }
    system->emitter.shape = engine::EmitterShape::Mesh;
    system->emitter.shapeRenderer = meshRenderer.Get();
}

}  // namespace grix
