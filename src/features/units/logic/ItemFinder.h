#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/GameMode.h"
#include "content/Rarity.h"

namespace grix {

class GameConfig;
class UserProgression;
class UserProgressionData;
struct ItemConfig;
struct LiveEventProgressionData;
struct LocationConfig;
struct Product;
struct QuestInstanceConfig;

/// One place where the player can get an item: a heroic campaign location, a store product, a live event or a quest.
/// The item card and the unit profile draw a row from it that leads there.
struct FindItemResult {
    const ItemConfig* item = nullptr;
    const LocationConfig* location = nullptr;
    /// The location's encounter that gives the item: 1, the heroic one.
    int encounterIndex = 0;
    /// The least that the location's reward drops; merged results add up. 1 for an explicitly filtered gem.
    float averageItemYield = 0;
    bool locationReached = false;
    std::shared_ptr<const Product> product;
    /// The game-mode store that shows the product, when it is one.
    std::string storeId;
    /// The mode whose store shows the product: Campaign for the main store.
    GameMode gameMode = GameMode::Campaign;
    /// The rarity tab of that mode store.
    Rarity rarity = Rarity::Common;
    /// The products of the same mode store in other rarity tabs, starting with the result's own.
    OrderedMap<Rarity, std::shared_ptr<const Product>> productsByRarity;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::shared_ptr<QuestInstanceConfig> quest;
    /// The player can go there now.
    bool available = false;
    /// Raids made since the last restart, or the stock left.
    int numTimesAvailable = 0;
    /// Raids per restart once heroic is completed, or the product's most activations.
    int numTimesAvailableMax = 0;
    /// Heroic mode, the product's lock or the event's lock is open.
    bool unlocked = false;

    static FindItemResult Location(const LocationConfig* location, const ItemConfig* item, int encounterIndex,
                                   float averageItemYield, bool locationReached, bool canPlay, int numRaids,
                                   int maxRaids, bool heroicUnlocked);
    static FindItemResult ForProduct(const ItemConfig* item, std::shared_ptr<const Product> product,
                                     std::string storeId, int stock, bool productUnlocked, bool canGoToStore,
                                     GameMode gameMode, Rarity rarity);
    static FindItemResult Event(const ItemConfig* item, std::shared_ptr<LiveEventProgressionData> liveEvent);
    static FindItemResult GameModeStore(GameMode gameMode, std::string storeId);
    static FindItemResult Quest(const ItemConfig* item, std::shared_ptr<QuestInstanceConfig> quest);

    /// The same mode and location (both none counts), and the same store when both name one.
    bool IsSamePlaceAs(const FindItemResult& other) const;
    /// The same mode store, not the main one, in another rarity tab.
    bool IsSameGameModeStoreAs(const FindItemResult& other) const;
    bool OpensShopMenu() const;
    bool IsAvailableInDifferentRarityTabs() const { return productsByRarity.size() > 1; }
};

/// Where the player can get an item. Keeps nothing: every call reads the content, the store and the player record
/// afresh, at server time. Each search appends to the list that it is given.
namespace ItemFinder {

using Results = std::vector<FindItemResult>;

/// Idols, idol molds and gold have no find-item section.
bool CanFindItem(const ItemConfig* item, const GameConfig& gameConfig);

/// The searches of the item card's find-item section, in their order. A creature stone that is not released yet is
/// found only in the store.
void FindPlacesForItemCard(const ItemConfig* item, Results& results, UserProgression& userProgression,
                           const GameConfig& gameConfig);

void FindQuestsWithItemAsReward(const ItemConfig* item, Results& results, UserProgression& userProgression,
                                const GameConfig& gameConfig);
void FindFestivalEventsWithCurrency(const ItemConfig* item, Results& results, UserProgression& userProgression,
                                    const GameConfig& gameConfig);
void FindEventChestProductsWithChanceOfItem(const ItemConfig* item, Results& results, UserProgression& userProgression,
                                            const GameConfig& gameConfig);
/// Merges and then orders the whole list: available first, then by yield, highest first.
void FindHeroicCampaignLocationsWithItem(const ItemConfig* item, const std::vector<const LocationConfig*>& locations,
                                         Results& results, UserProgressionData& userProgressionData,
                                         const GameConfig& gameConfig);
void FindEventsWithFeaturedItem(const ItemConfig* item, Results& results, UserProgression& userProgression,
                                const GameConfig& gameConfig);
void FindActiveProductsWithItem(const ItemConfig* item, Results& results, UserProgression& userProgression,
                                const GameConfig& gameConfig, bool allowLocked);
/// Over the store locations that show where to find an item.
void FindChestProductsWithChanceOfItem(const ItemConfig* item, Results& results, UserProgression& userProgression,
                                       const GameConfig& gameConfig);
void FindChestProductsWithChanceOfItem(const std::vector<std::shared_ptr<const Product>>& products,
                                       const ItemConfig* item, Results& results, UserProgression& userProgression,
                                       const GameConfig& gameConfig, bool acceptSameLocation, bool allowLocked);
/// Appends one result when the product can be shown as a place to get the item.
void AddProductMaybe(const std::shared_ptr<const Product>& product, const ItemConfig* item, Results& results,
                     UserProgression& userProgression, const GameConfig& gameConfig, bool acceptSameLocation,
                     bool allowLocked);
/// Folds later location results of one location into the first, adding their yields.
void MergeDuplicates(Results& results);

}  // namespace ItemFinder
}  // namespace grix
