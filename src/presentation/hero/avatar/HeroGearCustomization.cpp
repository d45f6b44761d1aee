/*
 * Builds a hero avatar from separately loaded parts, merging their skinned meshes onto one
 * skeleton. Control runs from Create through Init to UpdateVisuals, which either repaints the
 * standing avatar in TryRecolour or has the manager load parts; these arrive in Build, go through
 * MergeParts and are revealed by ShowWhenBuilt. Loads can overlap, so each request takes a number
 * from latestRequest, and a result with an older number is dropped. The lists parts and builtParts
 * match by index. Baked textures are registered in bakeRenderTextures, which the next build and
 * OnDestroy release.
 */
#include "presentation/hero/avatar/HeroGearCustomization.h"

#include <algorithm>

#include <time.h>

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/images/RenderTexture.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "presentation/effects/behaviours/transforms/SimpleParentConstraint.h"
#include "presentation/hero/avatar/HeroGearAssets.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "presentation/hero/avatar/HeroGearPart.h"

namespace grix {

namespace {

// Used for the bakes of single parts and skins; the atlas bake is not given this size.
constexpr int kBakeResolution = 256;

/// Shows the built avatar a moment later, once the merge has settled, and tells its owner. Runs on the manager, which
/// outlives the avatar, so the avatar may be gone by then.
Routine ShowWhenBuilt(Ref<HeroGearCustomization> avatar, bool hasDlcParts, std::uint64_t request) {
    co_await Wait::Seconds(0.00001f);
    // The number is checked again after the wait: if another request was made meanwhile, this
    // build stays silent and the newer one does the showing.
    if (avatar == nullptr || avatar->LatestRequest() != request) {
        co_return;
    }
    // Both containers are switched on before the callback, so the owner finds the avatar already
    // active when it is told.
    avatar->partsInstantiationContainer->SetActive(true);
    avatar->MergedMeshContainer().SetActive(true);
    avatar->onBuildCallback(hasDlcParts);
}

// Processor time of the calling thread in milliseconds, so time spent waiting is not counted. For
// example, 2 s and 500,000 ns give 2000.5.
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A part whose node has already gone leaves a null reference here and is passed over.
void DestroyParts(const std::vector<Ref<HeroGearPart>>& parts) {
    for (const Ref<HeroGearPart>& part : parts) {
        if (part != nullptr) {
            part->GetNode().Destroy();
        }
    }
}

}  // namespace

void HeroGearCustomization::Describe(Archive& archive) {
    GRIX_FIELDS(archive, atlassedMaterial, partsAtlasConfig, useStencil, useLowLod, hideWeapon, doAtlasTextures,
                mergedMeshAnimator, partsInstantiationContainer, orderInLayer, sortingLayerID);
}

// The fields are set before Init and UpdateVisuals run, because UpdateVisuals reads the manager,
// both look flags and the bundle group from them.
void HeroGearCustomization::Create(HeroGearManager& manager, const EquipmentMap& equipment, bool useDefault,
                                   std::string group, bool atlasTextures, bool lowLod, bool registerForUpdates,
                                   bool overrideLod, bool overrideAtlasTextures, bool onlyEquipment) {
    heroGearManager = &manager;
    onlySpecificEquipment = onlyEquipment;
    useDefaultIfEmpty = useDefault;
    assetBundleGroup = std::move(group);
    // The caller's value counts only together with its override flag. With lowLod true but
    // overrideLod false, the avatar keeps the useLowLod it was described with.
    Init(manager, overrideAtlasTextures ? atlasTextures : doAtlasTextures, registerForUpdates,
         overrideLod ? lowLod : useLowLod);
    UpdateVisuals(equipment);
}

void HeroGearCustomization::CreateAndKeepUpdated(HeroGearManager& manager, const EquipmentMap& equipment,
                                                 bool useDefault, std::string group, bool atlasTextures, bool lowLod,
                                                 bool overrideLod, bool overrideAtlasTextures) {
    // The two fixed arguments make the difference from Create: true registers the avatar with the
    // manager for updates, and the last false leaves it open to the whole look, not only the given
    // equipment.
    Create(manager, equipment, useDefault, std::move(group), atlasTextures, lowLod, true, overrideLod,
           overrideAtlasTextures, false);
}

void HeroGearCustomization::Init(HeroGearManager& manager, bool atlasTextures, bool registerForProgressionUpdates,
                                 bool lowLodLevel) {
    heroGearManager = &manager;
    doAtlasTextures = atlasTextures;
    useLowLod = lowLodLevel;
    if (registerForProgressionUpdates) {
        manager.RegisterCustomization(*this);
        registered = true;
    }
    // Both containers stay inactive until ShowWhenBuilt switches them on, so the first build is
    // not seen half done.
    partsInstantiationContainer->SetActive(false);
    // Without an animator the merged mesh gets a node of its own, so that a rebuild clears only what it made.
    mergedMeshContainer = mergedMeshAnimator != nullptr ? &mergedMeshAnimator->GetNode()
                                                        : &Node::Create("MergedMeshContainer", &GetNode());
    mergedMeshContainer->SetActive(false);
    // Removes whatever the template holds under the parts container, before the first load puts
    // parts there.
    CleanUnderTransform(*partsInstantiationContainer);
}

// The registered flag makes a repeated call do nothing, and it tells OnDestroy whether there is a
// registration to take back. Before a manager is known the call has no effect.
void HeroGearCustomization::KeepUpdated() {
    if (heroGearManager != nullptr && !registered) {
        heroGearManager->RegisterCustomization(*this);
        registered = true;
    }
}

// Falls back to the avatar's own node until Init has chosen a container.
Node& HeroGearCustomization::MergedMeshContainer() const {
    return mergedMeshContainer != nullptr ? *mergedMeshContainer : GetNode();
}

void HeroGearCustomization::UpdateVisuals(const EquipmentMap& equipment) {
    if (heroGearManager == nullptr || partsInstantiationContainer == nullptr) {
        return;
    }
    // A change of colours alone is repainted in place, without loading or merging anything.
    if (HasBuilt() && !IsBuilding()) {
        // Only a finished build can be repainted. While another one is under way, the standing
        // look is not the one last asked for, so the request takes the full path below.
        HeroGearCustomizationConfig wanted;
        if (heroGearManager->ResolveBuildableLook(equipment, onlySpecificEquipment, useDefaultIfEmpty, wanted) &&
            TryRecolour(wanted)) {
            return;
        }
    }
    loadPartsTime = engine::Time::UnscaledNow();
    // Taken before the load starts, because both callbacks carry it. If request 3 is still loading
    // when request 4 is made, the parts of 3 fail the check in Build and are destroyed.
    const std::uint64_t request = ++latestRequest;
    // The callbacks hold a Ref instead of the bare pointer, so they can tell that the avatar was
    // destroyed during the load.
    Ref<HeroGearCustomization> self(this);
    heroGearManager->LoadAndInstantiatePartsAsync(
        equipment, *partsInstantiationContainer,
        [self, request](HeroGearBuildConfig config, bool hasDlcParts) {
            if (self != nullptr) {
                self->Build(std::move(config), hasDlcParts, request);
            } else {
                // With the avatar gone nobody would take over the loaded parts, so they are
                // destroyed here.
                DestroyParts(config.meshParts);
            }
        },
        [self, equipment, request] {
            // A look asked for since the download began is built by its own request.
            if (self != nullptr && self->latestRequest == request) {
                // Asks for the same look again. If the standing build has temporary parts,
                // builtWithDlcParts makes TryRecolour refuse, so this goes through a full load
                // that can bring in the real ones.
                self->UpdateVisuals(equipment);
            }
        },
        onlySpecificEquipment, useDefaultIfEmpty, assetBundleGroup);
}

// Takes over the loaded parts: either they become the avatar's own or they are destroyed. What the
// previous build left is cleared before MergeParts starts.
void HeroGearCustomization::Build(HeroGearBuildConfig config, bool hasDlcParts, std::uint64_t request) {
    // An older load that finishes after a newer request never replaces it, and its parts go.
    if (request != latestRequest || !config.IsAlive()) {
        DestroyParts(config.meshParts);
        return;
    }
    GrixLogger::LogDebug("HeroGear: Loaded {}'s parts in {:.3f}", GetNode().Name(),
                         engine::Time::UnscaledNow() - loadPartsTime);
    const double begin = ThreadMs();

    // Has to come before MergeParts, which registers the new bakes in the same list; released
    // later, the new ones would go with the old.
    ReleaseBakeRenderTextures();
    // Read while the old skeleton still stands. ResumeAnimator takes the animation up again on the
    // new one.
    RememberAnimatorState();
    CleanUnderTransform(MergedMeshContainer());
    mergedMesh = nullptr;
    skeletonRoot = nullptr;

    // The old parts are destroyed one by one from the list instead of emptying their container,
    // because the newly loaded parts are already in that container.
    for (const Ref<HeroGearPart>& part : parts) {
        if (part != nullptr) {
            part->GetNode().DestroyNow();
        }
    }
    parts.clear();

    buildConfig = std::move(config);
    parts = buildConfig.meshParts;
    // TryRecolour reads this later and refuses to repaint an avatar that wears substitutes.
    builtWithDlcParts = hasDlcParts;
    MergeParts();
    builtRequest = request;
    lastBuildMs = ThreadMs() - begin;

    if (heroGearManager != nullptr) {
        heroGearManager->StartRoutine(ShowWhenBuilt(Ref<HeroGearCustomization>(this), hasDlcParts, request));
    }
    // The weapon's node is new after each build, so the setting has to be applied again.
    HideWeapon(hideWeapon);
}

// Works in a fixed order: give each part its textures and materials, make the common skeleton,
// rebind the animator and the constraints to it, combine the meshes, then drop the merged
// originals. The constraints and the combiner both find bones through boneNameHashToBone, so the
// skeleton must come before them.
void HeroGearCustomization::MergeParts() {
    std::vector<HeroGearPart*> nonWeaponParts;
    for (const Ref<HeroGearPart>& part : parts) {
        if (part->partType != HeroGearPartType::Weapon) {
            nonWeaponParts.push_back(part.Get());
        }
    }

    // Without a manager there is no baker: the parts keep their own textures and no atlas is made,
    // but the meshes are still merged.
    TextureBaker* baker = heroGearManager != nullptr ? &heroGearManager->GetTextureBaker() : nullptr;
    std::vector<engine::SkinnedMeshRenderer*> meshesToMerge;
    // Sized like parts, so that index i means the same part in both lists; TryRecolour refuses
    // when the sizes differ.
    builtParts.assign(parts.size(), BuiltPart{});
    atlasRectangles.clear();
    colorAtlas = nullptr;
    atlasMaterial = nullptr;
    for (size_t i = 0; i < parts.size(); ++i) {
        HeroGearPart& part = *parts[i];
        BuiltPart& built = builtParts[i];
        part.Init();
        part.SetLowLod(useLowLod);
        if (engine::SkinnedMeshRenderer* mesh = part.SkinnedMeshRenderer()) {
            meshesToMerge.push_back(mesh);
        }

        const bool isBase = part.partType == HeroGearPartType::BodyBase || part.partType == HeroGearPartType::HeadBase;
        // Three cases follow. The body and head bases get the skin, a Head part gets the hair
        // gradient unless noHeadRecolor is set, and other parts except the weapon get their tint.
        // A base without a skin config keeps its textures, since the last branch leaves bases out.
        if (isBase && buildConfig.skinConfig != nullptr && baker != nullptr) {
            const bool head = part.partType == HeroGearPartType::HeadBase;
            const SkinOverlayConfig* overlay = head ? buildConfig.headOverlayConfig : buildConfig.bodyOverlayConfig;
            std::shared_ptr<engine::RenderTexture> texture = head ? CreateHeadTexture() : CreateBodyTexture();
            if (overlay != nullptr && overlay->overlayMaterial != nullptr) {
                overlay->overlayMaterial->SetKeyword("USE_BASELAYER_TEX", false);
                part.SetPartMaterial(overlay->overlayMaterial);
            }
            part.SetMainTexture(texture);
        } else if (part.partType == HeroGearPartType::Head && !part.noHeadRecolor) {
            if (buildConfig.skinConfig != nullptr && buildConfig.hairConfig != nullptr && baker != nullptr) {
                // Read before the material is exchanged below, because the bake starts from the
                // part's own texture.
                std::shared_ptr<engine::Texture> source = part.GetMainTexture();
                std::shared_ptr<engine::RenderTexture> baked = baker->BakeGradientRecolorTexture(
                    source.get(), part.GetHairTexture("_MatCapMask"), buildConfig.hairConfig->recolorColorLight,
                    buildConfig.hairConfig->recolorColorDark, kBakeResolution);
                RegisterBakeRenderTexture(baked);
                if (part.partHairMaterial != nullptr) {
                    part.SetPartMaterial(part.partHairMaterial);
                }
                part.SetMainTexture(baked);
            }
        } else if (!isBase) {
            // The colour list may be shorter than the parts; a missing entry counts as white, and
            // white means that nothing is baked.
            const Color color = i < buildConfig.meshColors.size() ? buildConfig.meshColors[i] : Color::White();
            if (color != Color(1, 1, 1, 1) && part.partType != HeroGearPartType::Weapon && baker != nullptr) {
                std::shared_ptr<engine::Texture> source = part.GetMainTexture();
                std::shared_ptr<engine::RenderTexture> baked =
                    baker->BakeRecolorTexture(source.get(), part.GetTexture("_MatCapMask"), color, kBakeResolution);
                RegisterBakeRenderTexture(baked);
                if (part.partMaterial != nullptr) {
                    part.SetPartMaterial(part.partMaterial);
                }
                part.SetMainTexture(baked);
                // Kept so that TryRecolour can release this bake when another colour replaces it.
                // With ownsMaterial set, it paints the material directly instead of cloning it
                // first.
                built.bake = baked;
                built.ownsMaterial = true;
            }
        }

        for (const Ref<engine::Renderer>& renderer : part.allRenderers) {
            if (renderer == nullptr) {
                continue;
            }
            SyncRendererVisibility(*renderer);
            for (int slot = 0; slot < static_cast<int>(renderer->materials.size()); ++slot) {
                HeroGearRenderUtil::SetMaterialToStencil(*renderer->OwnMaterial(slot), useStencil);
            }
        }
        // Recorded after all material changes of this part, because TryRecolour searches the
        // merged mesh for exactly this pointer when it puts a copy in its place.
        if (const engine::SkinnedMeshRenderer* mesh = part.SkinnedMeshRenderer()) {
            built.material = mesh->SharedMaterial(0);
        }
    }

    SkeletonCreator skeleton(meshesToMerge, MergedMeshContainer(), std::string(HeroGearNaming::skeletonChainRootName));
    skeleton.CreateSkeleton();
    boneNameHashToBone = skeleton.BoneNameHashToBone();
    skeletonRoot = skeleton.GetRootBone();

    // Rebinding has to wait until the new bones exist, or the animator would be bound without
    // them.
    ResumeAnimator();
    ReAssignConstraints();

    // One set for each entry of meshesToMerge, in the same order, since the combiner receives both
    // lists side by side.
    const std::vector<std::set<int>> trianglesToDelete = GetTrianglesToDelete(meshesToMerge);
    engine::SkinnedMeshRenderer* merged = nullptr;
    // The atlas needs the flag, the layout, a material and the baker. If one is missing, the merge
    // below runs without moved coordinates and without the common material.
    if (doAtlasTextures && partsAtlasConfig != nullptr && atlassedMaterial != nullptr && baker != nullptr) {
        // A clone, so that the textures set below belong to this avatar alone and not to others
        // with the same atlassedMaterial.
        std::shared_ptr<engine::Material> material = atlassedMaterial->Clone();
        TextureBaker::AtlasBakeResult atlas = baker->AtlasBakeTextures(nonWeaponParts, *partsAtlasConfig);
        // Numbers the parts that have a place in the atlas, skipping weapons and types the layout
        // lacks. For Arms, Weapon, Legs, with Arms and Legs in the layout, Arms gets 0, Legs gets
        // 1 and the weapon none. TryRecolour uses the number as an index into atlasRectangles, so
        // the count must follow the order of the baker's uvTransforms.
        int rectangle = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i]->partType != HeroGearPartType::Weapon &&
                partsAtlasConfig->TypeToUvTransformDict().contains(parts[i]->partType)) {
                builtParts[i].atlasRectangle = rectangle++;
            }
        }
        atlasRectangles = atlas.uvTransforms;
        colorAtlas = atlas.colorTexture;
        atlasMaterial = material;
        for (const std::shared_ptr<engine::RenderTexture>* texture :
             {&atlas.colorTexture, &atlas.maskTexure, &atlas.emissionTexture, &atlas.maskColorTexture,
              &atlas.matcapColorTexture}) {
            RegisterBakeRenderTexture(*texture);
        }
        // All parts share one material here, so these two values travel in the mesh instead. The
        // keyword USE_MESH_ENCODED_PROPERTIES set below belongs with them.
        const std::vector<TexcoordLayout> layouts{
            {{EncodedPropertyDesc::Float("_Frequency", 0), EncodedPropertyDesc::Float("_MinPulseVal", 0)}}};
        // The merge moves the coordinates of the meshes, which are the non-weapon parts' in the same order.
        MergeMesh::SkinnedMeshCombiner combiner(meshesToMerge, MergedMeshContainer(), boneNameHashToBone,
                                                &atlas.uvTransforms, &layouts, trianglesToDelete);
        merged = &combiner.Combine();
        material->SetTexture("_MainTex", atlas.colorTexture);
        material->SetTexture("_MatCapMask", atlas.maskTexure);
        material->SetTexture("_EmissionColorTex", atlas.emissionTexture);
        material->SetTexture("_MaskColorTex", atlas.maskColorTexture);
        material->SetTexture("_MatCapColorTex", atlas.matcapColorTexture);
        material->SetKeyword("USE_MESH_ENCODED_PROPERTIES", true);
        HeroGearRenderUtil::SetMaterialToStencil(*material, useStencil);
        merged->SetMaterial(material);
    } else {
        MergeMesh::SkinnedMeshCombiner combiner(meshesToMerge, MergedMeshContainer(), boneNameHashToBone, nullptr,
                                                nullptr, trianglesToDelete);
        merged = &combiner.Combine();
    }
    mergedMesh = merged;
    merged->rootBone = skeletonRoot.Get();

    // Only after the combiner has read the meshes may their originals go. The weapon is left out:
    // it stays an object of its own, tied to the hand by ReAssignConstraints.
    for (HeroGearPart* part : nonWeaponParts) {
        part->DestroyMergedObjects();
    }
    // The merged renderer is new and was not in the loop over the parts' renderers, so it gets its
    // layer and sorting here.
    SyncRendererVisibility(*merged);
    GrixLogger::LogDebug("Finished merging {}'s parts.", GetNode().Name());
}

