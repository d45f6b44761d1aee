/*
 * Fills a GameConfig from one config message, section by section, in an order that follows the
 * references between the sections. Parse checks the message, resets the content and hands over to
 * ParseSections, which runs properties, chests, equipment sets, units and items before the store,
 * quests and game modes. Each step writes its result into gameConfig and later steps look things
 * up there, so gameConfig is the shared state of the whole run. Optional sections that are absent
 * are skipped, while RequiredPart throws for the others.
 */
#include "content/parser/GameConfigParser.h"

#include "content/guilds/GuildConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/HeroStatsTable.h"
#include "content/items/ChestOpeningVisualConfig.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/loot/ScorePoolsConfig.h"
#include "content/modes/BountiesConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/modes/PvpConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/parser/ProductReaders.h"
#include "content/parser/QuestReaders.h"
#include "content/parser/RewardReaders.h"
#include "content/parser/SectionReaders.h"
#include "content/schedules/RewardModifierSchedules.h"
#include "content/store/HeroRewardTiers.h"
#include "content/store/PlacementConfig.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/tuning/OfferReTriggerConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "content/units/UnitTypeConfig.h"
#include "messages/config/GameConfigWrapperDto.h"

namespace grix::GameConfigParser {
namespace {

constexpr int kDefaultTranslationCheckMinutes = 20;

// GetRewardTiers gets nothing but gameConfig, which until now holds only the version from the
// message, so it has to come after these copies. Later steps use them too, for example
// ParseSettings with listsOfInts.
void ParseProperties(GameConfig& gameConfig, const GameConfigDto& dto) {
    gameConfig.listsOfInts = dto.listsOfInts;
    gameConfig.listsOfListsOfInts = dto.listsOfListsOfInts;
    gameConfig.listsOfStrings = dto.propertyLists;
    gameConfig.stringProperties = dto.properties;
    gameConfig.variations = dto.variations;
    *gameConfig.rewardTiers = GetRewardTiers(gameConfig);
}

// Without units in the message, the unit table, the player units and both filter tables are not
// filled, even if dto.filters has records.
void ParseUnits(GameConfig& gameConfig, const GameConfigDto& dto) {
    if (!dto.units) {
        return;
    }

    gameConfig.unitRankCostRewards = GetUnitRankCostRewards(gameConfig, dto.units->rankCostRewards);
    gameConfig.units = GetUnits(gameConfig, dto.units->units);
    // playerUnits shares the pointers of the units table and follows its order. It has to be
    // complete before the filters are validated.
    for (const auto& [id, unit] : gameConfig.units) {
        if (unit->player) {
            gameConfig.playerUnits.push_back(unit);
        }
    }

    // A unit filter is valid only when some player unit can match it, and line-up filters name unit filters.
    gameConfig.unitFilters = GetUnitFilters(gameConfig, dto.filters, "GameConfig.units.unitFilters");
    gameConfig.lineupFilters =
        GetLineupFilters(gameConfig, dto.units->lineupFilters, "gameConfigDto.units.lineupFilters");
}

void ParseItems(GameConfig& gameConfig, const ItemsConfigDto& dto) {
    if (!dto.items) {
        return;
    }

    // The table is assigned as a whole when GetItems returns, so nothing inside GetItems can find
    // an item of this message through gameConfig.items. The capped items, the standard items and
    // the equipment variants are therefore separate steps after it.
    gameConfig.items = GetItems(gameConfig, *dto.items);
    gameConfig.maxOwnedItems = GetMaxOwnedItems(gameConfig.items);
    gameConfig.InitStandardItems();
    ParseEquipmentItemVariants(gameConfig, *dto.items);
}

/// The parts of the units that need the items.
void FinishUnits(GameConfig& gameConfig, const GameConfigDto& dto) {
    ValidateUnits(gameConfig);
    // dto.units is read without a check in this loop: ParseUnits fills playerUnits only when
    // dto.units is present, so without it the loop has no turns.
    for (const UnitTypeConfig* unit : gameConfig.playerUnits) {
        Edit(unit).abilityLevelUpCosts = GetAbilityLevelUpCosts(gameConfig, dto.units->unitAbilityLevelUpCosts, *unit);
    }
}

/// The tables that rewards, products, quests and game modes refer to.
void ParseSharedTables(GameConfig& gameConfig, const GameConfigDto& dto) {
    if (dto.loot) {
        gameConfig.lootNodes = GetLootNodes(gameConfig, *dto.loot);
    }
    if (dto.schedulers) {
        gameConfig.schedulers = GetSchedulers(*dto.schedulers);
    }
    gameConfig.aiConfigs = GetAiConfigs(gameConfig, dto.aiConfigs);
    // Assigns through the pointer, so the object behind cooldownPools stays the same one and must
    // exist by now. The other assignments of this form work alike.
    if (dto.cooldownPools) {
        *gameConfig.cooldownPools = GetCooldownPools(*dto.cooldownPools, gameConfig);
    }
    if (dto.scorePools) {
        *gameConfig.scorePools = GetScorePools(*dto.scorePools);
    }
}

void ParseStore(GameConfig& gameConfig, const StoreConfigDto& dto, std::string_view store, std::string_view appId) {
    gameConfig.realMoneyProducts = GetRealMoneyProducts(dto.appRealMoneyProducts, store, appId);
    // Placements and visualizations are stored before the products, and all three before the
    // layouts, so each reader can find the earlier ones in gameConfig. A store section without
    // placements, visualizations or layouts throws, while a message without a store section is
    // fine.
    for (const auto& [id, placement] : RequiredPart(dto.productPlacements, "store.productPlacements")) {
        gameConfig.productPlacements[id] = Keep(gameConfig, GetProductPlacement(id, placement));
    }
    for (const auto& [id, visualization] : RequiredPart(dto.productVisualizations, "store.productVisualizations")) {
        gameConfig.productVisualizations[id] = Keep(gameConfig, GetProductVisualization(gameConfig, id, visualization));
    }
    for (const auto& [id, product] : dto.products) {
        gameConfig.products[id] = ParseProduct(id, product, gameConfig, ProductType::Product);
    }

    const auto& layouts = RequiredPart(dto.storeLayouts, "store.storeLayouts");
    gameConfig.storeLayouts = GetStoreLayouts(gameConfig, layouts);
    gameConfig.findItemLocations = GetFindItemLocations(layouts);
}

// Without a quests table the method returns before it asks for questSequences, so only a message
// with quests must have sequences too.
void ParseQuests(GameConfig& gameConfig, const QuestsConfigDto& dto) {
    if (!dto.quests) {
        return;
    }

    gameConfig.questVisualizations = dto.visualizations;
    for (const auto& [id, quest] : *dto.quests) {
        gameConfig.quests[id] = GetQuest(gameConfig, id, quest);
    }
    for (const auto& [id, sequence] : RequiredPart(dto.questSequences, "quests.questSequences")) {
        gameConfig.questSequences[id] = Keep(gameConfig, GetQuestSequenceConfig(gameConfig, id, sequence));
    }
    // A snapshot of the finished table, so it must follow the loop that fills quests.
    gameConfig.allQuests = gameConfig.quests.Values();
}

// Treasure caves are the one mode that the message must have; the others are skipped when absent.
void ParseGameModes(GameConfig& gameConfig, const GameModesConfigDto& dto) {
    if (dto.pvp) {
        // The content keeps this section in the message's own form, so it takes a copy that
        // outlives the message.
        gameConfig.pvpGameMode->pvpGameModeConfig = std::make_shared<PvpConfigDto>(*dto.pvp);
    }
    *gameConfig.treasureCaves =
        GetTreasureCavesConfig(gameConfig, RequiredPart(dto.treasureCaves, "gameModes.treasureCaves"));
    if (dto.guildBoss) {
        *gameConfig.guildBoss = GetGuildBoss(*dto.guildBoss);
    }
    // The filter boundaries come from a property and not from this record, but they are read only
    // along with a guild challenge. In that case a config without the property ends the parse.
    if (dto.guildChallenge) {
        gameConfig.guild->guildChallenge = GetGuildChallenge(gameConfig, *dto.guildChallenge);
        gameConfig.guild->dungeonPlacementFilterBoundaries = GetDungeonPlacementFilterBoundaries(gameConfig);
    }
    if (dto.crusades) {
        *gameConfig.crusades = GetCrusades(gameConfig, *dto.crusades);
    }
    if (dto.treasureHunts) {
        *gameConfig.treasureHunts = GetTreasureHunts(gameConfig, *dto.treasureHunts);
    }
    if (dto.bounties) {
        *gameConfig.bounties = GetBounties(gameConfig, *dto.bounties);
    }
}

void ParseHeroStats(GameConfig& gameConfig, const HeroConfigDto& dto) {
    *gameConfig.heroStatsTable = GetPlayerLevelStatsTable(dto.playerLevelStats, "player_level_stats_table");
    *gameConfig.equipmentStatsTable = GetPlayerLevelStatsTable(dto.playerLevelStats, "player_hero_gear_table");
}

// dto is the recipes section and dto.recipes the table in it, so a section without a table is
// skipped here. The spell levels were built in ParseItems without recipes and are completed now,
// which needs both the items and the recipes in gameConfig.
void ParseRecipes(GameConfig& gameConfig, const RecipesConfigDto& dto, const ItemsConfigDto& itemsDto) {
    if (!dto.recipes) {
        return;
    }

    gameConfig.recipes = GetRecipes(gameConfig, *dto.recipes);
    if (itemsDto.items) {
        UpdateSpellItemLevelRecipes(gameConfig.items, *itemsDto.items, gameConfig.recipes);
    }
}

// Only the reward modifier schedules and the ads take a record from dto. The rest is derived from
// gameConfig, so ParseProperties must have run.
void ParseSettings(GameConfig& gameConfig, const GameConfigDto& dto) {
    *gameConfig.unitsHeroStatIncreases = GetUnitHeroStatIncreases(gameConfig.listsOfInts);
    *gameConfig.chestOpeningVisualConfig = GetChestOpeningVisualConfig(gameConfig.listsOfInts);
    *gameConfig.rewardModifierSchedules = GetRewardModifierSchedules(gameConfig, dto.rewardModifierSchedules);
    *gameConfig.offerReTriggerConfig = ParseOfferReTriggerConfig(gameConfig);
    gameConfig.translationCheckInterval = TimeSpan::FromMinutes(
        GetRequiredInt(gameConfig, "translation_check_interval_minutes", kDefaultTranslationCheckMinutes));
    *gameConfig.urls = GetUrls(gameConfig);
    *gameConfig.tos = GetTermsOfService(gameConfig);
    *gameConfig.tracking = GetTracking(gameConfig);
    *gameConfig.adsConfig = ParseAdsConfig(dto.ads);
}

/// The order matters: each step resolves ids against the tables of the steps before it.
void ParseSections(GameConfig& gameConfig, const GameConfigDto& dto, std::string_view store, std::string_view appId) {
    ParseProperties(gameConfig, dto);
    gameConfig.chests = GetChests(gameConfig, RequiredPart(dto.chests, "chests"));

    const ItemsConfigDto& itemsDto = RequiredPart(dto.items, "items");
    // GetEquipment looks up an item's set by id, so the sets must be in place before ParseItems.
    gameConfig.equipmentConfig->equipmentSets =
        GetEquipmentSets(gameConfig, RequiredPart(itemsDto.equipmentSets, "items.equipmentSets"));
    // Units come before items because LinkGemAndUnit ties a gem to its unit while the item is
    // being read.
    ParseUnits(gameConfig, dto);
    ParseItems(gameConfig, itemsDto);
    FinishUnits(gameConfig, dto);
    ParseSharedTables(gameConfig, dto);

    if (dto.store) {
        ParseStore(gameConfig, *dto.store, store, appId);
    }
    if (dto.world) {
        gameConfig.locations = GetLocations(gameConfig, *dto.world);
        gameConfig.allLocations = gameConfig.locations.Values();
    }
    if (dto.quests) {
        ParseQuests(gameConfig, *dto.quests);
    }
    ParseGameModes(gameConfig, RequiredPart(dto.gameModes, "gameModes"));

    if (dto.hero) {
        ParseHeroStats(gameConfig, *dto.hero);
    }
    if (dto.referral) {
        gameConfig.registerReferralReward =
            GetReward(gameConfig, dto.referral->registerReferralReward, "ReferralRegisterReward");
    }
    if (dto.recipes) {
        ParseRecipes(gameConfig, *dto.recipes, itemsDto);
    }
    *gameConfig.gemTransmutationConfig = GetGemTransmutationConfig(gameConfig);
    if (dto.buffs) {
        gameConfig.buffs = GetBuffs(gameConfig, *dto.buffs);
    }
    gameConfig.startItems = GetItemAmountConfigList(gameConfig, itemsDto.startItems, "StartItems", true);
    ParseSettings(gameConfig, dto);
}

}  // namespace

void Parse(GameConfig& gameConfig, const GameConfigWrapperDto* gameConfigWrapperDto, std::string_view store,
           std::string_view appId) {
    if (gameConfigWrapperDto == nullptr) {
        ZTLogger::LogError("Failed to parse game config: null");
        return;
    }
    if (!gameConfigWrapperDto->clientGameConfig) {
        ZTLogger::LogError("No game config found");
        return;
    }

    // Runs only once a config is known to be there, so that a message without one does not clear
    // the content in use.
    gameConfig.Reset();
    gameConfig.version = gameConfigWrapperDto->clientGameConfigVersion;
    ParseSections(gameConfig, *gameConfigWrapperDto->clientGameConfig, store, appId);
}

}  // namespace grix::GameConfigParser
