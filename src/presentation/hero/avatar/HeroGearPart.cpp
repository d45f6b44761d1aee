/*
 * Holds the run-time side of one gear part: which level of detail shows, which renderer receives
 * materials and textures, and what is destroyed after a merge. Init must run first, since it finds
 * the skinned meshes that the other methods work on; until then there is no mesh and SetLowLod
 * does nothing. The chosen level is shared state: the material, texture and visibility setters
 * reach only the mesh of the level in use at the time of the call.
 */
#include "presentation/hero/avatar/HeroGearPart.h"

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"

namespace grix {

void RegionSetInfo::RegionSet::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, indices);
}

void RegionSetInfo::Describe(Archive& archive) {
    GRIX_FIELDS(archive, regionSets);
}

void DeleteRegionSets::Describe(Archive& archive) {
    GRIX_FIELDS(archive, regionSetNamesToDelete);
}

void HeroGearPart::Describe(Archive& archive) {
    GRIX_FIELDS(archive, partType, linkTransformOverride, regionSetNamesToDelete, lod0, lod1,
                parentConstraintsToReparent, allRenderers, partMaterial, partHairMaterial, noHeadRecolor,
                runtimeSoundsReference);
}

void HeroGearPart::Init() {
    if (isInit) {
        return;
    }
    isInit = true;
    if (lod0 != nullptr) {
        lod0SkinnedMeshRenderer = lod0->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    }
    if (lod1 != nullptr) {
        lod1SkinnedMeshRenderer = lod1->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
        // Only a second level makes switching possible; a part with lod0 alone keeps hasLod false.
        hasLod = true;
    }
    activeLodGo = lod0.Get();
}

engine::SkinnedMeshRenderer* HeroGearPart::SkinnedMeshRenderer() const {
    // Null when the level in use has no skinned mesh, as on a rigid weapon, so callers check the
    // result.
    return useLowLod ? lod1SkinnedMeshRenderer.Get() : lod0SkinnedMeshRenderer.Get();
}

void HeroGearPart::SetLodActive(Node* node, bool active) {
    if (node != nullptr && node->IsActive() != active) {
        node->SetActive(active);
    }
}

void HeroGearPart::SetLowLod(bool useLow) {
    if (!hasLod) {
        // The request is dropped, not remembered: UsesLowLod stays false for a part without a low
        // level.
        return;
    }
    useLowLod = useLow;
    // Both levels go off before the chosen one goes on, so exactly one is left active whatever
    // state the template was in.
    SetLodActive(lod0.Get(), false);
    SetLodActive(lod1.Get(), false);
    activeLodGo = useLowLod ? lod1.Get() : lod0.Get();
    SetLodActive(activeLodGo.Get(), true);
}

void HeroGearPart::SetSkinnedRendererActive(bool active) {
    if (engine::SkinnedMeshRenderer* mesh = SkinnedMeshRenderer()) {
        mesh->GetNode().SetActive(active);
    }
}

// The material is kept even when there is no mesh to put it on, so GetMainTexture and GetTexture
// can still read it.
void HeroGearPart::SetPartMaterial(std::shared_ptr<engine::Material> material) {
    partMaterial = std::move(material);
    if (engine::SkinnedMeshRenderer* mesh = SkinnedMeshRenderer()) {
        mesh->SetMaterial(partMaterial);
    }
}

void HeroGearPart::SetMainTexture(const std::shared_ptr<engine::Texture>& texture) {
    engine::SkinnedMeshRenderer* mesh = SkinnedMeshRenderer();
    if (mesh == nullptr) {
        return;
    }
    // Slot 0 is visited even when the material list is empty; with three materials, slots 0 to 2
    // are.
    for (int slot = 0; slot < std::max<int>(1, static_cast<int>(mesh->materials.size())); ++slot) {
        mesh->OwnMaterial(slot)->SetTexture("_MainTex", texture);
    }
}

std::shared_ptr<engine::Texture> HeroGearPart::GetMainTexture() const {
    // The hair material wins over the part material when a part has both.
    if (partHairMaterial != nullptr) {
        return partHairMaterial->MainTexture();
    }
    if (partMaterial != nullptr) {
        return partMaterial->MainTexture();
    }
    GrixLogger::LogError("{} partMaterial is null", GetNode().Name());
    return nullptr;
}

std::shared_ptr<engine::Texture> HeroGearPart::GetHairTexture(std::string_view property) const {
    return partHairMaterial != nullptr && partHairMaterial->HasProperty(property)
               ? partHairMaterial->GetTexture(property)
               : nullptr;
}

std::shared_ptr<engine::Texture> HeroGearPart::GetTexture(std::string_view property) const {
    return partMaterial != nullptr && partMaterial->HasProperty(property) ? partMaterial->GetTexture(property)
                                                                          : nullptr;
}

Node& HeroGearPart::GetLinkTransform() const {
    return linkTransformOverride != nullptr ? *linkTransformOverride : GetNode();
}

void HeroGearPart::DestroyMergedObjects() {
    for (const Ref<engine::SkinnedMeshRenderer>* level : {&lod0SkinnedMeshRenderer, &lod1SkinnedMeshRenderer}) {
        if (*level != nullptr) {
            // The mesh node's parent is destroyed, not just the mesh node, so whatever else hangs
            // under that holder goes too. A mesh node without a parent is left alone.
            if (Node* holder = (*level)->GetNode().Parent()) {
                holder->Destroy();
            }
        }
    }
}

}  // namespace grix