// Repaints the standing avatar when the wanted look differs from the built one in tints alone.
// False means that it cannot, and UpdateVisuals then loads the look in full; true means that the
// look is in place and ShowWhenBuilt will report it.
bool HeroGearCustomization::TryRecolour(const HeroGearCustomizationConfig& wanted) {
    const HeroGearCustomizationConfig& built = buildConfig.look;
    // Compared position by position, so the same parts in another order count as different. The
    // loop below relies on this when it reads both lists with one index.
    const bool sameParts = std::ranges::equal(wanted.gearParts, built.gearParts, [](const auto& a, const auto& b) {
        return a.itemVisualId == b.itemVisualId;
    });
    if (builtWithDlcParts || !sameParts || wanted.skinConfigId != built.skinConfigId ||
        wanted.hairConfigId != built.hairConfigId || wanted.headOverlayConfigId != built.headOverlayConfigId ||
        wanted.bodyOverlayConfigId != built.bodyOverlayConfigId || builtParts.size() != parts.size()) {
        return false;
    }
    const double begin = ThreadMs();
    std::vector<MergeMesh::UvTransform> repainted;
    std::vector<std::shared_ptr<engine::Texture>> repaintedTextures;
    for (size_t entry = 0; entry < wanted.gearParts.size(); ++entry) {
        const Color color = wanted.gearParts[entry].color;
        // Parts with an unchanged tint are skipped: with one new colour among six parts, one
        // texture is baked.
        if (color == built.gearParts[entry].color) {
            continue;
        }
        // The position in meshVisualIds is also the position in parts. An id that is not found
        // gives the length of meshVisualIds, which the range check turns into a refusal when that
        // list is as long as parts.
        const auto index = std::ranges::find(buildConfig.meshVisualIds, wanted.gearParts[entry].itemVisualId) -
                           buildConfig.meshVisualIds.begin();
        if (index >= std::ssize(parts) || parts[index] == nullptr) {
            return false;
        }
        HeroGearPart& part = *parts[index];
        // Mirrors the choice in MergeParts: weapons, bases and heads coloured as hair take no
        // tint. A new colour for one of them changes no picture but is still recorded in the look
        // at the end.
        const bool takesItsColour = part.partType != HeroGearPartType::Weapon &&
                                    part.partType != HeroGearPartType::HeadBase &&
                                    part.partType != HeroGearPartType::BodyBase &&
                                    (part.partType != HeroGearPartType::Head || part.noHeadRecolor);
        if (!takesItsColour) {
            continue;
        }
        BuiltPart& was = builtParts[index];
        const std::shared_ptr<engine::Texture> texture = TextureInColour(part, color);
        if (atlasMaterial != nullptr) {
            if (was.atlasRectangle < 0 || was.atlasRectangle >= std::ssize(atlasRectangles)) {
                return false;
            }
            // Only collected here, rectangle and texture under the same index, so that the atlas
            // is repainted once after the loop however many parts changed.
            repainted.push_back(atlasRectangles[was.atlasRectangle]);
            repaintedTextures.push_back(texture);
        } else {
            if (was.material == nullptr || mergedMesh == nullptr) {
                return false;
            }
            if (!was.ownsMaterial) {
                // The loaded material may be shared with other avatars: this one gets a copy to paint.
                std::shared_ptr<engine::Material> own = was.material->Clone();
                // The merged mesh has to draw with the copy, or the new texture would be set on a
                // material it does not use.
                std::ranges::replace(mergedMesh->materials, was.material, own);
                was.material = std::move(own);
                was.ownsMaterial = true;
            }
            was.material->SetTexture("_MainTex", texture);
        }
        ReleaseBake(was.bake);
        // The cast gives null for a texture that is not a render texture, and ReleaseBake ignores
        // null.
        was.bake = std::dynamic_pointer_cast<engine::RenderTexture>(texture);
    }
    // The same look again needs nothing repainted: the built avatar stands, and its owner hears it is ready.
    if (!repainted.empty()) {
        std::shared_ptr<engine::RenderTexture> atlas =
            heroGearManager->GetTextureBaker().RepaintColorAtlas(colorAtlas, repainted, repaintedTextures);
        if (atlas == nullptr) {
            return false;
        }
        // The new atlas is registered and set on the material before the old one is released, so
        // the material does not point at a released texture in between.
        RegisterBakeRenderTexture(atlas);
        atlasMaterial->SetTexture("_MainTex", atlas);
        ReleaseBake(colorAtlas);
        colorAtlas = atlas;
        // The parts' own bakes are in the atlas now.
        for (const std::shared_ptr<engine::Texture>& texture : repaintedTextures) {
            if (auto bake = std::dynamic_pointer_cast<engine::RenderTexture>(texture)) {
                TextureBaker::ReleaseRT(bake);
            }
        }
    }
    // Becomes the basis of the next comparison, so asking for this look again finds no colour to
    // change.
    buildConfig.look = wanted;
    // A repaint takes a number like a load does, so a ShowWhenBuilt still waiting for the previous
    // request ends without a report. The false passed below fits, as looks with temporary parts
    // were refused above.
    const std::uint64_t request = ++latestRequest;
    builtRequest = request;
    lastBuildMs = ThreadMs() - begin;
    heroGearManager->StartRoutine(ShowWhenBuilt(Ref<HeroGearCustomization>(this), false, request));
    return true;
}

