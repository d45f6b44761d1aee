/*
 * Tries once a frame to find the tagged ancestor's skinned mesh and bind the emitter to it. Once
 * bound, later frames check that the binding still holds and start the search over when it does
 * not. Disabling clears the attempt count, so the next enabling searches afresh.
 */
#include "presentation/effects/behaviours/particles/PSSkinnedMeshEmitter.h"

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "presentation/effects/behaviours/particles/SetCustomParticleSpace.h"

namespace grix {

void PSSkinnedMeshEmitter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tag, playWhenEmitterExist, stopOnDisabled);
}

void PSSkinnedMeshEmitter::OnFrame() {
    if (tryNo >= kMaxAttempts) {
        return;
    }
    if (active) {
        if (!EmitterHolds()) {
            // This clears the active flag, so control falls through to a new attempt in the same
            // frame, counted as the first.
            Reset();
        }
        if (active) {
            return;
        }
    }
    Attempt();
}

void PSSkinnedMeshEmitter::OnDisable() {
    Reset();
}

bool PSSkinnedMeshEmitter::EmitterHolds() const {
    // Comparing the emitter's renderer also notices when other code has pointed the emitter
    // elsewhere.
    return smr && smr->mesh != nullptr && ps && ps->emitter.shapeRenderer.Get() == smr.Get();
}

void PSSkinnedMeshEmitter::Attempt() {
    ++tryNo;
    const Node* rig = SetCustomParticleSpace::FindParentWithTag(GetNode(), tag);
    // A missing ancestor uses up an attempt but logs nothing.
    if (rig == nullptr) {
        return;
    }
    if (!ps) {
        ps = GetComponent<engine::ParticleSystem>();
    }
    smr = rig->GetComponent<engine::SkinnedMeshRenderer>();
    if (smr && smr->mesh != nullptr && ps) {
        ps->emitter.shape = engine::EmitterShape::Mesh;
        ps->emitter.shapeRenderer = smr.Get();
        if (!ps->IsPlaying() && playWhenEmitterExist) {
            ps->Play();
        }
        active = true;
    } else if (tryNo > kSilentAttempts) {
        // Reached on attempts 11 to 15, so one search logs five warnings at most.
        GrixLogger::LogWarning("Failed to find skinnedMeshRenderer for particle effect, try no {}", tryNo);
    }
}

void PSSkinnedMeshEmitter::Reset() {
    tryNo = 0;
    active = false;
    smr = nullptr;
    if (ps && ps->IsPlaying()) {
        ps->Stop();
    }
}

}  // namespace grix
