/*
 * Walks the migration groups of the game config in their order and stops at the first one with a
 * craftable recipe.
 */
#include "progress/items/RecipeAutoMigrationData.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"

namespace grix {

const std::vector<const Recipe*>* RecipeAutoMigrationData::GetNextAutoMigrationRecipes() const {
    if (Root().DidGetPlayerStateOnce()) {
        return nullptr;
    }
    const ItemProgressionData& items = Root().items;
    for (const std::vector<const Recipe*>& group : Content().autoMigrateRecipeGroups) {
        if (std::ranges::any_of(group, [&items](const Recipe* recipe) { return items.CanCraft(recipe, 1, false); })) {
            // Points into the game config rather than at a copy, so it lives no longer than that
            // config.
            return &group;
        }
    }
    return nullptr;
}

}  // namespace grix
