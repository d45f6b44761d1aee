#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace grix::engine {
class AnimationClip;
class ClipPlayer;
class Material;
class Mesh;
class MeshRenderer;
class Sprite;
class SpriteRenderer;
}  // namespace grix::engine

namespace grix {

/// The art of a base-plate gem, kept together on its template: a mesh for each rarity, a material for each colour, a
/// symbol for each effect and the clips of its slot.
class BaseplateGems : public Component {
public:
    OptionalRef<engine::MeshRenderer> gemRendrer;
    /// The renderer that holds the gem's mesh.
    OptionalRef<engine::MeshRenderer> gemMeshFilter;
    OptionalRef<engine::ClipPlayer> gemAnimation;
    OptionalRef<engine::SpriteRenderer> gemSymbol;

    std::shared_ptr<engine::Mesh> commonMesh;
    std::shared_ptr<engine::Mesh> rareMesh;
    std::shared_ptr<engine::Mesh> epicMesh;
    std::shared_ptr<engine::Mesh> legendaryMesh;
    std::shared_ptr<engine::Mesh> mythicalMesh;

    std::shared_ptr<engine::Material> greenMaterial;
    std::shared_ptr<engine::Material> purpleMaterial;
    std::shared_ptr<engine::Material> redMaterial;
    std::shared_ptr<engine::Material> yellowMaterial;

    const engine::Sprite* bigPowerSymbol = nullptr;
    const engine::Sprite* blockSymbol = nullptr;
    const engine::Sprite* critSymbol = nullptr;
    const engine::Sprite* fuseSymbol = nullptr;
    const engine::Sprite* growthSymbol = nullptr;
    const engine::Sprite* linkSymbol = nullptr;
    const engine::Sprite* spellSymbol = nullptr;
    const engine::Sprite* shapeBonusSymbol = nullptr;
    const engine::Sprite* strengthSymbol = nullptr;

    const engine::AnimationClip* defaultSlotClip = nullptr;
    const engine::AnimationClip* legendarySlotClip = nullptr;
    const engine::AnimationClip* mythicalSlotClip = nullptr;

    void Describe(Archive& archive) override;

    /// The gem takes its look from the template as it is; there is nothing to set up.
    void BaseplateGemSetup() {}
};

}  // namespace grix
