/*
 * Builds display entries for an offer or reward, writes their text and joins the ones that match.
 * Each factory fills one kind of content, derives the id from it and only then calls UpdateTags,
 * which falls back on that id. Merging adds the amounts and goes through the factories again, so
 * id and tags of a joined entry are rebuilt and fields that the factories leave alone, such as
 * amountMultiplier, start from their defaults. ToString and the pairwise Merge tell the kinds
 * apart by testing which content is set.
 */
#include "ui/widgets/rewards/ProductItem.h"

#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"
#include "content/settings/StandardRecords.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {

// Without a chest config the id stays empty. GetItem knows no chests, so the tags become the id
// followed by "Chest".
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

// The id is the enum name of the type. With no content item behind the entry, that name is also
// its single tag.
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

// GetItem does not look at designed items, so the entry is tagged with its id alone, even when the
// item is set.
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
        // Any value besides the two named ones counts as campaign energy; ToString makes the same
        // choice for the name.
        default:
            entry.id = "item_energy_campaign";
            break;
    }
    entry.UpdateTags();
    // Added after UpdateTags, because that call clears the list. Experience points end up with the
    // tags "item_xp" and "Item".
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

// Depends on the id and the content, so it has to run again after either changes. It starts from
// an empty list, which drops tags that were added by hand.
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

namespace {

// A range collapses to its minimum when the maximum is not larger: 3 and 3 give "3", and so do 3
// and 0. 2 and 5 give "2 - 5" inside nobr tags, which keep the range on one line.
std::string AmountText(int min, int max) {
    if (min >= max) {
        return std::to_string(min);
    }
    return "<nobr>" + std::to_string(min) + " - " + std::to_string(max) + "</nobr>";
}

std::string NameOf(const ItemConfig* item) {
    return item != nullptr ? item->GetDisplayName() : std::string();
}

}  // namespace

// The first content that is set decides the text. A missing item leaves the name empty but keeps
// the amount, as in " x5".
std::string ProductItem::ToString(const StandardItems* standardItems, const GameConfig& gameConfig) const {
    if (lootItem) {
        return NameOf(lootItem->item) + " x" + AmountText(lootItem->min, lootItem->max);
    }
    if (lootItemType) {
        std::string name;
        if (standardItems != nullptr) {
            // The name of a kind of loot is taken from its Common visuals. Without standard items
            // or visuals only the amount is written.
            const std::optional<ItemVisuals> visuals =
                UIUtils::GetItemVisualsForItemType(itemType, Rarity::Common, *standardItems, gameConfig);
            if (visuals && visuals->visuals != nullptr) {
                name = visuals->visuals->GetDisplayName(visuals->config);
            }
        }
        return name + " x" + AmountText(lootItemType->min, lootItemType->max);
    }
    if (itemAmountConfig) {
        return NameOf(itemAmountConfig->item) + " x" + std::to_string(itemAmountConfig->amount);
    }
    // Ranges of content and designed items skip AmountText, so both ends are written even when
    // equal: 2 and 2 give "x2-2".
    if (itemMinMaxAmountConfig) {
        return NameOf(itemMinMaxAmountConfig->item) + " x" + std::to_string(itemMinMaxAmountConfig->minAmount) + "-" +
               std::to_string(itemMinMaxAmountConfig->maxAmount);
    }
    if (universeItemMinMaxAmount) {
        const Item* item = universeItemMinMaxAmount->item;
        return (item != nullptr ? item->GetDisplayName(nullptr) : std::string()) + " x" +
               std::to_string(universeItemMinMaxAmount->minAmount) + "-" +
               std::to_string(universeItemMinMaxAmount->maxAmount);
    }
    // An amount of 0, the default, means that the entry holds no points.
    if (specialItemTypeAmount >= 1) {
        const Item* item = nullptr;
        if (standardItems != nullptr) {
            item = specialItemType == SpecialItemType::ExperiencePoints ? standardItems->xpItem
                   : specialItemType == SpecialItemType::LoyaltyPoints  ? standardItems->loyaltyPointsItem
                                                                        : nullptr;
        }
        std::string name = item != nullptr ? item->GetDisplayName(nullptr) : std::string();
        // Both kinds of points also arrive here without an item when standardItems is null. They
        // then keep an empty name instead of borrowing the one of the energy item.
        if (item == nullptr && specialItemType != SpecialItemType::ExperiencePoints &&
            specialItemType != SpecialItemType::LoyaltyPoints) {
            name = NameOf(gameConfig.standardItems.energyCampaign);
        }
        return name + " x" + std::to_string(specialItemTypeAmount);
    }
    return {};
}

