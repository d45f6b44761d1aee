#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/Maybe.h"
#include "base/OrderedMap.h"
#include "content/heroes/EquipmentMap.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/schedules/TimeSlot.h"
#include "content/store/Cost.h"
#include "progress/ProgressRecord.h"

namespace grix {

struct EquipmentItemConfig;
struct EquipmentSetConfig;
struct Product;
struct ProductAmount;
struct Recipe;
struct RewardResult;
struct UnitProgressionData;

/// The player's inventory, and the one place where its counts change. Part of UserProgressionData. Unless a function
/// says that it saves, the caller does.
struct ItemProgressionData : ProgressRecord {
    /// By item id.
    using Counts = OrderedMap<std::string, int>;
    using ConvertResult = GemTransmutationConfig::ConvertResult;
    /// When the server made the reward; absent means now.
    using RewardTime = std::optional<DateTime>;

    /// The item, the amount, whether it is a cheat, and when the server made the reward.
    struct OnItemAddedEvent : StaticEvent<const ItemConfig*, int, bool, DateTime> {
        /// The subscriptions of a method that its owner had already subscribed.
        int CountDuplicates() const;
    };
    /// The item, the amount and the server time.
    using OnItemConsumedEvent = StaticEvent<const ItemConfig*, int, DateTime>;

    static inline OnItemAddedEvent onItemAdded;
    static inline OnItemConsumedEvent onItemConsumed;
    /// The item id, the amount and the source of each entry of a reward, just before it is added.
    /// LootRecorder writes them down while the loot-recording setting is on.
    static inline StaticEvent<const std::string&, int, const std::string&> onLootReceived;

    /// An entry may hold 0.
    Counts items;
    /// Not viewed since they first arrived.
    std::vector<std::string> newItems;
    std::vector<std::string> craftableIdolsNotInspected;
    /// When each was last added, in server milliseconds since 1970.
    OrderedMap<std::string, int64_t> itemTimeStamps;
    /// One bit for each colour variant of a piece of gear.
    OrderedMap<std::string, uint64_t> unlockedItemVisualVariants;

    void OnLoad();
    void Reset();
    /// Makes room for the server's counts.
    void ClearItems();

    const Counts& GetAllItems() const { return items; }
    int GetAmountOf(std::string_view itemId) const { return items.GetOr(itemId); }
    int GetAmountOf(const ItemConfig* item) const;
    bool HasItem(const ItemConfig* item) const { return GetAmountOf(item) > 0; }

    // Adding

    /// Energy and attunement experience reach their records, and spare creature stones turn into keys.
    void AddItem(const ItemConfig* item, int amount, bool isCheat, RewardTime rewardResultCreatedOnServerTime = {});
    void AddItem(const ItemConfig* item, int amount, RewardTime rewardResultCreatedOnServerTime = {});
    void AddItem(const ItemAmountConfig& itemAmount, RewardTime rewardResultCreatedOnServerTime = {});
    /// Only changes the count, and raises nothing. A start-up item is not marked as new either.
    void AddItem(const std::string& itemId, int amount, bool isStartupItem);
    void AddItems(const std::vector<ItemAmountConfig>& itemAmounts, const std::string& source, bool log,
                  RewardTime rewardResultCreatedOnServerTime = {});
    void AddLoot(Maybe<const LootResult> loot, const std::string& source, bool log,
                 RewardTime rewardResultCreatedOnServerTime = {});
    /// Settles the result's drafts, and returns the indices chosen.
    std::vector<int> AddRewardResult(RewardResult& rewardResult, const std::string& logHint, bool log);
    // Refunds.
    void AddCost(const Cost& cost);
    void AddCostAmount(const CostAmount& costAmount);

    // Consuming. Check first that the whole is affordable: an entry that is not is logged and passed over.

    bool TryConsumeItem(const ItemConfig* item, int amount);
    bool ConsumeAll(const ItemConfig* item) { return TryConsumeItem(item, GetAmountOf(item)); }
    /// What was taken: an entry that was passed over counts 0.
    Cost ConsumeCost(const Cost& cost);
    bool ConsumeCostAmount(const CostAmount& costAmount);
    void ConsumeItemAmounts(const std::vector<ItemAmountConfig>& itemAmounts);

    static void NotifyItemAdded(const ItemConfig* item, int amount, bool isCheat,
                                DateTime rewardResultCreatedOnServerTime);
    static void NotifyItemConsumed(const ItemConfig* item, int amount, DateTime serverTime);
    /// For developers: logs whoever listens to `onItemAdded` twice.
    static void ValidateListeners();

    // The stones of a creature that cannot use any more turn into keys.

    bool CanTransmuteItem(const ItemConfig* item) const;
    ConvertResult TransmuteItem(const ItemConfig* item, bool isCheat, DateTime time);
    /// What was converted, by item id. Saves if that is anything.
    OrderedMap<std::string, ConvertResult> TransmuteInventory();

    /// Takes an amount out of the server's counts, turning keys back into stones where it has converted them.
    static bool RemoveItem(const ItemAmountConfig& itemAmount, Counts& counts, const GameConfig& gameConfig,
                           const UnitProgressionData& unitProgressionData);
    /// A failure leaves `counts` partly changed.
    static bool RemoveDelayedReward(const RewardResult& rewardResult, Counts& counts, const GameConfig& gameConfig,
                                    const UnitProgressionData& unitProgressionData);

    // Crafting

