#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace grix {

struct Item;
struct ItemVisualVariants;

/// The item assets of the catalogue by id, for binding the content to them. Built for each binding; holds pointers
/// into the catalogue.
class ItemDatabase {
public:
    /// A second item with an id already present is logged and left out. Null entries are passed over.
    ItemDatabase(const std::vector<const Item*>& itemList, const std::vector<std::string>& invisibleItems,
                 const std::vector<const ItemVisualVariants*>& uniqueItemVisualVariants);

    /// Null for an empty id; for an unknown one too, with an error unless the item has no asset on purpose.
    const Item* GetItem(std::string_view id) const;
    /// Null for an empty id; for an unknown one too, with an error.
    const ItemVisualVariants* GetItemVisualVariants(std::string_view id) const;

private:
    std::unordered_map<std::string_view, const Item*> items;
    std::unordered_set<std::string_view> invisibleItems;
    std::unordered_map<std::string_view, const ItemVisualVariants*> itemVisualVariants;
};

}  // namespace grix
