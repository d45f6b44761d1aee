/*
 * Builds the recipes from their messages and then connects them to the levels of spell items. The
 * two steps are separate because each side needs the other: a recipe looks up the items it uses
 * and yields, while a spell's levels point at recipes. Items therefore come first, then
 * GetRecipes, and UpdateSpellItemLevelRecipes last.
 */
#include "content/ClientPropertiesUtils.h"
#include "content/items/ItemConfig.h"
#include "content/parser/RewardReaders.h"
#include "content/parser/SectionReaders.h"
#include "content/store/Recipe.h"

namespace grix::GameConfigParser {
namespace {

// Once the popup is switched on, the parameters are required. A missing key is logged, and the
// metadata is still returned with the value that GetOr gives for it.
std::optional<AutoConversionPopupMetadata> GetRecipeAutoConversionMetadata(const RecipeConfigDto& dto,
                                                                           std::string_view recipeId) {
    if (!dto.autoConversionPopup) {
        return std::nullopt;
    }

    const auto& parameters = RequiredPart(dto.parameters, "parameters", recipeId);
    // Tests for the key before reading it, because GetOr alone would not show the difference
    // between a missing key and an empty value.
    const auto read = [&](std::string_view key) {
        if (!parameters.contains(key)) {
            ZTLogger::LogError("Recipe has autoConversionPopup but no {} set. RecipeId: {}", key, recipeId);
        }
        return parameters.GetOr(key);
    };

    AutoConversionPopupMetadata metadata;
    metadata.groupId = read("GroupId");
    metadata.headerStringId = read("HeaderStringId");
    metadata.bodyStringId = read("BodyStringId");
    return metadata;
}

Recipe GetRecipe(const GameConfig& gameConfig, const std::string& recipeId, const RecipeConfigDto& dto) {
    Recipe recipe;
    recipe.id = recipeId;
    recipe.autoConversionPopup = dto.autoConversionPopup;
    recipe.autoConversionPopupMetadata = GetRecipeAutoConversionMetadata(dto, recipeId);
    // Components and results are marked as required items, and the prefix in the hint tells in the
    // log which of the two lists had the problem.
    recipe.components = GetItemAmountConfigList(gameConfig, dto.componentItems, "components: " + recipeId, true);
    recipe.result = GetItemAmountConfigList(gameConfig, dto.resultItems, "result: " + recipeId, true);
    recipe.dismantleRecipe =
        dto.parameters && ClientPropertiesUtils::GetBoolValue(*dto.parameters, "dismantleRecipe", false, false);
    return recipe;
}

// Two cases give null: an empty id means that the level has no such recipe and is not logged,
// while an id that the table lacks is. The level in the log counts from 0, so the first level
// appears as 0.
const Recipe* FindSpellRecipe(const Table<Recipe>& recipes, const std::string& recipeId, std::string_view purpose,
                              std::string_view itemId, size_t level) {
    if (recipeId.empty()) {
        return nullptr;
    }

    const Recipe* recipe = recipes.GetOr(recipeId);
    if (recipe == nullptr) {
        ZTLogger::LogError("Missing {} \"{}\" for spell {} level {}", purpose, recipeId, itemId, level);
    }
    return recipe;
}

}  // namespace

Table<Recipe> GetRecipes(GameConfig& gameConfig, const ById<RecipeConfigDto>& recipeDtos) {
    Table<Recipe> recipes;
    for (const auto& [id, dto] : recipeDtos) {
        // The config takes the recipe over and the table holds what Keep returns, which is why
        // gameConfig is not const here as it is in most readers.
        recipes[id] = Keep(gameConfig, GetRecipe(gameConfig, id, dto));
    }
    return recipes;
}

void UpdateSpellItemLevelRecipes(const Table<ItemConfig>& itemConfigs, const ItemDtos& itemConfigDtos,
                                 const Table<Recipe>& recipes) {
    for (const auto& [id, item] : itemConfigs) {
        // Only spells have levels with recipes; other items are left untouched.
        if (!item->heroSpell) {
            continue;
        }

        std::vector<SpellLevelConfig>& levels = Edit(item).heroSpell->levels;
        for (size_t level = 0; level < levels.size(); ++level) {
            // Levels of config and message are matched by position, so the message needs at least
            // as many levels as the item. An item with a heroSpell must also have a `spell` with
            // levels in its message, as neither is tested here.
            const SpellLevelConfigDto& dto = itemConfigDtos.at(id)->spell->levels->at(level);
            levels[level].activationRecipe =
                FindSpellRecipe(recipes, dto.activationRecipeId, "activationRecipe", id, level);
            levels[level].upgradeRecipe = FindSpellRecipe(recipes, dto.upgradeRecipeId, "upgradeRecipe", id, level);
        }
    }
}

}  // namespace grix::GameConfigParser
