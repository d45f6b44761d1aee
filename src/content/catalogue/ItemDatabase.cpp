/*
 * Indexes the item assets and their colour variants by id for quick lookup. The maps keep views of
 * the ids and pointers to the assets, so the lists' strings and assets must outlive the database
 * unchanged.
 */
#include "content/catalogue/ItemDatabase.h"

#include "content/catalogue/Item.h"
#include "content/catalogue/ItemVisualVariants.h"
#include "core/logging/ZTLogger.h"

namespace grix {

ItemDatabase::ItemDatabase(const std::vector<const Item*>& itemList, const std::vector<std::string>& invisibleItemIds,
                           const std::vector<const ItemVisualVariants*>& uniqueItemVisualVariants) {
    // These views point into the caller's own strings, so a temporary list would leave them
    // dangling.
    invisibleItems.insert(invisibleItemIds.begin(), invisibleItemIds.end());
    for (const Item* item : itemList) {
        if (item != nullptr && !items.emplace(item->id, item).second) {
            ZTLogger::LogError("Multiple items with same id in the item database: {}", item->id);
        }
    }
    for (const ItemVisualVariants* variants : uniqueItemVisualVariants) {
        if (variants != nullptr) {
            // The first entry of an id stays here too, but a repeated one is dropped without a log
            // line.
            itemVisualVariants.emplace(variants->id, variants);
        }
    }
}

const Item* ItemDatabase::GetItem(std::string_view id) const {
    if (id.empty()) {
        return nullptr;
    }
    if (const auto found = items.find(id); found != items.end()) {
        return found->second;
    }
    // The invisible ids only silence the error: an id listed there that does have an asset was
    // already returned above.
    if (!invisibleItems.contains(id)) {
        ZTLogger::LogError("Can't find item with id: {}", id);
    }
    return nullptr;
}

const ItemVisualVariants* ItemDatabase::GetItemVisualVariants(std::string_view id) const {
    if (id.empty()) {
        return nullptr;
    }
    if (const auto found = itemVisualVariants.find(id); found != itemVisualVariants.end()) {
        return found->second;
    }
    ZTLogger::LogError("Can't find itemVisualVariants with id: {}", id);
    return nullptr;
}

}  // namespace grix
