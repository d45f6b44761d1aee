/*
 * Declares the readers that turn sections of the game config message into content, with the
 * aliases and helpers they share. Readers that take a writable GameConfig can create records in it
 * through Keep, while those with a const one can only look things up. Records refer to one
 * another, so the order of calls matters: a table has to be stored before a later reader resolves
 * ids against it. Items take further passes, because variants need the items and spell items need
 * the recipes.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/GameConfig.h"
#include "content/parser/GameConfigError.h"
#include "content/parser/TextReaders.h"
#include "messages/config/GameConfigDto.h"

// The steps of GameConfigParser::Parse, for the parser's own sources. Those that take the content for writing make
// their records in its current generation. Each resolves ids against the tables that are filled by then.

namespace grix {

// Forward declarations are enough here, since these types appear only in return types of functions
// that are merely declared. A source that defines or calls such a function needs the full type.
struct GuildChallengeConfig;
struct DungeonPlacementFilter;
struct UnitAbilityLevelUpCostAtLevel;
struct EquipmentSetConfig;

namespace GameConfigParser {

// Taken from ContentGeneration, so a reader's result has the very type the generation defines for
// its tables.
template <typename Record>
using Table = ContentGeneration::Table<Record>;
// Holds its records by shared pointer, which lets GetSchedulers fill one without a GameConfig to
// own them.
template <typename Record>
using SharedTable = ContentGeneration::SharedTable<Record>;
// A message section keyed by id. Where the value is itself optional, as for units and items, an id
// can be present with no record behind it, and the reader has to allow for that.
template <typename Dto>
using ById = OrderedMap<std::string, Dto>;

/// Hands a record over to the content.
template <typename Record>
const Record* Keep(GameConfig& gameConfig, Record record) {
    // The record is moved into the content, and the pointer refers to the content's instance, not
    // to the caller's. It is valid only as long as the content keeps that record.
    return &gameConfig.Make<Record>(std::move(record));
}

/// A lock as records hold it until the content's initialisation resolves it.
inline std::shared_ptr<const LockConfigDto> KeepLock(const std::optional<LockConfigDto>& lockDto) {
    // Makes a copy, so the lock does not depend on the message outliving the parse. No lock is a
    // null pointer, which code that uses the record has to expect.
    return lockDto ? std::make_shared<LockConfigDto>(*lockDto) : nullptr;
}

/// A text property as a number. A missing one is logged.
inline int GetRequiredInt(const GameConfig& gameConfig, std::string_view property, int defaultValue = 0) {
    // The flag marks the property as required, and the caller's default is handed on for the case
    // where there is no value.
    return gameConfig.GetPropertyAsInt(property, true, defaultValue);
}

// Units
using AbilityCostsByRarity = ById<std::vector<UnitAbilityLevelUpCostAtLevelDto>>;
Table<UnitTypeConfig> GetUnits(GameConfig& gameConfig, const ById<std::optional<UnitConfigDto>>& unitDtos);
// The message keys these by text, the result by Rarity, so the reader has to translate each key it
// stores.
OrderedMap<Rarity, const UnitRankCostReward*> GetUnitRankCostRewards(GameConfig& gameConfig,
                                                                     const ById<UnitRankCostRewardDto>& dtos);
std::vector<UnitAbilityLevelUpCostAtLevel> GetAbilityLevelUpCosts(const GameConfig& gameConfig,
                                                                  const AbilityCostsByRarity& unitAbilityLevelUpCosts,
                                                                  const UnitTypeConfig& unit);
// Returns nothing and gets the content as const, so it checks units that are already stored and
// cannot replace them.
void ValidateUnits(const GameConfig& gameConfig);
Table<UnitFiltersConfig> GetUnitFilters(GameConfig& gameConfig,
                                        const ById<std::vector<FilterConfigDto>>& filterConfigDtos,
                                        std::string_view logHint);
Table<LineupFiltersConfig> GetLineupFilters(GameConfig& gameConfig,
                                            const ById<std::vector<LineupFilterConfigSmallDto>>& lineupFilterDtos,
                                            std::string_view logHint);

// Items and recipes
using ItemDtos = ById<std::optional<ItemConfigDto>>;
Table<EquipmentSetConfig> GetEquipmentSets(GameConfig& gameConfig, const ById<EquipmentSetConfigDto>& equipmentSetDtos);
Table<ItemConfig> GetItems(GameConfig& gameConfig, const ItemDtos& itemConfigDtos);
// The pointers refer to the records of the given table and do not own them, so the list must not
// outlive those records.
std::vector<const ItemConfig*> GetMaxOwnedItems(const Table<ItemConfig>& items);
/// A second pass, since the variants' prices are items.
void ParseEquipmentItemVariants(GameConfig& gameConfig, const ItemDtos& itemConfigDtos);
Table<Recipe> GetRecipes(GameConfig& gameConfig, const ById<RecipeConfigDto>& recipeDtos);
// Needs the finished results of both GetItems and GetRecipes, so it has to come after the two.
void UpdateSpellItemLevelRecipes(const Table<ItemConfig>& itemConfigs, const ItemDtos& itemConfigDtos,
                                 const Table<Recipe>& recipes);

// Loot and schedules
Table<ChestConfig> GetChests(GameConfig& gameConfig, const ChestsConfigDto& chestsDto);
Table<LootNode> GetLootNodes(GameConfig& gameConfig, const LootConfigDto& lootDto);
// Gets no GameConfig and so resolves no ids against it; its place among the steps is free.
ScorePoolsConfig GetScorePools(const ScorePoolsConfigDto& poolsDto);
RewardModifierSchedules GetRewardModifierSchedules(const GameConfig& gameConfig,
                                                   const std::vector<RewardModifierScheduleDto>& scheduleDtos);
SharedTable<SchedulerConfig> GetSchedulers(const SchedulersConfigDto& schedulersDto);
// Looks up each pool's reset scheduler in gameConfig, so the schedulers have to be stored there
// before this runs.
CooldownPoolsConfig GetCooldownPools(const CooldownPoolsConfigDto& poolsDto, const GameConfig& gameConfig);

// Battle tuning
Table<BuffConfig> GetBuffs(GameConfig& gameConfig, const BuffsConfigDto& buffsDto);
Table<AiConfig> GetAiConfigs(GameConfig& gameConfig, const ById<std::optional<AiConfigDto>>& aiConfigDtos);
// The message can carry several of these tables; the id names the one wanted.
HeroStatsTable GetPlayerLevelStatsTable(const ById<PlayerLevelStatsTableDto>& playerLevelStatsTables,
                                        std::string_view playerLevelStatsTableId);
UnitsHeroStatIncreasesConfig GetUnitHeroStatIncreases(const ById<std::vector<int>>& listsOfInts);

// The store
ById<std::string> GetRealMoneyProducts(const ById<ById<ById<std::string>>>& appRealMoneyProducts,
                                       std::string_view store, std::string_view appId);
PlacementConfig GetProductPlacement(const std::string& id, const PlacementConfigDto& dto);
ProductVisualizationConfig GetProductVisualization(const GameConfig& gameConfig, const std::string& id,
                                                   const ProductVisualizationConfigDto& dto);
Table<StoreLayoutConfig> GetStoreLayouts(GameConfig& gameConfig, const ById<StoreLayoutConfigDto>& layoutDtos);
// Works on the message's layouts, not on the table from GetStoreLayouts, so it does not depend on
// that step.
std::vector<std::string> GetFindItemLocations(const ById<StoreLayoutConfigDto>& layoutDtos);

// The world, quests and game modes
Table<LocationConfig> GetLocations(GameConfig& gameConfig, const WorldConfigDto& worldDto);
QuestSequenceConfig GetQuestSequenceConfig(const GameConfig& gameConfig, const std::string& id,
                                           const QuestSequenceConfigDTO& dto);
CrusadesConfig GetCrusades(GameConfig& gameConfig, const CrusadesConfigDto& dto);
BountiesConfig GetBounties(GameConfig& gameConfig, const BountiesConfigDto& dto);
TreasureCavesConfig GetTreasureCavesConfig(GameConfig& gameConfig, const TreasureCavesConfigDto& dto);
TreasureHuntsConfig GetTreasureHunts(const GameConfig& gameConfig, const TreasureHuntsConfigDto& dto);
GuildBossConfig GetGuildBoss(const GuildBossConfigDto& dto);
GuildChallengeConfig GetGuildChallenge(const GameConfig& gameConfig, const GuildChallengeConfigDto& dto);
// Has no message argument: all it can draw on is what earlier steps have put into the GameConfig.
std::vector<DungeonPlacementFilter> GetDungeonPlacementFilterBoundaries(const GameConfig& gameConfig);

// Settings that come from the properties
HeroRewardTiers GetRewardTiers(const GameConfig& gameConfig);
// Reads integer lists through the GameConfig, so those must be stored first.
GemTransmutationConfig GetGemTransmutationConfig(const GameConfig& gameConfig);
// Takes the lists directly, so unlike its neighbours it does not need them stored in the
// GameConfig.
ChestOpeningVisualConfig GetChestOpeningVisualConfig(const ById<std::vector<int>>& listsOfInts);
OfferReTriggerConfig ParseOfferReTriggerConfig(const GameConfig& gameConfig);
UrlConfig GetUrls(const GameConfig& gameConfig);
TermsOfServiceConfig GetTermsOfService(const GameConfig& gameConfig);
TrackingConfig GetTracking(const GameConfig& gameConfig);
// An absent record, or one without a view cooldown, is logged and gives a default AdsConfig.
AdsConfig ParseAdsConfig(const std::optional<AdsConfigDto>& adsDto);

}  // namespace GameConfigParser
}  // namespace grix