// White means no tint, so the part's texture is returned without a bake. A baked texture is
// registered at once, and thus released with the others if nobody releases it earlier.
std::shared_ptr<engine::Texture> HeroGearCustomization::TextureInColour(HeroGearPart& part, Color color) {
    std::shared_ptr<engine::Texture> source = part.GetMainTexture();
    if (color == Color(1, 1, 1, 1)) {
        return source;
    }
    std::shared_ptr<engine::RenderTexture> baked = heroGearManager->GetTextureBaker().BakeRecolorTexture(
        source.get(), part.GetTexture("_MatCapMask"), color, kBakeResolution);
    RegisterBakeRenderTexture(baked);
    return baked;
}

// Also takes the bake off the list, so that ReleaseBakeRenderTextures does not release it a second
// time. Pass a reference held elsewhere, not an element of bakeRenderTextures, because the erase
// shifts that list's elements.
void HeroGearCustomization::ReleaseBake(const std::shared_ptr<engine::RenderTexture>& bake) {
    if (bake == nullptr) {
        return;
    }
    TextureBaker::ReleaseRT(bake);
    std::erase(bakeRenderTextures, bake);
}

// Null and textures already listed are ignored, so each one is released once when the list is
// emptied.
void HeroGearCustomization::RegisterBakeRenderTexture(const std::shared_ptr<engine::RenderTexture>& texture) {
    if (texture != nullptr && std::ranges::find(bakeRenderTextures, texture) == bakeRenderTextures.end()) {
        bakeRenderTextures.push_back(texture);
    }
}

