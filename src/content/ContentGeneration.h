#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "content/Rarity.h"
#include "content/items/ItemAmountConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/settings/TuningRecords.h"

namespace grix {

class EquipmentConfig;
class ItemValueConfigDto;
struct AdsConfig;
struct AiConfig;
struct BountiesConfig;
struct BuffConfig;
struct ChestOpeningVisualConfig;
struct CooldownPoolsConfig;
struct CraftingConfig;
struct CrusadesConfig;
struct EnergyConfig;
struct GemTransmutationConfig;
struct GuildBossConfig;
struct GuildConfig;
struct HeroRewardTiers;
struct HeroStatsTable;
struct LevelXpTable;
struct LineupFiltersConfig;
struct Locks;
struct LootNode;
struct OfferReTriggerConfig;
struct PlacementConfig;
struct ProductDisplayLocationConfig;
struct ProductVisualizationConfig;
struct PvpConfig;
struct PvpGameModeConfig;
struct QuestSequenceConfig;
struct Recipe;
struct Reward;
struct RewardModifierSchedules;
struct ScorePoolsConfig;
struct StoreLayoutConfig;
struct StoreSectionConfig;
struct StoreTabConfig;
struct TermsOfServiceConfig;
struct TrackingConfig;
struct TreasureCavesConfig;
struct TreasureHuntsConfig;
struct UnitFiltersConfig;
struct UnitRankCostReward;
struct UnitsHeroStatIncreasesConfig;
struct UrlConfig;

/// A gold product that is offered when up to `upperGoldLimit` gold is missing. The product may be null.
struct DirectGoldPurchaseLevel {
    int upperGoldLimit = 0;
    std::shared_ptr<const Product> product;
};

/// Everything that one load of the content made: the tables, the views over them and the records they point to.
/// GameConfig is the current generation. Every table keeps the order of the message, which tie-breaks depend on.
struct ContentGeneration {
    template <class Record>
    using Table = OrderedMap<std::string, const Record*>;
    /// For the kinds of record that server messages also create while the game runs.
    template <class Record>
    using SharedTable = OrderedMap<std::string, std::shared_ptr<const Record>>;

    ContentGeneration();
    ContentGeneration(ContentGeneration&&);
    ContentGeneration& operator=(ContentGeneration&&);
    ~ContentGeneration();

    /// A new record that lives as long as this generation, at a fixed address.
    template <class Record, class... Args>
    Record& Make(Args&&... args) {
        auto record = std::make_shared<Record>(std::forward<Args>(args)...);
        records.push_back(record);
        return *record;
    }

    /// A new record in one of the tables, with its `id` set if it has one: `content.Add(content.items, "gold")`.
    template <class Record>
    Record& Add(Table<Record>& table, const std::string& id) {
        Record& record = Make<Record>();
        table[id] = &record;
        return WithId(record, id);
    }

    template <class Record>
    Record& Add(SharedTable<Record>& table, const std::string& id) {
        auto record = std::make_shared<Record>();
        table[id] = record;
        return WithId(*record, id);
    }

    /// The digest of the game config.
    std::string version;
    /// The experiment variations that the game config was built for.
    std::vector<std::string> variations;

    // Named values. An int property is the first element of an int list.
    OrderedMap<std::string, std::string> stringProperties;
    OrderedMap<std::string, std::vector<std::string>> listsOfStrings;
    OrderedMap<std::string, std::vector<int>> listsOfInts;
    OrderedMap<std::string, std::vector<std::vector<int>>> listsOfListsOfInts;

    Table<ItemConfig> items;
    Table<UnitTypeConfig> units;
    Table<ChestConfig> chests;
    Table<LootNode> lootNodes;
    /// A scheduler that the parser refused is null.
    SharedTable<SchedulerConfig> schedulers;
    Table<LocationConfig> locations;
    SharedTable<QuestConfig> quests;
    Table<QuestSequenceConfig> questSequences;
    /// The presentation parameters of each quest visualisation.
    OrderedMap<std::string, OrderedMap<std::string, std::string>> questVisualizations;
    /// A product that the parser refused is null.
    SharedTable<Product> products;
    Table<PlacementConfig> productPlacements;
    Table<ProductVisualizationConfig> productVisualizations;
    Table<StoreLayoutConfig> storeLayouts;
    Table<Recipe> recipes;
    Table<BuffConfig> buffs;
    Table<AiConfig> aiConfigs;
    Table<LineupFiltersConfig> lineupFilters;
    Table<UnitFiltersConfig> unitFilters;
    OrderedMap<Rarity, const UnitRankCostReward*> unitRankCostRewards;
    /// The platform store's identifier of each real-money product.
    OrderedMap<std::string, std::string> realMoneyProducts;

    // Lists that the parser fills.
    std::vector<std::shared_ptr<const QuestConfig>> allQuests;
    std::vector<const LocationConfig*> allLocations;
    /// The available items that have an owned maximum.
    std::vector<const ItemConfig*> maxOwnedItems;
    std::vector<const UnitTypeConfig*> playerUnits;
    /// The store's display locations that can show where to find an item.
    std::vector<std::string> findItemLocations;
    std::vector<ItemAmountConfig> startItems;
    std::shared_ptr<const Reward> registerReferralReward;

