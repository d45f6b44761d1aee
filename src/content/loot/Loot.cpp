/*
 * Answers questions about a loot table without rolling it: what is certain, what is possible, what
 * it is worth and whether it matches another table. An amount is judged from its range, its
 * probability and, for item types, the rarity shares, with common derived from what the other four
 * leave. Lower bounds round down and upper bounds round up, so a fraction of an item is never
 * promised but still counts as possible. Table lookups fall back to shared zero entries, which
 * lets callers read a missing entry like a present one. Nothing here draws random numbers or
 * changes an existing table.
 */
#include "content/loot/Loot.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/Rounding.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootCalculatorContext.h"

namespace grix {
namespace {

/// Shares that leave less than this for common items are meant to add up to 1.
constexpr float kSmallestCommonShare = 0.001F;

// The middle of the range, fractions kept: 2 to 5 gives 3 * 0.5 + 2 = 3.5.
double GetMeanAmount(int min, int max) {
    return (max - min) * 0.5 + min;
}

// Cuts off instead of rounding: a share of 0.25 gives 2500, and anything below one part in 10000
// gives 0.
int ToPrecisionUnits(float share) {
    return TruncateToInt(share * LootItemType::RARITY_PRECISION);
}

// Rounds down, since only whole items are certain: a share of 0.25 of at least 10 gives 2.5, so 2.
// An entry that may not drop at all promises nothing.
int GetCertainAmount(const LootItemType& type, float share) {
    return type.IsRandom() ? 0 : TruncateToInt(share * static_cast<float>(type.min));
}

// Rounds up, so a positive share of a positive `max` gives at least 1: 0.25 of 10 gives 2.5, so 3.
// The probability of the entry plays no part.
int GetLargestAmount(const LootItemType& type, float share) {
    return CeilToInt(share * static_cast<float>(type.max));
}

// The range is written only when its ends differ and the chance only when it is below 1, so a
// certain amount of 2 shows just the name and 2.
std::string DescribeEntry(std::string_view name, int min, int max, float probability) {
    std::string line = fmt::format("{}: {}", name, min);
    if (min != max) {
        line += fmt::format("-{}", max);
    }
    if (probability < 1) {
        line += fmt::format(" {}%", NumberToString(probability * 100));
    }
    return line + "\n";
}

}  // namespace

// Mean amount times chance: an item worth 4 that drops 1 to 3 at probability 0.5 counts 4 * 2 *
// 0.5 = 4. The null check makes the shared `Loot::empty` worth 0.
double LootItem::GetValue() const {
    return item != nullptr ? item->value * GetMeanAmount(min, max) * probability : 0;
}

int LootItemType::rarePercent() const {
    return ToPrecisionUnits(rare);
}

int LootItemType::epicPercent() const {
    return ToPrecisionUnits(epic);
}

int LootItemType::legendaryPercent() const {
    return ToPrecisionUnits(legendary);
}

int LootItemType::mythicalPercent() const {
    return ToPrecisionUnits(mythical);
}

// Rounded, unlike the other shares, because the common share is a float difference that can land
// just below a whole part.
int LootItemType::GetCommonAsPercent() const {
    return RoundToInt(GetCommon() * RARITY_PRECISION);
}

// The cutoff also catches shares that add up to more than 1, so the result is never negative. Rare
// 0.7 and epic 0.2995 leave 0.0005, which becomes 0.
float LootItemType::GetCommon() const {
    const float common = 1 - (rare + epic + legendary + mythical);
    return common < kSmallestCommonShare ? 0 : common;
}

float LootItemType::GetRarityDistribution(Rarity rarity) const {
    switch (rarity) {
        case Rarity::Common:
            return GetCommon();
        case Rarity::Rare:
            return rare;
        case Rarity::Epic:
            return epic;
        case Rarity::Legendary:
            return legendary;
        case Rarity::Mythical:
            return mythical;
        default:
            return 0;
    }
}

int LootItemType::GetMinCommon() const {
    return TruncateToInt(GetCommon() * static_cast<float>(min));
}

int LootItemType::GetMinRare() const {
    return GetCertainAmount(*this, rare);
}

int LootItemType::GetMinEpic() const {
    return GetCertainAmount(*this, epic);
}

int LootItemType::GetMinLegendary() const {
    return GetCertainAmount(*this, legendary);
}

int LootItemType::GetMinMythical() const {
    return GetCertainAmount(*this, mythical);
}

int LootItemType::GetMaxCommon() const {
    return GetLargestAmount(*this, GetCommon());
}

int LootItemType::GetMaxRare() const {
    return GetLargestAmount(*this, rare);
}

int LootItemType::GetMaxEpic() const {
    return GetLargestAmount(*this, epic);
}

int LootItemType::GetMaxLegendary() const {
    return GetLargestAmount(*this, legendary);
}

int LootItemType::GetMaxMythical() const {
    return GetLargestAmount(*this, mythical);
}

// False only for a fixed amount that is certain and all common.
bool LootItemType::RequiresOnline() const {
    return min != max || IsRandom() || rare > 0 || epic > 0 || legendary > 0 || mythical > 0;
}

// A rarity outside Rare to Mythical is judged by the common share here, whereas
// `GetRarityDistribution` gives 0 for one it does not know.
bool LootItemType::CanHandOut(Rarity rarity) const {
    const bool hasOwnShare = rarity >= Rarity::Rare && rarity <= Rarity::Mythical;
    const float share = hasOwnShare ? GetRarityDistribution(rarity) : GetCommon();
    return probability > 0 && GetLargestAmount(*this, share) > 0;
}

double LootItemType::GetValue(std::span<const double> rarityValues) const {
    // The order must match that of `rarityValues`: common first, mythical last.
    const float shares[] = {GetCommon(), rare, epic, legendary, mythical};
    double valueOfOne = 0;
    // Stops at the shorter list. With values 1 and 10 and shares of 0.8 common and 0.2 rare, one
    // item is worth 0.8 + 2 = 2.8.
    for (size_t i = 0; i < std::min(std::size(shares), rarityValues.size()); ++i) {
        valueOfOne += rarityValues[i] * shares[i];
    }
    return valueOfOne * GetMeanAmount(min, max) * probability;
}

// Shares are compared in whole parts of `RARITY_PRECISION`, so differences too small to change
// those parts do not matter.
bool LootItemType::IsSame(const LootItemType& other) const {
    return min == other.min && max == other.max && mythicalPercent() == other.mythicalPercent() &&
           legendaryPercent() == other.legendaryPercent() && epicPercent() == other.epicPercent() &&
           rarePercent() == other.rarePercent() && GetCommonAsPercent() == other.GetCommonAsPercent();
}

// The expected number of items of the rarity, held to 1: a share of 0.25 with a mean amount of 2
// gives 0.5, with a mean of 8 it gives 1 instead of 2.
float LootItemType::GetChanceOfOneOfRarity(Rarity rarity) const {
    return std::min(GetRarityDistribution(rarity) * static_cast<float>(GetMeanAmount(min, max)), 1.0F);
}

bool LootItemType::IsChanceOfOnOfRarity(Rarity rarity) const {
    const float chance = GetChanceOfOneOfRarity(rarity);
    return chance > 0 && chance < 1;
}

// Lookups return references to these, so the result of a miss stays valid after the table is gone.
const LootItem Loot::empty;
const LootItemType Loot::emptyType;
const OrderedMap<std::string, LootItem> Loot::emptyItemsList;

Loot Loot::CreateFromItemAmounts(const std::vector<ItemAmountConfig>& itemAmounts) {
    Loot loot;
    for (const ItemAmountConfig& itemAmount : itemAmounts) {
        if (itemAmount.item == nullptr) {
            continue;
        }
        // The first amount of an item creates a zeroed entry and later ones find it again, so 3
        // and then 2 of one item end as `min` and `max` 5.
        LootItem& entry = loot.items[itemAmount.item->id];
        entry.item = itemAmount.item;
        entry.probability = 1;
        entry.min += itemAmount.amount;
        entry.max = entry.min;
    }
    return loot;
}

const LootItem& Loot::GetLootItem(const ItemConfig* item) const {
    return item != nullptr ? GetLootItem(item->id) : empty;
}

const LootItem& Loot::GetLootItem(const std::string& itemId) const {
    const LootItem* entry = items.Find(itemId);
    return entry != nullptr ? *entry : empty;
}

const LootItemType& Loot::GetLootItemType(ItemType itemType) const {
    const LootItemType* entry = types.Find(itemType);
    return entry != nullptr ? *entry : emptyType;
}

// Points into the table, so it must not outlive the table or a change to its items.
const LootItem* Loot::GetFirstLootItem() const {
    return items.empty() ? nullptr : &items.begin()->second;
}

bool Loot::HasItem(const ItemConfig* item) const {
    return item != nullptr && items.contains(item->id);
}

bool Loot::IsEmpty() const {
    return items.empty() && types.empty();
}

double Loot::GetValue(const GameConfig& gameConfig) const {
    double value = 0;
    for (const auto& [id, entry] : items) {
        value += entry.GetValue();
    }
    for (const auto& [type, entry] : types) {
        // A type for which the config has no rarity values adds nothing to the sum.
        if (const auto* rarityValues = gameConfig.GetItemTypeValues(type, "reward.types")) {
            value += entry.GetValue(*rarityValues);
        }
    }
    return value;
}

bool Loot::IsSame(const Loot& otherLoot) const {
    for (const auto& [id, entry] : items) {
        const LootItem* other = otherLoot.items.Find(id);
        // Compares the certain amounts, so an entry of exactly 2 that drops by chance counts as 0
        // and differs from a guaranteed 2.
        if (other == nullptr || other->max != entry.max || other->GetMin() != entry.GetMin()) {
            return false;
        }
    }
    for (const auto& [type, entry] : types) {
        const LootItemType* other = otherLoot.types.Find(type);
        if (other == nullptr || !entry.IsSame(*other)) {
            return false;
        }
    }
    // Extra entries in the other table go unnoticed, and an empty table matches any other. Full
    // equality takes a call in both directions.
    return true;
}

// Each entry must have its item set; the pointer is read without a check.
bool Loot::ContainsMaxOwnedItems() const {
    return std::ranges::any_of(items, [](const auto& entry) { return entry.second.item->maxOwned >= 1; });
}

bool Loot::OwnsAllMaxOwnedItems(const MaxDroppableItemAmounts& maxDroppableItemAmounts) const {
    // Keeps a table with no capped item that counts from passing as fully owned.
    bool metCappedItem = false;
    for (const auto& [id, entry] : items) {
        // Owning a piece of gear does not stop its variants from dropping.
        if (entry.item->maxOwned < 1 || entry.variantsConfig.IsOnlyVariantsForItem()) {
            continue;
        }
        if (maxDroppableItemAmounts.CanDrop(entry.item)) {
            return false;
        }
        metCappedItem = true;
    }
    return metCappedItem;
}

// The same `LootItem` comes back for each of its variants; only the index tells the calls apart.
void Loot::IterateOverItemsIncludingVariants(const std::function<void(const LootItem&, int)>& onItem) const {
    for (const auto& entry : items) {
        const LootItem& lootItem = entry.second;
        ItemVariantsConfig::UnpackVariantsToItems(lootItem.variantsConfig,
                                                  [&](bool, int variantIndex) { onItem(lootItem, variantIndex); });
    }
}

std::string LootExtension::GetDebugString(const Loot& loot) {
    std::string text;
    for (const auto& [id, entry] : loot.items) {
        text += DescribeEntry(entry.item->GetDisplayName(), entry.min, entry.max, entry.probability);
    }
    for (const auto& [type, entry] : loot.types) {
        text += DescribeEntry(EnumName(type), entry.min, entry.max, entry.probability);
        // Common is left out: it is whatever the listed shares do not cover.
        for (const Rarity rarity : {Rarity::Rare, Rarity::Epic, Rarity::Legendary, Rarity::Mythical}) {
            const float share = entry.GetRarityDistribution(rarity);
            if (share > 0) {
                text += fmt::format("  {}: {}%\n", rarity, NumberToString(share * 100));
            }
        }
    }
    return text;
}

}  // namespace grix
