/*
 * Turns hero gear assets into something that can be looked up by visual id.
 * HeroGearPartsConfig::Init reads the described lists into two maps, one for part templates and
 * one for skin, hair and overlay assets, and the getters answer from those maps, so they find
 * nothing until Init has run. The maps hold pointers into the lists, so a list changed after Init
 * needs Init again. Substitute ids come from the kind of id, as HeroGearNaming reads it, and do
 * not depend on the maps. The smaller configs carry plain data for the texture bakes and the atlas
 * layout.
 */
#include "presentation/hero/avatar/HeroGearAssets.h"

#include <array>
#include <utility>

#include "base/Archive.h"
#include "engine/render/images/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"

namespace grix {

void SkinConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, headSkinTexture, bodySkinTexture, overlayColor);
}

// Null when the overlay has no material, so a caller that holds an overlay config still has to
// allow for a missing texture.
std::shared_ptr<engine::Texture> SkinOverlayConfig::OverlayTexture() const {
    return overlayMaterial != nullptr ? overlayMaterial->MainTexture() : nullptr;
}

void SkinOverlayConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, canBeRecolored, overlayMaterial);
}

void HairConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, recolorColorLight, recolorColorDark);
}

void PartsAtlasConfig::TypedUvTransform::Describe(Archive& archive) {
    GRIX_FIELDS(archive, PartType, UvTransform);
}

void PartsAtlasConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, typedUvTransforms);
}

// Clearing first lets the asset be loaded again: a type that has left the list does not keep its
// old rectangle.
void PartsAtlasConfig::OnLoaded() {
    typeToUvTransformDict.clear();
    for (const TypedUvTransform& entry : typedUvTransforms) {
        typeToUvTransformDict[entry.PartType] = entry.UvTransform;
    }
}

namespace {

/// The starter items wear the default parts.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kStarterAliases{{
    {"hero_item_feet_common_1", "hg_zozaz_default_legs_01"},
    {"hero_item_hands_gloves_2", "hg_zozaz_default_arms_01"},
    {"hero_item_waist_common_1", "hg_zozaz_default_waist_01"},
    {"hero_item_body_common_1", "hg_zozaz_default_upperbody_01"},
    {"hero_item_head_common_1", "hg_zozaz_default_head_01"},
    {"hero_spell_telekinetic_arrow_uncommon_1", "hg_zozaz_default_weapon_01"},
}};

// The mapped type must be a pointer, since a miss returns nullptr. Both maps compare with
// std::less<>, so find takes the string_view as it is, without building a string.
template <class Map>
auto Lookup(const Map& map, std::string_view id) -> typename Map::mapped_type {
    if (id.empty()) {
        return nullptr;
    }
    const auto found = map.find(id);
    return found != map.end() ? found->second : nullptr;
}

}  // namespace

// Can be run again, as both maps are emptied first. Where two references give the same id, the
// later one wins.
void HeroGearPartsConfig::Init() {
    blueprintReferences.clear();
    assetReferences.clear();
    for (const AssetBundleBlueprintReference& reference : Parts) {
        blueprintReferences.insert_or_assign(HeroGearNaming::BlueprintNameToAssetId(reference.AssetName()), &reference);
    }
    // Runs after the parts are in, because each alias is resolved through the map they fill.
    // "hero_item_feet_common_1" thus gets the very reference held for "hg_zozaz_default_legs_01".
    // An alias whose default part is absent is skipped, so it stays unknown instead of mapping to
    // null.
    for (const auto& [alias, part] : kStarterAliases) {
        if (const AssetBundleBlueprintReference* reference = Lookup(blueprintReferences, part)) {
            blueprintReferences.insert_or_assign(std::string(alias), reference);
        }
    }
    // The four lists share one map, so an id found in two of them ends up with the reference from
    // the later list, in the order skin, hair, head overlay, body overlay.
    for (const std::vector<AssetBundleReference>* list :
         {&skinConfigReferences, &hairConfigReferences, &headOverlayConfigReferences, &bodyOverlayConfigReferences}) {
        for (const AssetBundleReference& reference : *list) {
            assetReferences.insert_or_assign(HeroGearNaming::AssetNameToAssetId(reference.AssetName()), &reference);
        }
    }
}