    // Views that GameConfig::Init derives.
    /// Sorted by the order that the message gives, before the campaign is numbered anew.
    std::vector<const LocationConfig*> orderedLocations;
    /// The main story of each world of the normal campaign.
    OrderedMap<int, std::vector<const LocationConfig*>> worldLocations;
    std::vector<const ItemConfig*> allIdols;
    std::vector<DirectGoldPurchaseLevel> directGoldPurchaseLevels;
    std::vector<std::shared_ptr<const Product>> directChestTokenPurchaseProducts;
    /// Recipes whose results are converted automatically; each group starts with its largest.
    std::vector<std::vector<const Recipe*>> autoMigrateRecipeGroups;
    /// By store id; the item may be null.
    Table<ItemConfig> gameModeStoreSpecificCurrency;
    /// By display location.
    Table<StoreSectionConfig> firstStoreSectionsWithDisplayLocation;
    std::vector<int> playerAttunementLevelCapList;
    /// Null when the item-values file failed to load.
    std::shared_ptr<const ItemValueConfigDto> itemValues;
    const AiConfig* defaultAiConfig = nullptr;
    const AiConfig* dumbAiConfig = nullptr;
    const AiConfig* easyAiConfig = nullptr;
    const AiConfig* mediumAiConfig = nullptr;
    const AiConfig* hardAiConfig = nullptr;

    standard::StandardItems standardItems;
    standard::StandardProducts standardProducts;
    standard::StandardLocations standardLocations;
    standard::StandardQuests standardQuests;
    standard::StandardUnits standardUnits;
    standard::StandardChests standardChests;
    standard::StandardSchedulers standardSchedulers;
    UnitPowerCalculationFactors unitPowerCalculationFactors;
    HeroPowerCalculationFactors heroPowerCalculationFactors;
    HeroChallengeConfig heroChallenge;
    RaidConfig raid;

    // These are never null: a section that the message lacks stays blank. They are pointers so that this header needs
    // none of theirs, and so that they stay where they are when the generation retires.
    std::unique_ptr<HeroStatsTable> heroStatsTable;
    std::unique_ptr<HeroStatsTable> equipmentStatsTable;
    std::unique_ptr<LevelXpTable> playerLevelXpTable;
    std::unique_ptr<LevelXpTable> playerAttunementXpTable;
    std::unique_ptr<UnitsHeroStatIncreasesConfig> unitsHeroStatIncreases;
    std::unique_ptr<GemTransmutationConfig> gemTransmutationConfig;
    std::unique_ptr<HeroRewardTiers> rewardTiers;
    std::unique_ptr<ChestOpeningVisualConfig> chestOpeningVisualConfig;
    std::unique_ptr<TreasureHuntsConfig> treasureHunts;
    std::unique_ptr<Locks> locks;
    std::unique_ptr<GuildConfig> guild;
    std::unique_ptr<GuildBossConfig> guildBoss;
    std::unique_ptr<BountiesConfig> bounties;
    std::unique_ptr<CrusadesConfig> crusades;
    std::unique_ptr<TreasureCavesConfig> treasureCaves;
    std::unique_ptr<PvpConfig> pvp;
    std::unique_ptr<PvpGameModeConfig> pvpGameMode;
    std::unique_ptr<CooldownPoolsConfig> cooldownPools;
    std::unique_ptr<ScorePoolsConfig> scorePools;
    std::unique_ptr<EnergyConfig> energy;
    std::unique_ptr<RewardModifierSchedules> rewardModifierSchedules;
    std::unique_ptr<CraftingConfig> crafting;
    std::unique_ptr<ProductDisplayLocationConfig> productDisplayLocationConfig;
    std::unique_ptr<EquipmentConfig> equipmentConfig;
    std::unique_ptr<OfferReTriggerConfig> offerReTriggerConfig;
    std::unique_ptr<AdsConfig> adsConfig;
    std::unique_ptr<TermsOfServiceConfig> tos;
    std::unique_ptr<TrackingConfig> tracking;
    std::unique_ptr<UrlConfig> urls;
    /// The developers' store tab, which shows every offer.
    std::unique_ptr<StoreTabConfig> debugOffersStore;

    /// The products of each display location at `cachedRewardTier`, kept by GameConfig::TryGetProductsFromCache.
    mutable OrderedMap<std::string, std::vector<std::shared_ptr<const Product>>> productCache;
    mutable int cachedRewardTier = -1;

private:
    template <class Record>
    static Record& WithId(Record& record, const std::string& id) {
        if constexpr (requires { record.id = id; }) {
            record.id = id;
        }
        return record;
    }

    std::vector<std::shared_ptr<const void>> records;
};

/// Write access to a record while its load is parsed, initialised and bound, or while a test builds it.
/// The game itself only reads.
template <class Record>
Record& Edit(const Record* record) {
    return const_cast<Record&>(*record);
}

template <class Record>
Record& Edit(const std::shared_ptr<const Record>& record) {
    return Edit(record.get());
}

}  // namespace grix
