/*
 * Turns a table of textual worths into numbers and looks up what an item is worth. Init must run
 * after the two lists are filled, since the diamond value, the worths by type and the index by
 * item id are all derived there. A lookup tries the item's own entry first and then falls back on
 * its type and rarity. Entries are written in diamonds, and every result is multiplied by the
 * worth of one diamond.
 */
#include "content/items/ItemValueConfigDto.h"

#include <algorithm>
#include <stdexcept>

#include "base/Archive.h"
#include "content/items/ItemConfig.h"
#include "content/parser/TextReaders.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

// The types that can be valued by rarity, with the property that holds their worths. A type left
// out, such as Currency, gets a worth only through an entry of its own in the item list.
constexpr std::pair<ItemType, std::string_view> kItemTypeSettings[] = {
    {ItemType::CreatureStone, "item_type_gems"},
    {ItemType::AbilityDust, "item_type_ability_dust"},
    {ItemType::Materials, "item_type_materials"},
    {ItemType::IdolMold, "item_type_idol_molds"},
    {ItemType::Idol, "item_type_idols"},
    {ItemType::Equipment, "item_type_equipment"},
    {ItemType::IdolCoreMaterial, "item_type_idol_core_material"},
    {ItemType::IdolMineralMaterial, "item_type_idol_mineral_material"},
    {ItemType::IdolRoleMaterial, "item_type_idol_role_material"},
    {ItemType::IdolSlotMaterial, "item_type_idol_slot_material"},
    {ItemType::AbilityLevelUpComponent, "item_type_ability_level_up_component"},
    {ItemType::AbilityLevelUpComponentRunin, "item_type_ability_level_up_component_runin"},
    {ItemType::HeroSpell, "item_type_hero_spell"},
    {ItemType::SpellDust, "item_type_spell_component_dust"},
    {ItemType::SpellMastery, "item_type_spell_level_up_component"},
    {ItemType::SpellReagent, "item_type_spell_activation_component"},
};

}  // namespace

void ItemValueConfigDto::KeyValueDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, key, value);
}

void ItemValueConfigDto::Describe(Archive& archive) {
    // Only the two raw lists pass through the archive. The derived members stay unset until Init.
    GRIX_FIELDS(archive, itemValues, properties);
}

void ItemValueConfigDto::Init() {
    // Has to come first: the type worths below are multiplied by it and would all be 0 otherwise.
    diamondValue = ParseDiamondValue();

    for (const auto& [itemType, setting] : kItemTypeSettings) {
        const std::optional<RarityValues> values = ParseItemTypeValue(setting);
        if (!values) {
            GrixLogger::LogError("ItemTypeValue is null");
        }
        // A missing setting is stored as well, as an entry without values. That keeps a known type
        // without a setting apart from a type that is not in the table at all.
        itemTypesValue[itemType] = {values};
    }

    itemValueIndices.clear();
    for (size_t index = 0; index < itemValues.size(); ++index) {
        // Keeps the first entry when an id occurs twice. Positions are stored and not pointers, so
        // they stay right when the whole object is copied or moved, but changing the list calls
        // for another Init.
        itemValueIndices.try_emplace(itemValues[index].key, index);
    }
}

const std::vector<std::string>* ItemValueConfigDto::ParseValues(const std::vector<KeyValueDto>& keyValuesList,
                                                                std::string_view key) {
    const auto found = std::ranges::find(keyValuesList, key, &KeyValueDto::key);
    return found == keyValuesList.end() ? nullptr : &found->value;
}

double ItemValueConfigDto::ParseDouble(const std::string& value) {
    return GameConfigParser::GetDouble(value, 0);
}

double ItemValueConfigDto::ParseDiamondValue() const {
    const std::vector<std::string>* texts = ParseValues(properties, "diamonds");
    return texts == nullptr || texts->empty() ? 0 : ParseDouble(texts->front());
}

std::optional<RarityValues> ItemValueConfigDto::ParseItemTypeValue(std::string_view itemTypeProperty) const {
    const std::vector<std::string>* texts = ParseValues(properties, itemTypeProperty);
    if (texts == nullptr) {
        return std::nullopt;
    }

    // All rarities start at 0, so a setting with fewer texts than rarities leaves the rest
    // worthless. With a diamond worth 0.5, the texts 10 and 20 give 5, 10 and then zeros.
    RarityValues values = {};
    // Checked before the loop, which would otherwise write past the end of the array.
    if (texts->size() > values.size()) {
        throw std::out_of_range(fmt::format("'{}' has more values than there are rarities", itemTypeProperty));
    }
    for (size_t index = 0; index < texts->size(); ++index) {
        values[index] = ParseDouble((*texts)[index]) * diamondValue;
    }
    return values;
}

const RarityValues* ItemValueConfigDto::GetItemTypeValues(ItemType itemType, std::string_view logHint) const {
    const ItemTypeValue* typeValue = itemTypesValue.Find(itemType);
    if (typeValue == nullptr) {
        GrixLogger::LogError("ItemTypeValues - Unknown ItemType: {} - {}", itemType, logHint);
        // The zeros are a static constant, so the pointer stays valid. The other pointer returned
        // here leads into this object's own table.
        return &unknownTypeValues;
    }
    return typeValue->value ? &*typeValue->value : nullptr;
}

double ItemValueConfigDto::GetItemTypeValue(ItemType itemType, Rarity rarity, std::string_view logHint) const {
    const RarityValues* values = GetItemTypeValues(itemType, logHint);
    const int index = RarityExtension::FindIndex(rarity);
    // A rarity without an index gives 0 and never reaches the array.
    return values == nullptr || index < 0 ? 0 : (*values)[index];
}

double ItemValueConfigDto::GetItemValue(const ItemConfig* item) const {
    if (item == nullptr) {
        return 0;
    }
    const auto ownEntry = itemValueIndices.find(item->id);
    if (ownEntry == itemValueIndices.end()) {
        return GetItemTypeValue(item->itemType, item->rarity, item->id);
    }
    const std::vector<std::string>& texts = itemValues.at(ownEntry->second).value;
    // An entry of its own settles the matter even when its list is empty: the item is then worth 0
    // and its type is not asked.
    return texts.empty() ? 0 : ParseDouble(texts.front()) * diamondValue;
}

}  // namespace grix
