#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/BotType.h"
#include "content/ContentGeneration.h"
#include "content/GameMode.h"
#include "content/settings/ContentSettings.h"
#include "content/units/UnitElement.h"

namespace grix {

enum class AiScoreReason;
struct CostAmount;
struct LockConfig;
struct LockConfigDto;
struct ProductAmount;
struct ScorePoolConfig;
struct UnitInfo;

/// The root of the game's content: the tables of ContentGeneration, the values of ContentSettings, and the lookups
/// over them. There is one for the whole run. Each load resets it, has the parser fill it and calls Init; from then on
/// it is only read, on the main thread.
///
/// A lookup never throws. A miss gives null, and logs an error when the record is `required`.
class GameConfig : public ContentGeneration, public ContentSettings {
public:
    static constexpr const char* mainStoreLayoutId = "store_main";
    static constexpr const char* questLayout = "quest_main";
    static constexpr std::array<double, RarityExtension::kNumIndices> unknownTypeValues = {};

    GameConfig() = default;
    // Records point back at the root.
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    // Loading

    /// Empties the content for a new load. Records taken from the old one stay readable as long as this object lives.
    void Reset();
    /// The parser calls this as soon as the item table is filled.
    void InitStandardItems();
    /// Links the parsed records, derives the views and reads the settings. Once for each load; `values` may be null.
    /// Bad content is logged and passed over; only a lock's date that is not a number throws.
    void Init(std::shared_ptr<const ItemValueConfigDto> values);

    /// Turns a lock of the game config or of a server message into the model's; nothing for an absent one.
    std::optional<LockConfig> ParseUnlockCriteria(const LockConfigDto* unlockCriteriaDto, const std::string& logHint,
                                                  bool createSimpleCollectionRestriction) const;
    std::optional<LockConfig> ParseUnlockCriteria(const std::optional<LockConfigDto>& unlockCriteriaDto,
                                                  const std::string& logHint,
                                                  bool createSimpleCollectionRestriction) const;

    // Properties

    std::optional<std::string> GetProperty(std::string_view key, bool required) const;
    /// The default is for an optional property: a missing required one gives an empty text.
    std::string GetProperty(std::string_view key, bool required, std::string_view defaultValue) const;
    /// Reads the int list of that name, where the GetPropertyAs family reads a text property.
    int GetIntProperty(std::string_view propertyId, int defaultValue, bool required) const;
    int GetPropertyAsInt(std::string_view propertyName, bool required, int defaultValue) const;
    int64_t GetPropertyAsLong(std::string_view propertyName, bool required, int defaultValue) const;
    /// Always required.
    float GetPropertyAsFloat(std::string_view property, float defaultValue) const;
    bool GetPropertyAsBool(std::string_view propertyName, bool required, bool defaultValue) const;
    const std::vector<std::string>* GetListOfStrings(std::string_view tableId, bool required) const;
    const std::vector<int>* GetListOfInts(std::string_view tableId, bool required) const;
    // Copies, with a missing list read as an empty one.
    std::vector<std::string> GetListOfStringsOrEmpty(std::string_view tableId, bool required) const;
    std::vector<int> GetListOfIntsOrEmpty(std::string_view tableId, bool required) const;
    /// Always required. An int list of that name counts as a table of one row.
    std::optional<std::vector<std::vector<int>>> GetListOfListsOfInts(std::string_view tableId) const;

    // Items

    const ItemConfig* GetItem(std::string_view itemId, bool required = true) const;
    /// A variant that the item lacks is logged and gives the item itself.
    const ItemConfig* GetItemWithVariant(std::string_view itemId, int variantIndex, bool required = true) const;
    /// Misses stay as null entries.
    std::vector<const ItemConfig*> GetItems(const std::vector<std::string>& itemIds, bool required) const;
    /// True for an item that the content lacks, too.
    bool IsItemAvailable(std::string_view itemId) const;
    const ChestConfig* GetChest(std::string_view chestId, bool required = true) const;
    /// A miss is always logged.
    const Recipe* GetRecipe(std::string_view recipeId) const;
    /// A miss is always logged.
    const LootNode* GetLootNode(std::string_view lootNodeId) const;
    /// By rarity index; null when the item-values file lacks the type.
    const std::array<double, RarityExtension::kNumIndices>* GetItemTypeValues(ItemType itemType,
                                                                              std::string_view logHint) const;

    std::vector<const ItemConfig*> GetItemsOfType(ItemType type) const;
    std::vector<const ItemConfig*> GetItemsOfTypes(const std::vector<ItemType>& types) const;
    std::vector<const ItemConfig*> GetAllSpells() const;
    /// In the order in which attunement unlocks them.
    std::vector<const ItemConfig*> GetAllSpellsOf(SpellSlotType spellSlotType) const;
    /// Appends.
    void GetSpellMaterialItems(std::vector<const ItemConfig*>& spellMaterialItems) const;
    std::vector<const ItemConfig*> GetDiscoverableItemsForGameMode(GameMode gameMode) const;
    std::vector<const ItemConfig*> GetDiscoverableItemsForGameMode(GameMode gameMode,
                                                                   std::string_view gameModeProgressId) const;
    /// Variant 0, then variant i + 1 for each bit i of the mask.
    static std::vector<int> GetVariantsAsList(uint64_t variants);

