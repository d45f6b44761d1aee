#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemType.h"

namespace grix {

/// The popup that announces a conversion which happened on its own.
struct AutoConversionPopupMetadata {
    std::string headerStringId;
    std::string bodyStringId;

    /// Conversions of one group share a popup.
    std::string groupId;
};

/// Turns items into other items: buying, selling, crafting and dismantling. Owned by the content load.
struct Recipe {
    std::string id;
    std::vector<ItemAmountConfig> components;
    std::vector<ItemAmountConfig> result;
    bool autoConversionPopup = false;
    std::optional<AutoConversionPopupMetadata> autoConversionPopupMetadata;
    bool dismantleRecipe = false;

    // Each reads the first entry that fits, and gives 0 or null without one.
    int GetComponentAmount(const ItemConfig* item) const;
    const ItemAmountConfig* GetComponentItemAmount(const ItemConfig* item) const;
    const ItemAmountConfig* GetItemTypeFromComponents(ItemType itemType) const;
    const ItemAmountConfig* GetFirstItemTypeFromResult(ItemType itemType) const;
    const ItemAmountConfig* GetResultItemAmount(const ItemConfig* item) const;
};

}  // namespace grix
