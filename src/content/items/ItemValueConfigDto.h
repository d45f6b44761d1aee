#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/OrderedMap.h"
#include "content/Rarity.h"
#include "content/items/ItemType.h"

namespace grix {

class Archive;
struct ItemConfig;

/// The worth of an item type, by rarity index.
using RarityValues = std::array<double, RarityExtension::kNumIndices>;

/// The built-in item-values file: what each item is worth, so that rewards and prices can be compared.
/// Read and initialised once at start-up, then shared by every load of the content.
class ItemValueConfigDto {
public:
    struct KeyValueDto {
        std::string key;
        std::vector<std::string> value;

        void Describe(Archive& archive);
    };

    struct ItemTypeValue {
        /// Absent when the file lacks the type's setting.
        std::optional<RarityValues> value;
    };

    static constexpr RarityValues unknownTypeValues = {};

    /// Worths in diamonds, by item id.
    std::vector<KeyValueDto> itemValues;
    /// The worth of a diamond, and worths in diamonds by item type.
    std::vector<KeyValueDto> properties;

    double diamondValue = 0;
    OrderedMap<ItemType, ItemTypeValue> itemTypesValue;

    /// Call once the two lists are read. Throws when a setting has more values than there are rarities.
    void Init();

    /// Null when the file lacks the type's setting. A type that cannot have one is logged and gives zeros.
    const RarityValues* GetItemTypeValues(ItemType itemType, std::string_view logHint) const;
    double GetItemTypeValue(ItemType itemType, Rarity rarity, std::string_view logHint) const;
    /// The item's own worth, else that of its type and rarity; 0 for null.
    double GetItemValue(const ItemConfig* item) const;

    void Describe(Archive& archive);

private:
    static const std::vector<std::string>* ParseValues(const std::vector<KeyValueDto>& keyValuesList,
                                                       std::string_view key);
    static double ParseDouble(const std::string& value);
    double ParseDiamondValue() const;
    std::optional<RarityValues> ParseItemTypeValue(std::string_view itemTypeProperty) const;

    /// Where each item id first stands in `itemValues`.
    std::unordered_map<std::string, size_t> itemValueIndices;
};

}  // namespace grix
