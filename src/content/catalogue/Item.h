#pragma once

#include <string>
#include <vector>

#include "content/ZTContentAsset.h"
#include "content/catalogue/LazyAssets.h"
#include "core/assets/AssetBundleReference.h"

namespace grix {

struct ItemConfig;
struct SkillDefinition;

/// What a piece of hero gear, or a hero spell, does in battle.
struct EquipmentData {
    const SkillDefinition* skill = nullptr;

    void Describe(Archive& archive);
};

/// The look and the default texts of an item. Every `ItemConfig` whose `visualId` is this `id` is bound to it.
struct Item : ZTContentAsset {
    std::string id;
    /// Term keys, which the item's config may override.
    std::string name;
    std::string description;
    LazySprite icon;
    bool rotateBlueprint = false;
    /// Shown when the item drops.
    LazyBlueprint lootEffects;
    /// The item's template, unless `blueprintReference` names one.
    ResourceBlueprintReference blueprintResourceReference;
    AssetBundleBlueprintReference blueprintReference;
    /// Only the first counts.
    std::vector<EquipmentData> equipmentData;

    // The config may be null. A creature stone's texts can name their creature as "{creature_name}".
    std::string GetDisplayName(const ItemConfig* itemConfig) const;
    std::string GetDescription(const ItemConfig* itemConfig) const;

    /// Null for an item without a template.
    Node* LoadBlueprint(const std::string& assetBundleGroup) const;
    const EquipmentData* GetEquipmentData() const;

    void Describe(Archive& archive) override;
};

}  // namespace grix