bool ProductItem::Merge(const ProductItem& p1, const ProductItem& p2, ProductItem& merged) {
    if (p1.lootItem && p2.lootItem) {
        const LootItem& a = *p1.lootItem;
        const LootItem& b = *p2.lootItem;
        // Chance and variants have to match as well, since the joined entry can carry just one of
        // each.
        if (p1.id != p2.id || a.probability != b.probability || !(a.variantsConfig == b.variantsConfig) ||
            p1.variantIndex != p2.variantIndex) {
            return false;
        }
        // The copy keeps the chance and variants of the first item while the ranges add up: 1 to 3
        // and 2 to 4 become 3 to 7.
        LootItem sum = a;
        sum.min = a.min + b.min;
        sum.max = a.max + b.max;
        merged = FromLootItem(sum, p1.variantIndex);
        // FromLootItem derives the id from the item; this puts back the id that both entries were
        // matched by.
        merged.id = p1.id;
        return true;
    }
    // Two kinds of loot stay apart even when their types and ranges are equal.
    if (p1.lootItemType && p2.lootItemType) {
        return false;
    }
    // From here on equal ids are required, but not sufficient: a fixed amount and a range of the
    // same item match none of the pairs below and stay separate, as do two chests.
    if (p1.id != p2.id) {
        return false;
    }
    if (p1.itemAmountConfig && p2.itemAmountConfig) {
        merged = FromItemAmount(
            ItemAmountConfig(p1.itemAmountConfig->item, p1.itemAmountConfig->amount + p2.itemAmountConfig->amount));
        return true;
    }
    if (p1.itemMinMaxAmountConfig && p2.itemMinMaxAmountConfig) {
        merged = FromItemMinMaxAmount(
            ItemMinMaxAmountConfig(p1.itemMinMaxAmountConfig->item,
                                   p1.itemMinMaxAmountConfig->minAmount + p2.itemMinMaxAmountConfig->minAmount,
                                   p1.itemMinMaxAmountConfig->maxAmount + p2.itemMinMaxAmountConfig->maxAmount));
        return true;
    }
    if (p1.universeItemMinMaxAmount && p2.universeItemMinMaxAmount) {
        merged = FromUniverseItem(
            ItemMinMaxAmount(p1.universeItemMinMaxAmount->item,
                             p1.universeItemMinMaxAmount->minAmount + p2.universeItemMinMaxAmount->minAmount,
                             p1.universeItemMinMaxAmount->maxAmount + p2.universeItemMinMaxAmount->maxAmount));
        return true;
    }
    // The ids already matched, so the type of the first entry serves for both: 100 and 50 loyalty
    // points become 150.
    if (p1.specialItemTypeAmount >= 1 && p2.specialItemTypeAmount >= 1) {
        merged = FromSpecialItem(p1.specialItemType, p1.specialItemTypeAmount + p2.specialItemTypeAmount);
        return true;
    }
    return false;
}

// Compares each entry with those after it and folds matches into the earlier one. Fixed amounts of
// A 2, B 1, A 3 become A 5, B 1. Erasing moves later entries forward, so positions held by a
// caller no longer fit.
void ProductItem::Merge(std::vector<ProductItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size();) {
            ProductItem merged;
            if (Merge(items[i], items[j], merged)) {
                items[i] = std::move(merged);
                // The next entry slides into position j, so j advances only when nothing was
                // erased; otherwise that entry would be skipped.
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                ++j;
            }
        }
    }
}

}  // namespace grix