void HeroGearCustomization::ReleaseBakeRenderTextures() {
    for (const std::shared_ptr<engine::RenderTexture>& texture : bakeRenderTextures) {
        TextureBaker::ReleaseRT(texture);
    }
    bakeRenderTextures.clear();
}

// Keeps the state of layer 0 only. When the animator is not running, the values remembered earlier
// stay, so a rebuild while hidden does not lose them.
void HeroGearCustomization::RememberAnimatorState() {
    if (mergedMeshAnimator == nullptr || !mergedMeshAnimator->IsActiveAndEnabled() ||
        !mergedMeshAnimator->IsInitialized()) {
        return;
    }
    const engine::AnimatorStateInfo state = mergedMeshAnimator->CurrentState(0);
    animatorTime = state.normalizedTime;
    // Holds the state's name itself, which Play takes.
    animatorNameHash = std::string(state.name);
}

// Rebinds even with nothing to resume. On a first build the name is empty, so no state is forced;
// after that, a clip left at normalized time 0.4 goes on from 0.4.
void HeroGearCustomization::ResumeAnimator() {
    if (mergedMeshAnimator == nullptr) {
        return;
    }
    mergedMeshAnimator->Rebind();
    if (mergedMeshAnimator->IsActiveAndEnabled() && mergedMeshAnimator->IsInitialized() && !animatorNameHash.empty()) {
        mergedMeshAnimator->Play(animatorNameHash, animatorTime);
    }
}