// Includes the starter aliases, so a part that has one is listed under both ids. The order is the
// map's, sorted by id, not that of Parts.
std::vector<std::string> HeroGearPartsConfig::GetAllPartIds() const {
    std::vector<std::string> ids;
    ids.reserve(blueprintReferences.size());
    for (const auto& entry : blueprintReferences) {
        ids.push_back(entry.first);
    }
    return ids;
}

const AssetBundleBlueprintReference* HeroGearPartsConfig::GetBlueprintReferenceFromVisualId(
    std::string_view visualId) const {
    return Lookup(blueprintReferences, visualId);
}

const AssetBundleReference* HeroGearPartsConfig::GetAssetReferenceFromVisualId(std::string_view visualId) const {
    return Lookup(assetReferences, visualId);
}

// The choice rests on the part type alone, so an id that the catalogue does not hold still gets a
// substitute. An empty result looked up in turn gives a null reference.
std::string HeroGearPartsConfig::GetTemporaryPartId(std::string_view partId) const {
    switch (HeroGearNaming::GetHeroGearPartType(partId)) {
        case HeroGearPartType::UpperBody:
            return temporaryUpperBodyId;
        case HeroGearPartType::Arms:
            return temporaryArmsId;
        case HeroGearPartType::Legs:
            return temporaryLegsId;
        case HeroGearPartType::Waist:
            return temporaryWaistId;
        case HeroGearPartType::Weapon:
            return temporaryWeaponId;
        case HeroGearPartType::Head:
            return temporaryHeadId;
        case HeroGearPartType::Shoulder:
            return temporaryShoulderId;
        case HeroGearPartType::LowerBody:
            return temporaryLowerBodyId;
        default:
            return {};
    }
}

// Goes by slot type, where GetTemporaryPartId goes by part type: ids of skins, hair and overlays
// get a substitute here, and those of other slots an empty string.
std::string HeroGearPartsConfig::GetTemporaryAssetId(std::string_view assetId) const {
    switch (HeroGearNaming::GetHeroGearSlotType(assetId)) {
        case HeroGearSlotType::Skin:
            return temporarySkinId;
        case HeroGearSlotType::Hair:
            return temporaryHairId;
        case HeroGearSlotType::HeadOverlay:
            return temporaryHeadOverlayId;
        case HeroGearSlotType::BodyOverlay:
            return temporaryBodyOverlayId;
        default:
            return {};
    }
}

void HeroGearPartsConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, Parts, skinConfigReferences, hairConfigReferences, headOverlayConfigReferences,
                bodyOverlayConfigReferences, overlayColors, gearColors, defaultSkinConfigId, defaultHairConfigId,
                defaultHeadOverlayConfigId, defaultBodyOverlayConfigId, isolatedSkinConfigId,
                isolatedFaceOverlayConfigId, isolatedSkinOverlayConfigId, temporaryLegsId, temporaryArmsId,
                temporaryWaistId, temporaryUpperBodyId, temporaryLowerBodyId, temporaryHeadId, temporaryWeaponId,
                temporaryShoulderId, temporaryHairId, temporarySkinId, temporaryBodyOverlayId, temporaryHeadOverlayId,
                waist, bodyLower, upperbody, feet, hair, hands, head, shoulder, weapon);
}

void HeroGearConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, heroGearPartsConfigReference, zozazUnitBlueprint, zozazUIBlueprint, zozazTopbarBlueprint,
                zozazIntroBlueprint, bakeTextureShader, bakeHairTextureShader, bakeHeadTextureShader,
                bakeRecolorShader);
}

}  // namespace grix