    /// False for a null recipe.
    bool CanCraft(const Recipe* recipe, int numTimes, bool ignoreGoldCost) const;
    bool CraftLocally(const Recipe* recipe, int numTimes, bool save);
    /// How many components the recipe has, and how many of them are held in full.
    void GetMaterialCollectionProgressForRecipe(const Recipe& recipe, int& progress, int& needed) const;
    bool IsCraftable(const ItemConfig* item) const;
    /// Appends the idols of the molds in the inventory that lack nothing but gold.
    void GetCraftableIdols(std::vector<const ItemConfig*>& output) const;
    /// INT_MAX for a recipe that needs nothing.
    int GetMaxItemsCraftable(const Recipe& recipe, bool ignoreGold) const;
    std::vector<const ItemConfig*> GetAvailableUncollectedMolds() const;

    // Badges and times

    /// Returns whether the item was new.
    bool ViewItem(const ItemConfig* item);
    bool IsNewItem(const ItemConfig* item) const;
    // These two save after the frame.
    void QueueItemToBeInspected(const ItemConfig* item);
    void InspectItem(const ItemConfig* item);
    bool IsInQueueToBeInspected(const ItemConfig* item) const;
    void RemoveAllNonCratableItemsFromQueueToBeInspected();
    void UpdateItemTimestamp(std::string_view itemId);
    DateTime GetItemTimestamp(std::string_view itemId) const;
    int64_t GetItemTimestampMillis(std::string_view itemId) const { return itemTimeStamps.GetOr(itemId); }

    // Affording

    bool HasItemAmount(const ItemConfig* item, int amount) const { return GetAmountOf(item) >= amount; }
    bool HasItemAmount(const ItemAmountConfig& itemAmount) const;
    bool HasItemAmount(const CostAmount& costAmount) const;
    bool HasItemAmounts(const std::vector<ItemAmountConfig>& itemAmounts) const;
    bool CanAfford(const CostAmount& costAmount) const { return HasItemAmount(costAmount); }
    bool CanAffordFirstCost(const Cost& cost) const { return CanAfford(cost.itemCost1); }
    bool CanAffordCost(const Cost& cost) const { return CanAfford(cost.itemCost1) && CanAfford(cost.itemCost2); }
    bool CanAffordProduct(Maybe<const Product> product, int amount) const;
    bool CanAffordFirstCostInProduct(Maybe<const Product> product, int amount) const;
    static bool IsItemUnlockedNow(const ItemConfig* item, DateTime serverNow);

    // Missing gold can be bought with diamonds.

    bool CanBuyGoldForDiamonds(int gold) const;
    bool HasItemAmountsWithDiamondTradeIn(const std::vector<ItemAmountConfig>& itemAmounts) const;
    bool HasItemAmountsWithDiamondTradeIn(const Cost& cost) const;
    bool CanAffordProductWithGemTradeIn(Maybe<const Product> product, int amount) const;
    bool CanAffordProductWithGemTradeIn(int goldCost, int amount) const;

    // So can chest tokens.

    bool IsChestTokenCost(const CostAmount& cost, int heroLevel) const;
    std::optional<ProductAmount> GetConversionProductsForChestTokens(const CostAmount& tokenAmount,
                                                                     int heroLevel) const;
    /// Tokens that are not all held are replaced by the price of buying all of them.
    Cost GetCostWithConvertedChestTokensIfNeeded(const Cost& costs) const;
    bool CanAffordProductWithChestTokenConversion(Maybe<const Product> product, int amount) const;
    static void MergeItemAmountIntoList(std::vector<CostAmount>& itemAmountList, const CostAmount& newItemAmount);
    /// The entry's index, or -1.
    static int GetFromList(const std::vector<CostAmount>& itemAmountList, std::string_view itemId);
    /// More than two entries are logged and dropped.
    static Cost FromList(const std::vector<CostAmount>& costAmounts);

    // Hero gear

    void AddUnlockedItemVisualVariant(std::string_view itemId, uint64_t variants);
    bool IsItemVisualVariantUnlocked(const ItemConfig* item, int variantIndex) const;
    bool HasItemFromEquipmentSet(std::string_view equipmentSetId) const;
    bool HasNonDefaultItem() const;
    /// By set id: the default gear, overlaid with the pieces that are owned.
    OrderedMap<std::string, EquipmentMap> GetOwnedAvailableDesignedEquipmentSets() const;
    OrderedMap<std::string, EquipmentMap> GetAvailableDesignedSets() const;
    /// That of the first limited set that is on offer now and of which a piece is owned.
    std::optional<TimeSlot> GetTimeSpanForActiveOwnedEquipmentSet() const;
    // A set's appearances come free once all its gear is owned.
    bool IsEquipmentSetClaimable(const EquipmentSetConfig* equipmentSet) const;
    std::vector<const ItemConfig*> GetClaimableAppearancesForSet(const EquipmentSetConfig* equipmentSet) const;
    int GetHeroGearLevelForSlot(EquipmentSlot slot) const;
    /// Gaining gear does not refresh the cached value; asking without `useCached` does.
    int GetTotalHeroGearLevel(bool useCached) const;
    bool IsGearLevelHigherThanOwned(const EquipmentItemConfig& equipmentItem, int& highestLevel,
                                    int& highestCurrentlyOwned) const;

    void Describe(Archive& archive);

private:
    void ChangeCount(const std::string& itemId, int amount);
    bool HasCostAmountsWithDiamondTradeIn(const std::vector<CostAmount>& costAmounts) const;
    /// The gear that has an entry in `items`, in that order.
    std::vector<const ItemConfig*> GetHeldEquipment() const;

    mutable int cachedTotalHeroGearLevel = -1;
};

}  // namespace grix
