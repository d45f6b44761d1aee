/*
 * Measures how far the player has gathered the mold materials of a recipe.
 */
#include "progress/items/CraftingProgressionData.h"

#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"

namespace grix {

void CraftingProgressionData::GetMaterialCollectionProgressForMold(const Recipe& recipe, int& progress,
                                                                   int& needed) const {
    progress = 0;
    needed = 0;
    for (const ItemAmountConfig& component : recipe.components) {
        if (component.item == nullptr || !ItemTypeExtensions::IsMoldCraftingMaterial(component.item->itemType)) {
            continue;
        }
        // Counts materials, not pieces: if a recipe asks for 5 of one and 2 of another, and the
        // player holds 5 and 1, `progress` is 1 and `needed` is 2.
        ++needed;
        if (Root().items.GetAmountOf(component.item) >= component.amount) {
            ++progress;
        }
    }
}

}  // namespace grix
