/*
 * Links items, recipes and units to one another after parsing. InitItems gathers the idols and
 * swaps recipe ids for recipes; InitRecipes derives from the recipes which idol and mold belong
 * together and logs what is left unlinked. InitUnitIdols matches the gathered idols with the
 * player units, so it needs InitItems before it. The dismantle costs also rest on the percentage
 * that InitCrafting stores, so that has to be in place before InitRecipes.
 */
#include <algorithm>
#include <limits>

#include "base/Rounding.h"
#include "base/Strings.h"
#include "content/heroes/HeroStatsTable.h"
#include "content/init/ContentInit.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemValueConfigDto.h"
#include "content/store/Recipe.h"
#include "content/tuning/ServiceConfigs.h"
#include "content/units/UnitTypeConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/GrixLogger.h"

namespace grix::ContentInit {

namespace {

/// An idol that needs a higher rank still counts as one that the creature can wear.
constexpr int kAnyRank = 999;

void ResolveRecipe(const GameConfig& gameConfig, std::string& recipeId, const Recipe*& recipe) {
    if (!recipeId.empty()) {
        recipe = gameConfig.GetRecipe(recipeId);
        // An empty id leaves the pointer alone, so clearing it here keeps a repeated call from
        // looking the recipe up again.
        recipeId.clear();
    }
}

void InitRecipesForItem(const GameConfig& gameConfig, ItemConfig& item) {
    ResolveRecipe(gameConfig, item.buyRecipeId, item.buyRecipe);
    ResolveRecipe(gameConfig, item.sellRecipeId, item.sellRecipe);
    ResolveRecipe(gameConfig, item.craftRecipeId, item.craftRecipe);
}

void InitIdolCraftingRecipe(const Recipe& recipe) {
    const ItemAmountConfig* idol = recipe.GetFirstItemTypeFromResult(ItemType::Idol);
    const ItemAmountConfig* mold = recipe.GetItemTypeFromComponents(ItemType::IdolMold);
    if (idol == nullptr || mold == nullptr || !idol->item->idol) {
        return;
    }

    // One recipe links both directions. If several recipes make the same idol, the last in table
    // order stands.
    Edit(idol->item).idol->recipe = &recipe;
    Edit(idol->item).idol->mold = mold->item;
    Edit(mold->item).mold = IdolMoldConfig{idol->item, &recipe};
}

void InitIdolDismantleRecipe(const GameConfig& gameConfig, const Recipe& recipe) {
    const ItemAmountConfig* component = recipe.GetItemTypeFromComponents(ItemType::Idol);
    if (!recipe.dismantleRecipe || component == nullptr || !component->item->idol) {
        return;
    }

    IdolConfig& idol = *Edit(component->item).idol;
    if (idol.dismantleRecipe != nullptr) {
        GrixLogger::LogError("Setting idol dismantle recipe multiple times");
    }
    // After the log the newer recipe still replaces the older one, and the cost below follows it.
    idol.dismantleRecipe = &recipe;

    const auto gold = std::ranges::find(recipe.components, gameConfig.standardItems.goldItem, &ItemAmountConfig::item);
    const int goldAmount = gold == recipe.components.end() ? 0 : gold->amount;
    // Without a gold component the cost is 0. The product is cut to a whole number: 25 gold at a
    // percentage of 0.5 gives 12.
    idol.dismantleGoldCost =
        TruncateToInt(static_cast<float>(goldAmount) * gameConfig.crafting->idolDismantleGoldCostPercentage);
}

void ValidateIdol(const ItemConfig& item) {
    if (!item.idol || item.idol->recipe == nullptr) {
        GrixLogger::LogError("Missing recipe for idol: {}", item.id);
    }
    if (!item.idol || item.idol->mold == nullptr) {
        GrixLogger::LogError("Missing mold for idol: {}", item.id);
        // The checks below read the mold, so nothing more can be compared without one.
        return;
    }

    const ItemConfig& mold = *item.idol->mold;
    if (mold.rarity != item.rarity) {
        GrixLogger::LogError("Idol mold rarity mismatch: {} {} - {} {}", item.id, item.rarity, mold.id, mold.rarity);
    }
    if (!item.idol->unitModifier) {
        GrixLogger::LogError("Missing unit modifier for idol: {}", item.id);
    }

    const UnitFiltersConfig* filters = item.idol->GetUnitFilters();
    const std::vector<Rarity> rarities = filters == nullptr ? std::vector<Rarity>() : filters->GetRarities();
    // No filters, or filters without rarities, put no limit on the idol's rarity.
    if (!rarities.empty() && !ContainsNullSafe(rarities, item.rarity)) {
        GrixLogger::LogError("Idol rarity {} does not match filters rarity {}", item.rarity, Join(rarities, " "));
    }
}

void ValidateMold(const ItemConfig& item) {
    // An item without mold data fails both checks and logs two errors.
    if (!item.mold || item.mold->recipe == nullptr) {
        GrixLogger::LogError("Missing recipe for mold: {}", item.id);
    }
    if (!item.mold || item.mold->idol == nullptr) {
        GrixLogger::LogError("Missing idol for mold: {}", item.id);
    }
}

void ValidateIdolsAndMolds(const GameConfig& gameConfig) {
    for (const auto& [id, item] : gameConfig.items) {
        if (item->itemType == ItemType::Idol) {
            ValidateIdol(*item);
        } else if (item->itemType == ItemType::IdolMold) {
            ValidateMold(*item);
        }
    }
}

int GetFirstComponentAmount(const Recipe* recipe) {
    // The smallest int puts a recipe without components at the end of the descending sort.
    return recipe->components.empty() ? std::numeric_limits<int>::min() : recipe->components.front().amount;
}

}  // namespace

void InitItems(GameConfig& gameConfig) {
    for (const auto& [id, item] : gameConfig.items) {
        if (item->itemType == ItemType::Idol) {
            gameConfig.allIdols.push_back(item);
        }
        // Recipes are set before Validate runs, so that it sees them already resolved.
        InitRecipesForItem(gameConfig, Edit(item));
        item->Validate(gameConfig);
    }
}

void InitRecipes(GameConfig& gameConfig) {
    for (const auto& [id, recipe] : gameConfig.recipes) {
        InitIdolCraftingRecipe(*recipe);
        InitIdolDismantleRecipe(gameConfig, *recipe);
    }
    // Waits for the whole loop, as the recipe that links an idol can be anywhere in the table.
    ValidateIdolsAndMolds(gameConfig);
    InitAutoMigrateRecipeGroups(gameConfig.recipes, gameConfig.autoMigrateRecipeGroups);
}

void InitAutoMigrateRecipeGroups(const GameConfig::Table<Recipe>& recipes,
                                 std::vector<std::vector<const Recipe*>>& autoMigrateRecipeGroups) {
    OrderedMap<std::string, std::vector<const Recipe*>> groups;
    for (const auto& [id, recipe] : recipes) {
        const auto& metadata = recipe->autoConversionPopupMetadata;
        if (recipe->autoConversionPopup && metadata && !metadata->groupId.empty()) {
            groups[metadata->groupId].push_back(recipe);
        }
    }

    autoMigrateRecipeGroups = groups.Values();
    for (std::vector<const Recipe*>& group : autoMigrateRecipeGroups) {
        // Largest first amount first: amounts 5, 20, none and 10 end up as 20, 10, 5, none. Equal
        // amounts keep table order.
        std::ranges::stable_sort(group, std::greater(), GetFirstComponentAmount);
    }
}

void InitItemValues(GameConfig& gameConfig) {
    // Without a value table the items keep the value they have.
    if (gameConfig.itemValues == nullptr) {
        return;
    }
    for (const auto& [id, item] : gameConfig.items) {
        Edit(item).value = gameConfig.itemValues->GetItemValue(item);
    }
}

void InitUnitLootNodes(GameConfig& gameConfig) {
    for (const auto& [id, unit] : gameConfig.units) {
        Edit(unit).lootNodes =
            Map(unit->lootNodeIds, [&](const std::string& nodeId) { return gameConfig.GetLootNode(nodeId); });
    }
}

void InitUnits(GameConfig& gameConfig) {
    for (const auto& [id, record] : gameConfig.units) {
        UnitTypeConfig& unit = Edit(record);
        unit.aiScores = gameConfig.GetAiScoreOverridesForUnit(id);
        // AI scores go to all units; the hero stats, rank costs and ability costs below go only to
        // player units.
        if (!unit.player) {
            continue;
        }

        unit.unitHeroStatIncreases =
            gameConfig.unitsHeroStatIncreases->GetStatIncreasesForUnit(unit.element, unit.rarity);
        // Keeps the address of a record it does not own, so that record must stay in place as long
        // as the units use it.
        unit.unitRankCostReward = &gameConfig.GetUnitRankCostReward(unit.rarity);
        for (UnitAbilityLevelUpCostAtLevel& step : unit.abilityLevelUpCosts) {
            step.Init(gameConfig, unit.rarity);
        }
    }
}

void InitUnitIdols(GameConfig& gameConfig) {
    // An empty list is logged but does not stop the work; with no idols the units are given empty
    // lists.
    if (gameConfig.allIdols.empty()) {
        GrixLogger::LogError("AllIdols list is null or empty. Initialization order?");
    }
    if (gameConfig.playerUnits.empty()) {
        GrixLogger::LogError("PlayerUnits list is null or empty. Initialization order?");
    }

    for (const UnitTypeConfig* unit : gameConfig.playerUnits) {
        std::vector<const ItemConfig*> equippable;
        for (const ItemConfig* item : gameConfig.allIdols) {
            if (!item->idol) {
                GrixLogger::LogError("No idol config found for itemId with type Idol: {}", item->id);
            } else if (item->idol->CanBeUsedByUnit(*unit, kAnyRank)) {
                equippable.push_back(item);
            }
        }
        // Replaces the whole list, so a second run adds no duplicates.
        Edit(unit).equippableIdols = std::move(equippable);
    }
}

}  // namespace grix::ContentInit
