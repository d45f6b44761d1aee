/*
 * Sets itself up on the first frame after each enabling, then bakes the character's current pose
 * into one mesh whenever the scheduler says so. The particle system shares that mesh, so each bake
 * overwrites the earlier snapshot.
 */
#include "presentation/effects/behaviours/particles/GrabSkinnedMeshFrame.h"

#include "base/Archive.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "presentation/effects/behaviours/particles/SetCustomParticleSpace.h"

namespace grix {

void GrabSkinnedMeshFrame::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tag, time, repeatRate, skinnedMeshRenderer);
}

void GrabSkinnedMeshFrame::OnFrame() {
    if (!active) {
        // Set before the setup and even if that finds no renderer, so a failed search is not
        // repeated until the component has been disabled.
        active = true;
        Init();
        return;
    }
    if (!skinnedMeshRenderer) {
        return;
    }
    const bool due = repeatBakeMeshScheduler.has_value() && repeatBakeMeshScheduler->IsScheduled(engine::Time::Delta());
    // A due tick too soon after the last snapshot is used up without one.
    if (due && framesSinceRebake > kFramesBetweenSnapshots) {
        Snapshot();
    }
    ++framesSinceRebake;
}

void GrabSkinnedMeshFrame::OnDisable() {
    active = false;
    skinnedMeshRenderer = nullptr;
}

void GrabSkinnedMeshFrame::Init() {
    psr = GetComponent<engine::ParticleSystem>();
    if (psr) {
        psr->look = engine::ParticleLook::Mesh;
    }
    // Without a tagged ancestor, a renderer already set in the field is kept.
    if (Node* rig = SetCustomParticleSpace::FindParentWithTag(GetNode(), tag)) {
        skinnedMeshRenderer = rig->GetComponent<engine::SkinnedMeshRenderer>();
    }
    if (!skinnedMeshRenderer) {
        return;
    }
    // Made once and reused across enablings.
    if (bakedMesh == nullptr) {
        bakedMesh = std::make_shared<engine::Mesh>(skinnedMeshRenderer->Name() + "_BakedMesh");
    }
    Snapshot();
    repeatBakeMeshScheduler.emplace(repeatRate);
}

void GrabSkinnedMeshFrame::Snapshot() {
    skinnedMeshRenderer->BakeMesh(*bakedMesh);
    if (psr) {
        psr->mesh = bakedMesh;
    }
    framesSinceRebake = 0;
}

}  // namespace grix