    // Units and battles

    const UnitTypeConfig* GetUnit(std::string_view unitId, bool required = true) const;
    const UnitTypeConfig* GetUnit(const UnitInfo& unitInfo, bool required = true) const;
    // Misses stay as null entries.
    std::vector<const UnitTypeConfig*> GetUnits(const std::vector<std::string>& unitIds, bool required) const;
    std::vector<const UnitTypeConfig*> GetUnits(const std::vector<UnitInfo>& unitInfos, bool required) const;
    const UnitTypeConfig* GetAnyPlayerUnitOfElement(UnitElement element, std::optional<Rarity> rarity = {}) const;
    /// The first unit of each element.
    OrderedMap<UnitElement, std::string> GetLineupFromList(const std::vector<std::string>& list) const;
    /// A miss is logged and gives a blank record.
    const UnitRankCostReward& GetUnitRankCostReward(Rarity unitRarity) const;
    // A miss is always logged.
    const LineupFiltersConfig* GetLineupFilters(std::string_view lineupFilterId) const;
    const UnitFiltersConfig* GetUnitFilters(std::string_view unitFilterId) const;

    const BuffConfig* GetBuff(std::string_view buffId) const;
    /// Misses are left out.
    std::vector<const BuffConfig*> GetBuffs(const std::vector<std::string>& buffIds) const;
    const AiConfig* GetAiConfig(std::string_view aiConfigId, bool required = true) const;
    const AiConfig* GetAiConfig(BotType botType) const;
    OrderedMap<AiScoreReason, int> GetAiScoreOverridesForUnit(std::string_view unitId) const;
    // A setting past the last step gives the last; a negative one gives 0 and an empty text.
    float GetGameSpeed(int gameSpeedSetting) const;
    std::string GetGameSpeedText(int gameSpeedSetting) const;

    // Locations, quests and schedules

    const LocationConfig* GetLocation(std::string_view locationId, bool required = true) const;
    /// Misses are logged and stay as null entries.
    std::vector<const LocationConfig*> GetLocations(const std::vector<std::string>& locationIds) const;
    /// The last developer location that plays the level.
    const LocationConfig* GetDevLocationFromLevel(std::string_view levelId) const;
    /// A miss is always logged, as a warning.
    std::shared_ptr<const QuestConfig> GetQuest(std::string_view questId) const;
    /// Misses stay as null entries.
    std::vector<std::shared_ptr<const QuestConfig>> GetQuests(const std::vector<std::string>& questIds) const;
    std::shared_ptr<const SchedulerConfig> GetScheduler(std::string_view schedulerId) const;
    /// A pool that the content lacks is added, as one that keeps the highest score.
    const ScorePoolConfig& GetScorePoolConfig(const std::string& id) const;
    /// The names of the variations, or "Default".
    std::string GetVariationName() const;

    // The store

    std::shared_ptr<const Product> GetProduct(std::string_view productId, bool required = true) const;
    const PlacementConfig* GetProductPlacement(std::string_view productPlacementId, bool required = true) const;
    /// Misses are logged and left out.
    std::vector<const PlacementConfig*> GetProductPlacements(
        const std::vector<std::string>& productPlacementConfigIds) const;
    const ProductVisualizationConfig* GetProductVisualization(std::string_view productVisualizationId,
                                                              bool required = true) const;
    bool HasProductVisualization(std::string_view productVisualizationId) const;
    const StoreLayoutConfig* GetStoreLayoutConfig(std::string_view storeLayoutId) const;
    const StoreLayoutConfig* GetQuestLayoutConfig() const;
    const StoreTabConfig& GetDebugShowAllOffersTab() const { return *debugOffersStore; }
    const StoreSectionConfig* GetStoreSectionWithDisplayLocation(std::string_view displayLocation) const;
    /// The premium currency for a store that has none of its own.
    const ItemConfig* GetGameModeStoreSpecificCurrency(std::string_view storeId) const;
    bool IsGameModeStoreSpecificCurrency(const ItemConfig* item) const;
    std::vector<std::string> GetFindItemLocations() const;

    /// Appends those of the layout's first tab.
    void GetDisplayLocationsInStore(std::string_view storeLayoutId, std::vector<std::string>& result) const;
    /// Appends.
    void GetProductsForProductDisplayLocation(const std::string& productDisplayLocation,
                                              std::vector<std::shared_ptr<const Product>>& result,
                                              int rewardTier) const;
    /// The product that sells the cost's chest token, and how many of it cover the cost.
    std::optional<ProductAmount> GetConversionProductsForChestToken(const CostAmount& cost, int heroLevel) const;

private:
    void GetProductsForProductDisplayLocationInternal(const std::string& productDisplayLocation,
                                                      std::vector<std::shared_ptr<const Product>>& result,
                                                      int rewardTier) const;
    /// Fills the cache on a miss. Null while the content has the cache switched off.
    const std::vector<std::shared_ptr<const Product>>* TryGetProductsFromCache(
        const std::string& productDisplayLocation, int rewardTier) const;

    std::vector<ContentGeneration> retired;
};

}  // namespace grix
