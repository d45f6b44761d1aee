#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameConfig.h"

/// The steps of GameConfig::Init, which alone knows their order. Each takes time in proportion to the tables it walks.
namespace grix::ContentInit {

/// The id that a required property holds; empty when it is missing.
std::string GetNamedId(const GameConfig& gameConfig, std::string_view property);
/// The product whose id a required property holds.
std::shared_ptr<const Product> GetNamedProduct(const GameConfig& gameConfig, std::string_view property, bool required);

// Records that the code knows by name
void InitStandardItems(GameConfig& gameConfig);
void InitStandardProducts(GameConfig& gameConfig);
void InitStandardLocations(GameConfig& gameConfig);
void InitStandardQuests(GameConfig& gameConfig);
void InitStandardUnits(GameConfig& gameConfig);
void InitStandardChests(GameConfig& gameConfig);
void InitStandardSchedulers(GameConfig& gameConfig);
void InitLocks(GameConfig& gameConfig);

// Tuning values
void InitSettings(GameConfig& gameConfig);
void InitPowerCalculationFactors(GameConfig& gameConfig);
/// The player's level and attunement tables; a missing list leaves a table empty, unlogged.
void InitPlayerLevelXpTable(GameConfig& gameConfig);
void InitPlayerAttunementXpTable(GameConfig& gameConfig);
void InitPlayerAttunementLevelCapTable(GameConfig& gameConfig);
void InitCrafting(GameConfig& gameConfig);
void InitEnergy(GameConfig& gameConfig);
void InitGuildDonationLevels(GameConfig& gameConfig);

// The campaign and its quests
void InitLocations(GameConfig& gameConfig);
/// Numbers the locations along the normal or the elite main story.
void UpdateCampaignLocationOrder(GameConfig& gameConfig, bool elite);
void InitQuests(GameConfig& gameConfig);
/// Marks each quest with its chain and its place in it. The last chain that lists a quest wins.
void InitQuestConfigSequences(const GameConfig::Table<QuestSequenceConfig>& questSequences);

// Items and units
void InitItems(GameConfig& gameConfig);
void InitRecipes(GameConfig& gameConfig);
void InitAutoMigrateRecipeGroups(const GameConfig::Table<Recipe>& recipes,
                                 std::vector<std::vector<const Recipe*>>& autoMigrateRecipeGroups);
void InitItemValues(GameConfig& gameConfig);
void InitUnitLootNodes(GameConfig& gameConfig);
void InitUnits(GameConfig& gameConfig);
void InitUnitIdols(GameConfig& gameConfig);

// The store
void InitGameModeStoreSpecificCurrencies(GameConfig& gameConfig);
void InitProducts(GameConfig& gameConfig);
void InitDirectGoldPurchaseLevels(GameConfig& gameConfig);
void InitDirectChestTokenProducts(GameConfig& gameConfig);
void InitStoreLayoutCache(GameConfig& gameConfig);

// Game modes
void InitPvp(GameConfig& gameConfig);
void InitAiConfigs(GameConfig& gameConfig);
void InitCrusades(GameConfig& gameConfig);
void InitBounties(GameConfig& gameConfig);
void InitTreasureCaves(GameConfig& gameConfig);
void InitGuildChallenge(GameConfig& gameConfig);

}  // namespace grix::ContentInit
