/*
 * Gives an item its texts, template and battle data, taking each text from the item's config where
 * that has one and from the asset otherwise.
 */
#include "content/catalogue/Item.h"

#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/collections/ListExtensions.h"
#include "core/text/LocalizationUtil.h"

namespace grix {
namespace {

const UnitType* GetUnlockedCreature(const ItemConfig* itemConfig) {
    // The order matters: the config is checked before its members are read, and the gem before its
    // unlocks.
    if (itemConfig == nullptr || itemConfig->itemType != ItemType::CreatureStone || !itemConfig->gem ||
        itemConfig->gem->unlocks == nullptr) {
        return nullptr;
    }
    return itemConfig->gem->unlocks->GetUnitAsset();
}

std::string ComposeItemText(const std::string& text, const ItemConfig* itemConfig) {
    StringReplaceParameters parameters;
    // The creature may be null, for other kinds of item or a stone that unlocks none; the text is
    // then composed without a value for "creature_name".
    if (const UnitType* creature = GetUnlockedCreature(itemConfig)) {
        parameters.AddParameter("creature_name", creature->GetDisplayNameUpper());
    }
    return LocalizationUtil::GetCompositeText(text, parameters);
}

}  // namespace

void EquipmentData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, skill);
}

std::string Item::GetDisplayName(const ItemConfig* itemConfig) const {
    // Each text is overridden on its own: a config with a display name but an empty description
    // changes the name and keeps the asset's description.
    const bool isOverridden = itemConfig != nullptr && !itemConfig->displayName.empty();
    return ComposeItemText(isOverridden ? itemConfig->displayName : name, itemConfig);
}

std::string Item::GetDescription(const ItemConfig* itemConfig) const {
    const bool isOverridden = itemConfig != nullptr && !itemConfig->description.empty();
    return ComposeItemText(isOverridden ? itemConfig->description : description, itemConfig);
}

Node* Item::LoadBlueprint(const std::string& assetBundleGroup) const {
    // The bundle reference wins when both are set. The group matters only on that path; the
    // resource reference ignores it.
    if (AssetReferenceExtension::IsNullOrEmpty(&blueprintReference)) {
        return blueprintResourceReference.Get();
    }
    return GrixAssetExtensions::LoadBlueprint(blueprintReference, assetBundleGroup);
}

const EquipmentData* Item::GetEquipmentData() const {
    // Null when the list is empty, so callers must check.
    return FindAt(equipmentData, 0);
}

void Item::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, name, description, icon, rotateBlueprint, lootEffects);
    GRIX_FIELDS(archive, blueprintResourceReference, blueprintReference, equipmentData);
}

}  // namespace grix