// The constraints arrive pointing at nodes that came with the parts. Each source is exchanged for
// the bone of the same name in the merged skeleton, so this must follow CreateSkeleton; a source
// without such a bone is logged and keeps its old target.
void HeroGearCustomization::ReAssignConstraints() {
    for (const Ref<HeroGearPart>& part : parts) {
        for (const Ref<engine::ParentConstraint>& constraint : part->parentConstraintsToReparent) {
            if (constraint == nullptr) {
                continue;
            }
            for (engine::ParentConstraint::Source& source : constraint->sources) {
                if (source.sourceTransform == nullptr) {
                    GrixLogger::LogWarning("Parent constraint with null source transform in {}",
                                           part->GetNode().Name());
                    continue;
                }
                if (Node* bone = GetBoneByName(source.sourceTransform->Name())) {
                    source.sourceTransform = bone;
                } else {
                    GrixLogger::LogError("Could not find bone to assign to ({})", source.sourceTransform->Name());
                }
            }
        }
        if (part->partType == HeroGearPartType::Weapon) {
            LinkToBone(part->GetLinkTransform(), LinkBone::RightHand);
        }
    }
}

void HeroGearCustomization::CleanUnderTransform(Node& node) {
    // A copy of the list, because detaching a child changes the node's own list during the walk.
    const std::vector<Node*> children = node.Children();
    for (Node* child : children) {
        child->SetParent(nullptr, Keep::World);
        child->DestroyNow();
    }
}

