#pragma once

#include <array>
#include <vector>

#include "content/items/ItemType.h"

namespace grix {

class GameConfig;
struct ChestResult;
struct ItemAmountConfig;
struct ItemMinMaxAmount;
struct RewardItem;
struct Item;

/// The order in which chests and reward screens show items: the lower rarity first, then by type, and the larger
/// amount first among items of one type.
namespace LootSorter {

inline constexpr std::array typesOrder = {
    ItemType::CreatureStone,
    ItemType::Idol,
    ItemType::IdolMold,
    ItemType::Equipment,
    ItemType::Currency,
    ItemType::AbilityDust,
    ItemType::AbilityLevelUpComponentRunin,
    ItemType::AbilityLevelUpComponent,
    ItemType::Materials,
    ItemType::IdolCoreMaterial,
    ItemType::IdolMineralMaterial,
    ItemType::IdolRoleMaterial,
    ItemType::IdolSlotMaterial,
    ItemType::Energy,
    ItemType::PlayPass,
};

/// Sorts the final loot of the chest; nothing for a null chest or one without loot.
void SortChestResult(ChestResult* chestResult);
void SortItems(std::vector<ItemAmountConfig>& itemAmounts);
void SortRewardItems(std::vector<RewardItem>& summaryItems);
/// The type's place in `typesOrder`; 99 for the types that it leaves out.
int GetCategorySortOrder(ItemType type);

}  // namespace LootSorter

/// Orders the guaranteed items of a reward: creature stones first, then hard currency, gold and raid tickets, then the
/// rest in no particular order.
class ItemAmountComparer {
public:
    explicit ItemAmountComparer(const GameConfig& gameConfig);

    /// Negative when the first comes first.
    int Compare(const ItemMinMaxAmount& itemAmount1, const ItemMinMaxAmount& itemAmount2) const;
    bool operator()(const ItemMinMaxAmount& a, const ItemMinMaxAmount& b) const { return Compare(a, b) < 0; }

private:
    std::vector<const Item*> prioList;
    const GameConfig* gameConfig;
};

}  // namespace grix
