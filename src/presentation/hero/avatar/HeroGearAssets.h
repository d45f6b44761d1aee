#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/AssetBundleReference.h"
#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "presentation/effects/ModelToUIImage.h"
#include "presentation/hero/avatar/HeroGearNaming.h"
#include "presentation/hero/avatar/MergeMesh.h"

namespace grix::engine {
class Material;
class Shader;
class Texture;
}  // namespace grix::engine

namespace grix {

/// The hero's skin: the textures of head and body, and the tint of the overlays that can be recoloured.
class SkinConfig : public engine::DataAsset {
public:
    std::shared_ptr<engine::Texture> headSkinTexture;
    std::shared_ptr<engine::Texture> bodySkinTexture;
    Color overlayColor = Color::White();

    void Describe(Archive& archive) override;
};

/// A face or body overlay drawn over the skin; its texture is the main texture of its material.
class SkinOverlayConfig : public engine::DataAsset {
public:
    bool canBeRecolored = true;
    std::shared_ptr<engine::Material> overlayMaterial;

    std::shared_ptr<engine::Texture> OverlayTexture() const;
    void Describe(Archive& archive) override;
};

/// The two ends of the gradient with which a head part is recoloured as hair.
class HairConfig : public engine::DataAsset {
public:
    Color recolorColorLight = Color::White();
    Color recolorColorDark = Color::White();

    void Describe(Archive& archive) override;
};

/// The rectangle of the unit square that each part type takes in every atlas of a merged avatar.
class PartsAtlasConfig : public engine::DataAsset {
public:
    struct TypedUvTransform {
        HeroGearPartType PartType = HeroGearPartType::Generic;
        MergeMesh::UvTransform UvTransform;

        void Describe(Archive& archive);
    };

    std::vector<TypedUvTransform> typedUvTransforms;

    /// Built when loaded; a later entry for a type replaces an earlier one.
    const std::map<HeroGearPartType, MergeMesh::UvTransform>& TypeToUvTransformDict() const {
        return typeToUvTransformDict;
    }
    void Describe(Archive& archive) override;
    void OnLoaded() override;

private:
    std::map<HeroGearPartType, MergeMesh::UvTransform> typeToUvTransformDict;
};

/// The catalogue of hero gear: the part templates and the skin, hair and overlay assets by visual id, and the
/// substitutes shown while their bundles download.
class HeroGearPartsConfig : public engine::DataAsset {
public:
    std::vector<AssetBundleBlueprintReference> Parts;
    std::vector<AssetBundleReference> skinConfigReferences;
    std::vector<AssetBundleReference> hairConfigReferences;
    std::vector<AssetBundleReference> headOverlayConfigReferences;
    std::vector<AssetBundleReference> bodyOverlayConfigReferences;
    /// The tints that the developers' harness steps through for overlays and gear.
    std::vector<Color> overlayColors;
    std::vector<Color> gearColors;

    std::string defaultSkinConfigId;
    std::string defaultHairConfigId;
    std::string defaultHeadOverlayConfigId;
    std::string defaultBodyOverlayConfigId;

    std::string isolatedSkinConfigId;
    std::string isolatedFaceOverlayConfigId;
    std::string isolatedSkinOverlayConfigId;

    std::string temporaryLegsId;
    std::string temporaryArmsId;
    std::string temporaryWaistId;
    std::string temporaryUpperBodyId;
    std::string temporaryLowerBodyId;
    std::string temporaryHeadId;
    std::string temporaryWeaponId;
    std::string temporaryShoulderId;
    std::string temporaryHairId;
    std::string temporarySkinId;
    std::string temporaryBodyOverlayId;
    std::string temporaryHeadOverlayId;

    PartsCameras waist;
    PartsCameras bodyLower;
    PartsCameras upperbody;
    PartsCameras feet;
    PartsCameras hair;
    PartsCameras hands;
    PartsCameras head;
    PartsCameras shoulder;
    PartsCameras weapon;

    /// Fills the two lookups: part ids, then the aliases of the starter items, then the skin, hair and overlay ids.
    void Init();

    std::vector<std::string> GetAllPartIds() const;
    /// Null for an empty id and for one that the catalogue does not hold.
    const AssetBundleBlueprintReference* GetBlueprintReferenceFromVisualId(std::string_view visualId) const;
    const AssetBundleReference* GetAssetReferenceFromVisualId(std::string_view visualId) const;
    /// Empty for the base parts and the generic ones, which have no substitute.
    std::string GetTemporaryPartId(std::string_view partId) const;
    std::string GetTemporaryAssetId(std::string_view assetId) const;

    void Describe(Archive& archive) override;

private:
    std::map<std::string, const AssetBundleBlueprintReference*, std::less<>> blueprintReferences;
    std::map<std::string, const AssetBundleReference*, std::less<>> assetReferences;
};

/// Where the hero gear is: the catalogue, the avatar templates and the shaders of the texture bakes.
struct HeroGearConfig : engine::DataAsset {
    AssetBundleReference heroGearPartsConfigReference;
    OptionalRef<Node> zozazUnitBlueprint;
    OptionalRef<Node> zozazUIBlueprint;
    OptionalRef<Node> zozazTopbarBlueprint;
    OptionalRef<Node> zozazIntroBlueprint;
    const engine::Shader* bakeTextureShader = nullptr;
    const engine::Shader* bakeHairTextureShader = nullptr;
    const engine::Shader* bakeHeadTextureShader = nullptr;
    const engine::Shader* bakeRecolorShader = nullptr;

    void Describe(Archive& archive) override;
};

}  // namespace grix
