#include "ui/widgets/rewards/ProductItem.h"

#include "content/catalogue/Item.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"

namespace grix {

ProductItem ProductItem::FromChest(const ChestReward& chestReward, std::shared_ptr<const Reward> reward) {
    ProductItem entry;
    entry.chest = chestReward;
    entry.rewardWithChest = std::move(reward);
    if (chestReward.chest != nullptr) {
        entry.id = chestReward.chest->id;
    }
    entry.UpdateTags();
    return entry;
}

ProductItem ProductItem::FromLootItem(const LootItem& item, int variant) {
    ProductItem entry;
    entry.lootItem = item;
    entry.variantIndex = variant;
    entry.id = item.item != nullptr ? item.item->id : std::string();
    entry.UpdateTags();
    return entry;
}

ProductItem ProductItem::FromItemType(ItemType type, const LootItemType& typeEntry) {
    ProductItem entry;
    entry.itemType = type;
    entry.lootItemType = typeEntry;
    entry.id = EnumName(type);
    entry.UpdateTags();
    return entry;
}

ProductItem ProductItem::FromItemAmount(const ItemAmountConfig& amount) {
    ProductItem entry;
    entry.itemAmountConfig = amount;
    entry.id = amount.item != nullptr ? amount.item->id : std::string();
    entry.UpdateTags();
    return entry;
}

ProductItem ProductItem::FromItemMinMaxAmount(const ItemMinMaxAmountConfig& amount) {
    ProductItem entry;
    entry.itemMinMaxAmountConfig = amount;
    entry.id = amount.item != nullptr ? amount.item->id : std::string();
    entry.UpdateTags();
    return entry;
}

ProductItem ProductItem::FromUniverseItem(const ItemMinMaxAmount& amount) {
    ProductItem entry;
    entry.universeItemMinMaxAmount = amount;
    entry.id = amount.item != nullptr ? amount.item->id : std::string();
    entry.UpdateTags();
    return entry;
}

ProductItem ProductItem::FromSpecialItem(SpecialItemType type, int amount) {
    ProductItem entry;
    entry.specialItemType = type;
    entry.specialItemTypeAmount = amount;
    switch (type) {
        case SpecialItemType::LoyaltyPoints:
            entry.id = "item_loyalty_points";
            break;
        case SpecialItemType::ExperiencePoints:
            entry.id = "item_xp";
            break;
        default:
            entry.id = "item_energy_campaign";
            break;
    }
    entry.UpdateTags();
    entry.tags.emplace_back("Item");
    return entry;
}

const ItemConfig* ProductItem::GetItem() const {
    if (itemAmountConfig) {
        return itemAmountConfig->item;
    }
    if (lootItem) {
        return lootItem->item;
    }
    if (itemMinMaxAmountConfig) {
        return itemMinMaxAmountConfig->item;
    }
    return nullptr;
}

void ProductItem::UpdateTags() {
    tags.clear();
    if (const ItemConfig* item = GetItem()) {
        tags = item->allTags;
    } else {
        tags.push_back(id);
    }
    if (chest) {
        tags.emplace_back("Chest");
    }
}

}  // namespace grix
