/*
 * Binds a particle system's emitter to the skinned mesh on the nearest tagged ancestor, once, at
 * start. Nothing is retried, so a mesh or an ancestor that appears later is not picked up.
 */
#include "presentation/effects/behaviours/particles/SetParticleRendererEmitter.h"

#include "base/Archive.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/EngineLog.h"
#include "presentation/effects/behaviours/particles/SetCustomParticleSpace.h"

namespace grix {

Node* SetParticleRendererEmitter::FindParentWithName(const Node& node, std::string_view tag) {
    // Matches tags, not node names, and begins at the parent, so the node's own tag does not
    // count.
    return SetCustomParticleSpace::FindParentWithTag(node, tag);
}

void SetParticleRendererEmitter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tag, particleSystem);
}

void SetParticleRendererEmitter::OnStart() {
    t = FindParentWithName(GetNode(), tag);
    if (!t) {
        engine::EngineLog::Info("SetParticleRendererEmitter found no parent with " + tag);
        return;
    }
    auto* skinnedMesh = t->GetComponent<engine::SkinnedMeshRenderer>();
    // Shape and renderer change together and only when both objects exist, so the emitter is not
    // left half set.
    if (particleSystem && skinnedMesh != nullptr) {
        particleSystem->emitter.shape = engine::EmitterShape::Mesh;
        particleSystem->emitter.shapeRenderer = skinnedMesh;
    } else if (!particleSystem && skinnedMesh == nullptr) {
        engine::EngineLog::Info("SetParticleRendererEmitter found no skinnedMesh");
    }
}

}  // namespace grix