// Joins the names from all parts and from the avatar's own node, each once and in the order first
// met.
std::vector<std::string> HeroGearCustomization::GetRegionSetNamesToDelete() const {
    std::vector<std::string> names;
    const auto add = [&names](const std::vector<std::string>& more) {
        for (const std::string& name : more) {
            if (std::ranges::find(names, name) == names.end()) {
                names.push_back(name);
            }
        }
    };
    for (const Ref<HeroGearPart>& part : parts) {
        add(part->regionSetNamesToDelete);
    }
    if (const DeleteRegionSets* own = GetNode().GetComponent<DeleteRegionSets>()) {
        add(own->regionSetNamesToDelete);
    }
    return names;
}

std::vector<std::set<int>> HeroGearCustomization::GetTrianglesToDelete(
    const std::vector<engine::SkinnedMeshRenderer*>& meshes) const {
    const std::vector<std::string> names = GetRegionSetNamesToDelete();
    std::vector<std::set<int>> lists;
    lists.reserve(meshes.size());
    for (const engine::SkinnedMeshRenderer* mesh : meshes) {
        // Added before the checks below, so a mesh that loses nothing still has its empty set and
        // the lists stay aligned. If the names hold "hands", a mesh with "hands" {0, 1, 2} and
        // "neck" {7, 8} yields {0, 1, 2}.
        std::set<int>& dropped = lists.emplace_back();
        const RegionSetInfo* info = mesh->GetNode().GetComponent<RegionSetInfo>();
        if (info == nullptr || names.empty()) {
            continue;
        }
        for (const RegionSetInfo::RegionSet& set : info->regionSets) {
            if (std::ranges::find(names, set.name) != names.end()) {
                dropped.insert(set.indices.begin(), set.indices.end());
            }
        }
    }
    return lists;
}

