/*
 * Works out part types, equipment slots, bone names and mesh names from the ids and asset names of
 * hero gear, keeping no state and letting the first table word found in an id decide.
 */
#include "presentation/hero/avatar/HeroGearNaming.h"

#include "base/Strings.h"
#include "core/logging/GrixLogger.h"

namespace grix::HeroGearNaming {

std::string_view LinkBoneName(LinkBone bone) {
    for (const auto& [link, name] : linkBoneToBoneName) {
        if (link == bone) {
            return name;
        }
    }
    return rightHandBoneName;
}

std::string BlueprintNameToAssetId(std::string_view assetName) {
    // Without the size check, the unsigned subtraction would wrap for a name of one character and
    // return it whole instead of an empty id.
    return std::string(assetName.substr(0, assetName.size() >= 2 ? assetName.size() - 2 : 0));
}

std::string AssetNameToAssetId(std::string_view assetName) {
    return std::string(assetName);
}

std::string GetLod0MeshName(std::string_view assetName) {
    return std::string(assetName) + "_geo";
}

std::string GetLod1MeshName(std::string_view assetName) {
    return std::string(assetName) + std::string(lod1GeoSuffix);
}

HeroGearPartType GetHeroGearPartType(std::string_view id) {
    for (const auto& [word, type] : typeStrings) {
        if (id.find(word) != std::string_view::npos) {
            return type;
        }
    }
    return HeroGearPartType::Generic;
}

EquipmentSlot GetEquipmentSlotFromId(std::string_view id) {
    const std::string lower = ToLower(id);
    // The default head base id holds "head" and so gives Head here, while GetHeroGearPartType
    // meets "headbase" first and gives HeadBase.
    for (const auto& [word, slot] : typeStringToEquipmentSlot) {
        if (lower.find(word) != std::string::npos) {
            return slot;
        }
    }
    GrixLogger::LogError("Invalid equipment id {}. Can't find type identifier in id.", id);
    return EquipmentSlot::Body;
}

HeroGearSlotType GetHeroGearSlotType(std::string_view /*id*/) {
    return HeroGearSlotType::Hair;
}

}  // namespace grix::HeroGearNaming
