/*
 * Collects the possible and certain items of a reward and puts them in display order. Entries are
 * added first; the list functions then join, deduplicate and sort them. One rank number leads the
 * order: a fixed rank for some standard items and event currencies, otherwise rarity plus item
 * type. Duplicate checks compare the item and its range, so one item with two ranges stays as two
 * entries.
 */
#include "progress/rewards/LootContent.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"

namespace grix {
namespace {

constexpr int eventCurrencyRank = 650;

struct TypeRank {
    ItemType type;
    int rank;
};

// Ranks stay below 100, the step between rarities, so the type only orders items within one
// rarity. A type missing here ranks 0.
constexpr TypeRank typeRanks[] = {
    {ItemType::Currency, 5},
    {ItemType::AbilityDust, 6},
    {ItemType::AbilityLevelUpComponent, 7},
    {ItemType::AbilityLevelUpComponentRunin, 8},
    {ItemType::SpellDust, 9},
    {ItemType::SpellReagent, 10},
    {ItemType::SpellMastery, 11},
    {ItemType::IdolRoleMaterial, 12},
    {ItemType::IdolSlotMaterial, 13},
    {ItemType::IdolMineralMaterial, 14},
    {ItemType::IdolCoreMaterial, 15},
    {ItemType::IdolMold, 16},
    {ItemType::Idol, 17},
    {ItemType::CreatureStone, 18},
};

}  // namespace

void LootContent::AddPossibleItem(const ItemConfig* item, int min, int max) {
    possibleItems.push_back({item, min, max});
}

// Scales both bounds: an entry of 1 - 2 with `num` 3 becomes 3 - 6. `items` must not be this
// object's own `possibleItems`, since adding to a vector can invalidate a running iteration over
// it.
void LootContent::AddPossibleItems(const std::vector<ItemMinMax>& items, int num) {
    for (const ItemMinMax& entry : items) {
        AddPossibleItem(entry.item, num * entry.min, num * entry.max);
    }
}

void LootContent::AddGuaranteed(const ItemConfig* item, int min, int max, int cap) {
    if ((min == 0 && max == 0) || cap == 0 || item == nullptr) {
        return;
    }

    // A repeated item adds to its existing entry, so the cap below limits the running total and
    // not the single addition: 3 held, 4 more and a cap of 5 leave 5.
    LootItem& entry = guaranteedItems.try_emplace(item->id, LootItem{.item = item, .probability = 1}).first->second;
    entry.min += min;
    entry.max += max;
    if (cap > 0) {
        entry.min = std::min(entry.min, cap);
        entry.max = std::min(entry.max, cap);
    }
}

void LootContent::GetGuaranteed(std::vector<ItemMinMax>& list) const {
    for (const auto& [itemId, entry] : guaranteedItems) {
        list.push_back({entry.item, entry.GetMin(), entry.max});
    }
}

void LootContent::SortPossibleItems(const GameConfig& gameConfig) {
    SortItemList(possibleItems, gameConfig);
}

void LootContent::MergeDuplicatesOnSortedContent() {
    for (size_t i = 0; i < possibleItems.size(); ++i) {
        // `i` stays put until the next entry differs, so a run of three equal entries shrinks to
        // one.
        while (i + 1 < possibleItems.size() && possibleItems[i + 1].IsSame(possibleItems[i])) {
            possibleItems.erase(possibleItems.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
    }
}

void LootContent::GetSortedItems(std::vector<ItemMinMax>& output, const GameConfig& gameConfig) const {
    output.clear();
    GetGuaranteed(output);
    for (const ItemMinMax& entry : possibleItems) {
        // `output` also holds the possible entries already copied, so this drops repeats among
        // them too, even if `possibleItems` is unsorted.
        if (!IsItemMinMaxInList(output, entry)) {
            output.push_back(entry);
        }
    }
    SortItemList(output, gameConfig);
}

int LootContent::GetItemTypeSort(ItemType itemType) {
    const auto found = std::ranges::find(typeRanks, itemType, &TypeRank::type);
    return found != std::end(typeRanks) ? found->rank : 0;
}

int LootContent::GetRaritySort(Rarity rarity) {
    return static_cast<int>(rarity) * 100;
}

int LootContent::GetItemSort(const GameConfig& gameConfig, const ItemConfig* item) {
    if (item == nullptr) {
        return 0;
    }
    const auto& standard = gameConfig.standardItems;
    // Matched by pointer. Ranks 450 to 455 lie above rarity value 4, which reaches 418 at most,
    // and below value 5, which starts at 500.
    const struct {
        const ItemConfig* item;
        int rank;
    } fixedRanks[] = {
        {standard.chestTokenMain, 455},
        {standard.chestTokenProgression3, 454},
        {standard.chestTokenProgression3_2, 454},
        {standard.chestTokenProgression2, 453},
        {standard.chestTokenProgression1, 452},
        {standard.hcItem, 451},
        {standard.goldItem, 450},
    };
    for (const auto& fixed : fixedRanks) {
        if (fixed.item == item) {
            return fixed.rank;
        }
    }
    if (std::ranges::find(item->allTags, "eventcurrency") != item->allTags.end()) {
        return eventCurrencyRank;
    }
    return GetItemTypeSort(item->itemType) + GetRaritySort(item->rarity);
}

void LootContent::SortItemList(std::vector<ItemMinMax>& items, const GameConfig& gameConfig) {
    // Range and id break ties in rank, which brings equal entries side by side, as
    // MergeDuplicatesOnSortedContent needs.
    std::ranges::stable_sort(items, [&](const ItemMinMax& a, const ItemMinMax& b) {
        const int rankA = GetItemSort(gameConfig, a.item);
        const int rankB = GetItemSort(gameConfig, b.item);
        if (rankA != rankB) {
            return rankA > rankB;
        }
        if (a.min != b.min) {
            return a.min > b.min;
        }
        if (a.max != b.max) {
            return a.max > b.max;
        }
        const std::string_view idA = a.item != nullptr ? std::string_view(a.item->id) : std::string_view();
        const std::string_view idB = b.item != nullptr ? std::string_view(b.item->id) : std::string_view();
        return idA > idB;
    });
}

bool LootContent::IsItemMinMaxInList(const std::vector<ItemMinMax>& items, const ItemMinMax& itemMinMax) {
    return std::ranges::any_of(items, [&](const ItemMinMax& entry) { return entry.IsSame(itemMinMax); });
}

}  // namespace grix