// Needs a manager and a skin config, both of which MergeParts checks before calling. The skin's
// overlayColor tints the overlay only if that can be recoloured; otherwise white is passed.
// Without an overlay the plain skin is baked.
std::shared_ptr<engine::RenderTexture> HeroGearCustomization::CreateSkinTexture(bool head) {
    TextureBaker& baker = heroGearManager->GetTextureBaker();
    const SkinConfig& skin = *buildConfig.skinConfig;
    const SkinOverlayConfig* overlay = head ? buildConfig.headOverlayConfig : buildConfig.bodyOverlayConfig;
    const engine::Texture* skinTexture = head ? skin.headSkinTexture.get() : skin.bodySkinTexture.get();
    std::shared_ptr<engine::RenderTexture> texture =
        overlay != nullptr
            ? baker.BakeOverlayTexture(skinTexture, overlay->OverlayTexture(),
                                       overlay->canBeRecolored ? skin.overlayColor : Color::White(), kBakeResolution)
            : baker.BakeTexture(skinTexture, kBakeResolution);
    RegisterBakeRenderTexture(texture);
    return texture;
}

std::shared_ptr<engine::RenderTexture> HeroGearCustomization::CreateHeadTexture() {
    return CreateSkinTexture(true);
}

std::shared_ptr<engine::RenderTexture> HeroGearCustomization::CreateBodyTexture() {
    return CreateSkinTexture(false);
}

