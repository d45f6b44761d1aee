#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "base/Enum.h"
#include "content/heroes/EquipmentSlot.h"

namespace grix {

/// What a hero gear part is; a part template says it, and a part id names it by its type word.
GRIX_ENUM(HeroGearPartType, HeadBase, UpperBody, Arms, Legs, Waist, Weapon, Head, Shoulder, BodyBase, LowerBody,
          Generic);

/// What a skin, hair or overlay asset dresses.
GRIX_ENUM(HeroGearSlotType, Part, Skin, Hair, HeadOverlay, BodyOverlay);

/// The bones that parts hang from.
GRIX_ENUM(LinkBone, RightHand, Head);

/// The rules by which the ids and names of hero gear tell what they are.
namespace HeroGearNaming {

inline constexpr std::string_view skeletonChainRootName = "zozaz_root_jnt";
inline constexpr std::string_view rightHandBoneName = "zozaz_r_wrist_jnt";
inline constexpr std::string_view headBoneName = "zozaz_head_jnt";
inline constexpr std::string_view headbase_id = "hg_zozaz_default_headbase_01";
inline constexpr std::string_view bodybase_id = "hg_zozaz_default_bodybase_01";
inline constexpr std::string_view lod1GeoSuffix = "_lod1_geo";
// The designers' naming conventions; nothing reads them at run time.
inline constexpr std::string_view heroGearPartPrefix = "hg_";
inline constexpr std::string_view lod1Suffix = "_lod1";
inline constexpr std::string_view heroGearPartRootName = "HeroGearPart";
inline constexpr std::string_view sharedAssetBundleName = "herogear/shared";

/// In this order: the first word that occurs in an id decides, so the base parts are never taken for a head.
inline constexpr std::array<std::pair<std::string_view, HeroGearPartType>, 11> typeStrings{{
    {"upperbody", HeroGearPartType::UpperBody},
    {"lowerbody", HeroGearPartType::LowerBody},
    {"headbase", HeroGearPartType::HeadBase},
    {"bodybase", HeroGearPartType::BodyBase},
    {"legs", HeroGearPartType::Legs},
    {"arms", HeroGearPartType::Arms},
    {"waist", HeroGearPartType::Waist},
    {"head", HeroGearPartType::Head},
    {"weapon", HeroGearPartType::Weapon},
    {"shoulder", HeroGearPartType::Shoulder},
    {"generic", HeroGearPartType::Generic},
}};

/// Searched in this order in the lower-cased id.
inline constexpr std::array<std::pair<std::string_view, EquipmentSlot>, 13> typeStringToEquipmentSlot{{
    {"upperbody", EquipmentSlot::Body},
    {"lowerbody", EquipmentSlot::BodyLower},
    {"legs", EquipmentSlot::Feet},
    {"arms", EquipmentSlot::Hands},
    {"waist", EquipmentSlot::Waist},
    {"head", EquipmentSlot::Head},
    {"weapon", EquipmentSlot::Weapon},
    {"shoulder", EquipmentSlot::Shoulder},
    {"skinoverlay", EquipmentSlot::SkinOverlay},
    {"skin", EquipmentSlot::Skin},
    {"faceoverlay", EquipmentSlot::FaceOverlay},
    {"hair", EquipmentSlot::Hair},
    {"eyes", EquipmentSlot::Eyes},
}};

/// The bone that a part hangs from, by link.
inline constexpr std::array<std::pair<LinkBone, std::string_view>, 2> linkBoneToBoneName{{
    {LinkBone::RightHand, rightHandBoneName},
    {LinkBone::Head, headBoneName},
}};

std::string_view LinkBoneName(LinkBone bone);

/// A part template is named after its part's id plus two characters.
std::string BlueprintNameToAssetId(std::string_view assetName);
/// Skin, hair and overlay assets are named after their ids.
std::string AssetNameToAssetId(std::string_view assetName);
std::string GetLod0MeshName(std::string_view assetName);
std::string GetLod1MeshName(std::string_view assetName);

/// Generic when the id holds no type word; case matters.
HeroGearPartType GetHeroGearPartType(std::string_view id);
/// Body, with a logged error, when the id holds no slot word.
EquipmentSlot GetEquipmentSlotFromId(std::string_view id);
/// Ids of skins, hair and overlays carry no word that tells them apart, so every one counts as hair.
HeroGearSlotType GetHeroGearSlotType(std::string_view id);

}  // namespace HeroGearNaming

}  // namespace grix
