#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "presentation/hero/avatar/HeroGearNaming.h"

namespace grix::engine {
class Material;
class ParentConstraint;
class Renderer;
class SkinnedMeshRenderer;
class Texture;
}  // namespace grix::engine

namespace grix {

/// Named groups of a mesh's triangles, which parts worn over them can hide. On the node of a part's skinned mesh.
class RegionSetInfo : public Component {
public:
    struct RegionSet {
        std::string name;
        /// Triangle ordinals over the mesh's submeshes in order.
        std::vector<int> indices;

        void Describe(Archive& archive);
    };

    std::vector<RegionSet> regionSets;

    void Describe(Archive& archive) override;
};

/// On an avatar template: the region sets that this avatar always hides.
class DeleteRegionSets : public Component {
public:
    std::vector<std::string> regionSetNamesToDelete;

    void Describe(Archive& archive) override;
};

/// One part of the hero's gear, on the root of its template: what it is, its levels of detail, its materials, what
/// it hides on other parts and the constraints to point at the avatar's skeleton.
class HeroGearPart : public Component {
public:
    HeroGearPartType partType = HeroGearPartType::Generic;
    /// Attached to a bone in place of the part's own node (the weapon).
    OptionalRef<Node> linkTransformOverride;
    std::vector<std::string> regionSetNamesToDelete;
    /// Each holds a skinned mesh, except on the weapon, which hangs rigidly from a bone.
    OptionalRef<Node> lod0;
    OptionalRef<Node> lod1;
    std::vector<Ref<engine::ParentConstraint>> parentConstraintsToReparent;
    std::vector<Ref<engine::Renderer>> allRenderers;
    std::shared_ptr<engine::Material> partMaterial;
    /// For a head part recoloured as hair.
    std::shared_ptr<engine::Material> partHairMaterial;
    /// A head part that takes its item's colour like any other part.
    bool noHeadRecolor = false;
    /// The animation sounds of the part, by event name, for the sound system.
    std::vector<std::string> runtimeSoundsReference;

    void Describe(Archive& archive) override;

    /// Once per instance.
    void Init();
    /// The low level's skinned mesh when it is used, else the high level's.
    engine::SkinnedMeshRenderer* SkinnedMeshRenderer() const;
    void SetLowLod(bool useLow);
    void SetSkinnedRendererActive(bool active);
    void SetPartMaterial(std::shared_ptr<engine::Material> material);
    /// On the renderer's own material instances.
    void SetMainTexture(const std::shared_ptr<engine::Texture>& texture);
    std::shared_ptr<engine::Texture> GetMainTexture() const;
    std::shared_ptr<engine::Texture> GetHairTexture(std::string_view property) const;
    std::shared_ptr<engine::Texture> GetTexture(std::string_view property) const;
    Node& GetLinkTransform() const;
    /// Destroys the holder of each level's mesh, with the part's own skeleton.
    void DestroyMergedObjects();

    bool HasLod() const { return hasLod; }
    bool UsesLowLod() const { return useLowLod; }

private:
    static void SetLodActive(Node* node, bool active);

    bool isInit = false;
    Ref<engine::SkinnedMeshRenderer> lod0SkinnedMeshRenderer;
    Ref<engine::SkinnedMeshRenderer> lod1SkinnedMeshRenderer;
    bool hasLod = false;
    bool useLowLod = false;
    Ref<Node> activeLodGo;
};

}  // namespace grix