// Copies the values as they are at the time of the call; a layer given to the avatar's node later
// does not reach the renderer through this.
void HeroGearCustomization::SyncRendererVisibility(engine::Renderer& renderer) const {
    renderer.GetNode().SetLayer(GetNode().Layer());
    renderer.sortingLayer = sortingLayerID;
    renderer.sortingOrder = orderInLayer;
}

// Switches the node off without destroying it. The hideWeapon field is not changed, so the next
// build goes back to what the field says.
void HeroGearCustomization::HideWeapon(bool hide) {
    if (Node* weapon = GetWeaponSceneNode()) {
        weapon->SetActive(!hide);
    }
}

// The first weapon in the list counts. Null before the first build and for a look without a
// weapon.
Node* HeroGearCustomization::GetWeaponSceneNode() const {
    for (const Ref<HeroGearPart>& part : parts) {
        if (part != nullptr && part->partType == HeroGearPartType::Weapon) {
            return &part->GetNode();
        }
    }
    return nullptr;
}

// Null for a name that the skeleton lacks, and for every name until MergeParts has filled the map.
Node* HeroGearCustomization::GetBoneByName(std::string_view name) const {
    const auto bone = boneNameHashToBone.find(BoneNameHash(name));
    return bone != boneNameHashToBone.end() ? bone->second.Get() : nullptr;
}

// Linking the same node again reuses its constraint and only changes the target, which becomes
// null when the bone is not found.
void HeroGearCustomization::LinkToBone(Node& node, LinkBone linkBone) {
    node.GetOrAddComponent<SimpleParentConstraint>().target = GetBoneByName(HeroGearNaming::LinkBoneName(linkBone));
}

// Takes back the registration, so the manager does not keep an avatar that is gone, and releases
// the bakes, which no later build would do.
void HeroGearCustomization::OnDestroy() {
    if (heroGearManager != nullptr && registered) {
        heroGearManager->UnRegisterCustomization(*this);
    }
    ReleaseBakeRenderTextures();
}

namespace HeroGearRenderUtil {

// Brings a material into the same render state whatever it was loaded with, for the parts' own
// materials and the atlas material alike.
void SetMaterialToStencil(engine::Material& material, bool useStencil) {
    material.SetInt("_SrcBlend", 1);
    material.SetInt("_DstBlend", 0);
    material.SetInt("_ZWrite", 1);
    material.SetRenderQueue(2000);
    // The engine's shaders have one pass each, so there is no "Always" pass to switch off.
    material.SetKeyword("_ALPHABLEND_ON", false);
    // The one setting here that depends on useStencil; the others are the same for both kinds of
    // avatar.
    material.SetInt("_Comp", useStencil ? 5 : 8);
    material.SetInt("_RenderCull", 0);
}

}  // namespace HeroGearRenderUtil

}  // namespace grix
