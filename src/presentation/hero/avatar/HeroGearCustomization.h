#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Event.h"
#include "content/heroes/EquipmentMap.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Component.h"
#include "presentation/hero/avatar/HeroGearLoading.h"
#include "presentation/hero/avatar/HeroGearNaming.h"
#include "presentation/hero/avatar/MergeMesh.h"

namespace grix::engine {
class Animator;
class Material;
class Renderer;
class RenderTexture;
class Texture;
class SkinnedMeshRenderer;
}  // namespace grix::engine

namespace grix {

class HeroGearManager;
class HeroGearPart;
class PartsAtlasConfig;

/// The hero's avatar: on each avatar template, it merges the gear parts loaded for it into one skinned character on
/// one skeleton, recolouring their textures or packing them into atlases, and shows the result once it is built. The
/// latest look asked for is always the one built; the avatar owns every texture baked for it and releases them.
class HeroGearCustomization : public Component {
public:
    // Set on the template.
    std::shared_ptr<engine::Material> atlassedMaterial;
    const PartsAtlasConfig* partsAtlasConfig = nullptr;
    bool useStencil = false;
    bool useLowLod = false;
    bool hideWeapon = false;
    bool doAtlasTextures = false;
    OptionalRef<engine::Animator> mergedMeshAnimator;
    Ref<Node> partsInstantiationContainer;
    int orderInLayer = 0;
    engine::SortingLayer sortingLayerID;

    /// After each completed build, with whether temporary parts stand in for some still downloading.
    Event<bool> onBuildCallback;

    void Describe(Archive& archive) override;

    void Create(HeroGearManager& heroGearManager, const EquipmentMap& equipment, bool useDefaultIfEmpty,
                std::string assetBundleGroup, bool atlasTextures, bool lowLod, bool registerForUpdates,
                bool overrideLod, bool overrideAtlasTextures, bool onlyEquipment);
    void CreateAndKeepUpdated(HeroGearManager& heroGearManager, const EquipmentMap& equipment, bool useDefaultIfEmpty,
                              std::string assetBundleGroup, bool atlasTextures, bool lowLod, bool overrideLod,
                              bool overrideAtlasTextures);
    void Init(HeroGearManager& heroGearManager, bool atlasTextures, bool registerForProgressionUpdates,
              bool lowLodLevel);

    /// Loads and builds this look; a look asked for later replaces it, even while it still loads.
    void UpdateVisuals(const EquipmentMap& equipment);
    /// Follows the local hero's equipment from now on (its manager rebuilds it on every change).
    void KeepUpdated();
    /// Builds what a load of request `request` gave, unless a later request has been made since.
    void Build(HeroGearBuildConfig config, bool hasDlcParts, std::uint64_t request);

    void HideWeapon(bool hide);
    void SetLowLod(bool lowLod) { useLowLod = lowLod; }
    Node* GetBoneByName(std::string_view name) const;
    void LinkToBone(Node& node, LinkBone linkBone);
    Node* GetWeaponSceneNode() const;

    /// Appended once; released with the avatar, or at its next build.
    void RegisterBakeRenderTexture(const std::shared_ptr<engine::RenderTexture>& texture);
    const std::vector<std::shared_ptr<engine::RenderTexture>>& BakeRenderTextures() const { return bakeRenderTextures; }

    const std::vector<Ref<HeroGearPart>>& Parts() const { return parts; }
    const BoneMap& Bones() const { return boneNameHashToBone; }
    /// The one skinned mesh of the last build; null before it.
    engine::SkinnedMeshRenderer* MergedMesh() const { return mergedMesh.Get(); }
    Node& MergedMeshContainer() const;
    std::uint64_t LatestRequest() const { return latestRequest; }
    bool IsBuilding() const { return builtRequest != latestRequest; }
    bool HasBuilt() const { return builtRequest != 0; }
    /// How long the last build took, merge and bakes included, in ms of the main thread's time.
    double LastBuildMs() const { return lastBuildMs; }

private:
    void OnDestroy() override;

    void MergeParts();
    /// When the wanted look differs from the built one in colours alone, repaints the parts concerned in place.
    bool TryRecolour(const HeroGearCustomizationConfig& wanted);
    /// The texture that part takes in this colour: its own when white, else a recolour bake (registered).
    std::shared_ptr<engine::Texture> TextureInColour(HeroGearPart& part, Color color);
    void ReleaseBake(const std::shared_ptr<engine::RenderTexture>& bake);
    void ReleaseBakeRenderTextures();
    void RememberAnimatorState();
    void ResumeAnimator();
    void ReAssignConstraints();
    void CleanUnderTransform(Node& node);
    std::vector<std::set<int>> GetTrianglesToDelete(const std::vector<engine::SkinnedMeshRenderer*>& meshes) const;
    std::vector<std::string> GetRegionSetNamesToDelete() const;
    std::shared_ptr<engine::RenderTexture> CreateHeadTexture();
    std::shared_ptr<engine::RenderTexture> CreateBodyTexture();
    std::shared_ptr<engine::RenderTexture> CreateSkinTexture(bool head);
    void SyncRendererVisibility(engine::Renderer& renderer) const;

    std::vector<Ref<HeroGearPart>> parts;
    BoneMap boneNameHashToBone;
    std::vector<std::shared_ptr<engine::RenderTexture>> bakeRenderTextures;
    HeroGearBuildConfig buildConfig;
    /// What the last build made of each part, by the part's index.
    struct BuiltPart {
        /// The material that the merged mesh draws the part with, when it has one of its own.
        std::shared_ptr<engine::Material> material;
        bool ownsMaterial = false;
        std::shared_ptr<engine::RenderTexture> bake;
        /// Its rectangle of the atlases; -1 for none.
        int atlasRectangle = -1;
    };
    std::vector<BuiltPart> builtParts;
    std::vector<MergeMesh::UvTransform> atlasRectangles;
    std::shared_ptr<engine::RenderTexture> colorAtlas;
    std::shared_ptr<engine::Material> atlasMaterial;
    bool builtWithDlcParts = false;
    /// The manager goes at the end of the run, maybe before its avatars.
    Ref<HeroGearManager> heroGearManager;
    Ref<Node> mergedMeshContainer;
    Ref<engine::SkinnedMeshRenderer> mergedMesh;
    Ref<Node> skeletonRoot;
    float animatorTime = 0;
    std::string animatorNameHash;
    float loadPartsTime = 0;
    bool onlySpecificEquipment = false;
    bool useDefaultIfEmpty = false;
    bool registered = false;
    std::string assetBundleGroup;
    std::uint64_t latestRequest = 0;
    std::uint64_t builtRequest = 0;
    double lastBuildMs = 0;
};

/// The render state that every material of an avatar shares: opaque, depth-writing, two-sided, with the stencil test
/// either "greater" or "always".
namespace HeroGearRenderUtil {
void SetMaterialToStencil(engine::Material& material, bool useStencil);
}

}  // namespace grix
