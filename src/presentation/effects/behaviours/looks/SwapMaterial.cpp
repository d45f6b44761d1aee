/*
 * Looks up the skinned renderer once at start, then sets the material anew on each fixed step
 * while the flag is on. Clearing the flag stops this but does not restore the earlier material.
 */
#include "presentation/effects/behaviours/looks/SwapMaterial.h"

#include "base/Archive.h"
#include "engine/render/components/MeshRenderer.h"

namespace grix {

void SwapMaterial::Describe(Archive& archive) {
    GRIX_FIELDS(archive, newMaterial, swapMaterial);
}

void SwapMaterial::OnStart() {
    skinnedRenderer = GetComponent<engine::SkinnedMeshRenderer>();
}

void SwapMaterial::OnFixedStep() {
    if (swapMaterial && skinnedRenderer) {
        skinnedRenderer->SetMaterial(newMaterial);
    }
}

}  // namespace grix
