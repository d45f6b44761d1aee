/*
 * Answers queries by id over the tables that a load has filled. Single lookups of records mostly
 * go through LookUp or LookUpUnlessEmpty, which differ in whether an empty id counts as a miss, so
 * the choice of helper decides what gets logged. The plural methods apply a single lookup to each
 * id and either keep the nulls or strip them with WithoutMisses. GetScorePoolConfig stands apart,
 * as it can add to the content.
 */
#include <algorithm>

#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemValueConfigDto.h"
#include "content/loot/ScorePoolsConfig.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "content/tuning/AiConfig.h"
#include "content/units/UnitInfo.h"
#include "content/units/UnitTypeConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/GrixLogger.h"
#include "sdk/config/GameConfigVariationUtil.h"

namespace grix {

namespace {

/// The record of that id, or null. A miss is logged with `message` when the record is required.
template <class Handle>
Handle LookUp(const OrderedMap<std::string, Handle>& table, std::string_view id, bool required,
              fmt::format_string<const std::string_view&> message) {
    // An id that is absent and an id whose stored record is null look the same from here on. A
    // product that the parser refused is therefore reported as missing, too.
    Handle record = table.GetOr(id);
    if (record == nullptr && required) {
        GrixLogger::LogError(message, id);
    }
    return record;
}

/// The same where an empty id means that no record is wanted, and so is no miss.
template <class Handle>
Handle LookUpUnlessEmpty(const OrderedMap<std::string, Handle>& table, std::string_view id, bool required,
                         fmt::format_string<const std::string_view&> message) {
    // The test comes before the lookup, so an empty id is silent even when the record is required.
    return id.empty() ? nullptr : LookUp(table, id, required, message);
}

// Works on its own copy of the list and keeps the order of what remains. Positions no longer match
// those of the ids, so callers can't pair the two by index.
template <class Handle>
std::vector<Handle> WithoutMisses(std::vector<Handle> records) {
    std::erase(records, nullptr);
    return records;
}

}  // namespace

const ItemConfig* GameConfig::GetItem(std::string_view itemId, bool required) const {
    return LookUpUnlessEmpty(items, itemId, required, "Failed to get item: {}");
}

// Index 0 stands for the item itself and needs no equipment. A missing item returns here as well,
// so it is logged once by GetItem and not again as a missing variant.
const ItemConfig* GameConfig::GetItemWithVariant(std::string_view itemId, int variantIndex, bool required) const {
    const ItemConfig* item = GetItem(itemId, required);
    if (item == nullptr || variantIndex == 0) {
        return item;
    }
    // The order of the two tests matters: `equipment` is dereferenced only once the item is known
    // to be equipment.
    if (!item->IsEquipment() || item->equipment->GetVariant(variantIndex) == nullptr) {
        GrixLogger::LogError("Trying to get ItemConfig with a variant that doesn't exist ({}: variantIndex = {})",
                             itemId, variantIndex);
        return item;
    }
    return item->CloneToEquipmentVariant(variantIndex);
}

// The result has one entry for each id, in the same order, so index i of one belongs to index i of
// the other.
std::vector<const ItemConfig*> GameConfig::GetItems(const std::vector<std::string>& itemIds, bool required) const {
    return Map(itemIds, [&](const std::string& id) { return GetItem(id, required); });
}

// The lookup is optional, so asking about an unknown id logs nothing.
bool GameConfig::IsItemAvailable(std::string_view itemId) const {
    const ItemConfig* item = GetItem(itemId, false);
    return item == nullptr || item->available;
}

const ChestConfig* GameConfig::GetChest(std::string_view chestId, bool required) const {
    return LookUpUnlessEmpty(chests, chestId, required, "Failed to get chest: {}");
}

// An empty id counts as a miss here and is logged.
const Recipe* GameConfig::GetRecipe(std::string_view recipeId) const {
    return LookUp(recipes, recipeId, true, "Missing recipe '{}'");
}

// An empty id means that no node is wanted, and gives null without a log.
const LootNode* GameConfig::GetLootNode(std::string_view lootNodeId) const {
    return LookUpUnlessEmpty(lootNodes, lootNodeId, true, "Failed to find loot node: {}");
}

// Two kinds of absence give different results. Without any item values, every type gets the shared
// array of zeros, which is not null; with them, a type that they lack gives null, so callers still
// have to check.
const RarityValues* GameConfig::GetItemTypeValues(ItemType itemType, std::string_view logHint) const {
    return itemValues == nullptr ? &unknownTypeValues : itemValues->GetItemTypeValues(itemType, logHint);
}

const UnitTypeConfig* GameConfig::GetUnit(std::string_view unitId, bool required) const {
    return LookUpUnlessEmpty(units, unitId, required, "Missing unit in game config: {}");
}

const UnitTypeConfig* GameConfig::GetUnit(const UnitInfo& unitInfo, bool required) const {
    return GetUnit(unitInfo.unitId, required);
}

std::vector<const UnitTypeConfig*> GameConfig::GetUnits(const std::vector<std::string>& unitIds, bool required) const {
    return Map(unitIds, [&](const std::string& id) { return GetUnit(id, required); });
}

std::vector<const UnitTypeConfig*> GameConfig::GetUnits(const std::vector<UnitInfo>& unitInfos, bool required) const {
    return Map(unitInfos, [&](const UnitInfo& info) { return GetUnit(info, required); });
}

// try_emplace leaves an element that is already taken alone, so earlier ids win. If "a" and "c"
// share one element and "b" has another, the list {"a", "b", "c"} gives "a" and "b". Ids without a
// unit are skipped.
OrderedMap<UnitElement, std::string> GameConfig::GetLineupFromList(const std::vector<std::string>& list) const {
    OrderedMap<UnitElement, std::string> lineup;
    for (const std::string& id : list) {
        if (const UnitTypeConfig* unit = GetUnit(id, true)) {
            lineup.try_emplace(unit->element, id);
        }
    }
    return lineup;
}

// The blank record is static, so the returned reference stays valid after a miss, and all misses
// share it.
const UnitRankCostReward& GameConfig::GetUnitRankCostReward(Rarity unitRarity) const {
    static const UnitRankCostReward kBlank;
    if (const UnitRankCostReward* costReward = unitRankCostRewards.GetOr(unitRarity)) {
        return *costReward;
    }
    GrixLogger::LogError("Missing cost reward for rarity: {}", unitRarity);
    return kBlank;
}

const LineupFiltersConfig* GameConfig::GetLineupFilters(std::string_view lineupFilterId) const {
    return LookUpUnlessEmpty(lineupFilters, lineupFilterId, true, "Missing lineup filter in game config: {}");
}

// An empty id is logged here, unlike in GetLineupFilters, which passes over it silently.
const UnitFiltersConfig* GameConfig::GetUnitFilters(std::string_view unitFilterId) const {
    if (unitFilterId.empty()) {
        GrixLogger::LogError("Unit filter in game config is empty or null: ");
        return nullptr;
    }
    return LookUp(unitFilters, unitFilterId, true, "Missing unit filter in game config: {}");
}

// A miss is not logged, so GetBuffs drops unknown ids without a trace: {"a", "x", "b"} with "x"
// unknown gives two buffs.
const BuffConfig* GameConfig::GetBuff(std::string_view buffId) const {
    return buffs.GetOr(buffId);
}

std::vector<const BuffConfig*> GameConfig::GetBuffs(const std::vector<std::string>& buffIds) const {
    return WithoutMisses(Map(buffIds, [this](const std::string& id) { return GetBuff(id); }));
}

// An empty id is looked up like any other, and so logged when the config is required.
const AiConfig* GameConfig::GetAiConfig(std::string_view aiConfigId, bool required) const {
    return LookUp(aiConfigs, aiConfigId, required, "Ai config missing for aiConfigId: {}");
}

// Reads pointers that are null until the load sets them. A bot type without a case of its own
// falls out of the switch to the default config.
const AiConfig* GameConfig::GetAiConfig(BotType botType) const {
    switch (botType) {
        case BotType::Dumb:
            return dumbAiConfig;
        case BotType::Easy:
            return easyAiConfig;
        case BotType::Medium:
            return mediumAiConfig;
        case BotType::Hard:
            return hardAiConfig;
    }
    return defaultAiConfig;
}

// The overrides of a unit are an ordinary AI config under a derived id: unit "u1" reads
// "ai_score_unit_override_u1". Having none is normal, so the lookup is optional and the result is
// an empty map. The scores are copied, so changing the result leaves the config alone.
OrderedMap<AiScoreReason, int> GameConfig::GetAiScoreOverridesForUnit(std::string_view unitId) const {
    const AiConfig* overrides = GetAiConfig(fmt::format("ai_score_unit_override_{}", unitId), false);
    return overrides == nullptr ? OrderedMap<AiScoreReason, int>() : overrides->baseScores;
}

float GameConfig::GetGameSpeed(int gameSpeedSetting) const {
    return GetCapped(gameSpeeds, gameSpeedSetting);
}

std::string GameConfig::GetGameSpeedText(int gameSpeedSetting) const {
    return GetCapped(gameSpeedTexts, gameSpeedSetting);
}

const LocationConfig* GameConfig::GetLocation(std::string_view locationId, bool required) const {
    return LookUpUnlessEmpty(locations, locationId, required, "Failed to get location '{}'");
}

// Calls LookUp rather than GetLocation, so that an empty id in the list is logged as a miss too.
std::vector<const LocationConfig*> GameConfig::GetLocations(const std::vector<std::string>& locationIds) const {
    return Map(locationIds,
               [this](const std::string& id) { return LookUp(locations, id, true, "Failed to get location '{}'"); });
}

// Does without LookUp because a miss is a warning here, not an error. An empty id is reported in
// the same way.
std::shared_ptr<const QuestConfig> GameConfig::GetQuest(std::string_view questId) const {
    std::shared_ptr<const QuestConfig> quest = quests.GetOr(questId);
    if (quest == nullptr) {
        GrixLogger::LogWarning("Missing quest in gameconfig: {}", questId);
    }
    return quest;
}

std::vector<std::shared_ptr<const QuestConfig>> GameConfig::GetQuests(const std::vector<std::string>& questIds) const {
    return Map(questIds, [this](const std::string& id) { return GetQuest(id); });
}

// Null stands both for an unknown id and for a scheduler that the parser refused; neither is
// logged.
std::shared_ptr<const SchedulerConfig> GameConfig::GetScheduler(std::string_view schedulerId) const {
    return schedulers.GetOr(schedulerId);
}

// Can write although it is const, because the constness of the unique_ptr does not extend to the
// section it points to. The first call for an unknown id stores a pool, and later calls find that
// one; an existing pool keeps its own type.
const ScorePoolConfig& GameConfig::GetScorePoolConfig(const std::string& id) const {
    return scorePools->scorePools.try_emplace(id, ScorePoolConfig{ScorePoolType::Highest}).first->second;
}

std::string GameConfig::GetVariationName() const {
    return GameConfigVariationUtil::GetVariationNames(variations);
}

// LookUpUnlessEmpty would pass over an empty id, so a required one is logged here first. The
// result is null either way, and no id is logged twice.
std::shared_ptr<const Product> GameConfig::GetProduct(std::string_view productId, bool required) const {
    if (productId.empty() && required) {
        GrixLogger::LogError("Missing required product in gameconfig: null");
    }
    return LookUpUnlessEmpty(products, productId, required, "Missing product in gameconfig: {}");
}

// An empty id counts as a miss, unlike in GetProductVisualization.
const PlacementConfig* GameConfig::GetProductPlacement(std::string_view productPlacementId, bool required) const {
    return LookUp(productPlacements, productPlacementId, required, "Failed to find product placement: {}");
}

std::vector<const PlacementConfig*> GameConfig::GetProductPlacements(
    const std::vector<std::string>& productPlacementConfigIds) const {
    return WithoutMisses(
        Map(productPlacementConfigIds, [this](const std::string& id) { return GetProductPlacement(id, true); }));
}

const ProductVisualizationConfig* GameConfig::GetProductVisualization(std::string_view productVisualizationId,
                                                                      bool required) const {
    return LookUpUnlessEmpty(productVisualizations, productVisualizationId, required,
                             "Failed to find product visualization: {}");
}

// The lookup is optional, so this can test for a visualization without logging an error.
bool GameConfig::HasProductVisualization(std::string_view productVisualizationId) const {
    return GetProductVisualization(productVisualizationId, false) != nullptr;
}

// Neither this nor the two lookups below log a miss, so a null result is the caller's only sign of
// it.
const StoreLayoutConfig* GameConfig::GetStoreLayoutConfig(std::string_view storeLayoutId) const {
    return storeLayouts.GetOr(storeLayoutId);
}

const StoreLayoutConfig* GameConfig::GetQuestLayoutConfig() const {
    return GetStoreLayoutConfig(questLayout);
}

const StoreSectionConfig* GameConfig::GetStoreSectionWithDisplayLocation(std::string_view displayLocation) const {
    return firstStoreSectionsWithDisplayLocation.GetOr(displayLocation);
}

const ItemConfig* GameConfig::GetGameModeStoreSpecificCurrency(std::string_view storeId) const {
    return gameModeStoreSpecificCurrency.GetOr(storeId, standardItems.hcItem);
}

// Compares addresses, not ids, across the currencies of all stores. The premium currency, which
// the lookup above falls back on, counts only if some store lists it.
bool GameConfig::IsGameModeStoreSpecificCurrency(const ItemConfig* item) const {
    return std::ranges::any_of(gameModeStoreSpecificCurrency,
                               [item](const auto& entry) { return entry.second == item; });
}

// The toggle chooses between the list that the parser filled and the one in the display location
// section. Either is copied, so the caller may change the result.
std::vector<std::string> GameConfig::GetFindItemLocations() const {
    return featureToggleFindItemLocationsConfig ? findItemLocations
                                                : productDisplayLocationConfig->itemFindChestLocations;
}

}  // namespace grix
