/*
 * Collects the places where a player can get an item: quests, live events, heroic campaign
 * locations and store products. Each search appends its finds to one shared result list, and
 * `FindPlacesForItemCard` runs them in a fixed order. That order matters, because product searches
 * compare a new find with what is already in the list and may drop it or fold it into an earlier
 * entry, while the campaign search merges and sorts everything found up to then. Product finds
 * pass through `AddProductMaybe`, which checks availability, lock, visibility and cost before it
 * works out the store to show.
 */
#include "features/units/logic/ItemFinder.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/store/Product.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "content/store/StoreLayoutConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/collections/CollectionPool.h"
#include "core/time/TimeManager.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/quests/QuestsDataView.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {

// The three flags answer different questions: `locationReached` tells whether the location is
// open, `available` whether its heroic encounter can be played, and `unlocked` whether heroic play
// is open at all.
FindItemResult FindItemResult::Location(const LocationConfig* location, const ItemConfig* item, int encounterIndex,
                                        float averageItemYield, bool locationReached, bool canPlay, int numRaids,
                                        int maxRaids, bool heroicUnlocked) {
    FindItemResult result;
    result.item = item;
    result.location = location;
    result.encounterIndex = encounterIndex;
    result.averageItemYield = averageItemYield;
    result.locationReached = locationReached;
    result.available = canPlay;
    result.numTimesAvailable = numRaids;
    result.numTimesAvailableMax = maxRaids;
    result.unlocked = heroicUnlocked;
    return result;
}

// Needs a product, since its purchase limit is read without a check. A locked product can still
// make a result, with `unlocked` false, and `available` speaks of the way to the store, not of the
// stock.
FindItemResult FindItemResult::ForProduct(const ItemConfig* item, std::shared_ptr<const Product> product,
                                          std::string storeId, int stock, bool productUnlocked, bool canGoToStore,
                                          GameMode gameMode, Rarity rarity) {
    FindItemResult result;
    result.item = item;
    result.numTimesAvailable = stock;
    result.numTimesAvailableMax = product->purchaseCooldown.maxActivations;
    // Stores a shared copy under its rarity before the pointer is moved into `product` on the next
    // line; the other way round, the map would hold null. Other rarities of the same store may
    // join this map later.
    result.productsByRarity.insert_or_assign(rarity, product);
    result.product = std::move(product);
    result.storeId = std::move(storeId);
    result.unlocked = productUnlocked;
    result.available = canGoToStore;
    result.gameMode = gameMode;
    result.rarity = rarity;
    return result;
}

FindItemResult FindItemResult::Event(const ItemConfig* item, std::shared_ptr<LiveEventProgressionData> liveEvent) {
    FindItemResult result;
    result.item = item;
    result.available = true;
    // Has to be read before the pointer is moved into the result below. A null event gives a
    // result that is available but not unlocked.
    result.unlocked = liveEvent != nullptr && liveEvent->IsAvailableToPlay();
    result.liveEvent = std::move(liveEvent);
    return result;
}

// Carries just the mode and the store, with no item or product set, so `OpensShopMenu` is false
// for it unless a product is added.
FindItemResult FindItemResult::GameModeStore(GameMode gameMode, std::string storeId) {
    FindItemResult result;
    result.gameMode = gameMode;
    result.storeId = std::move(storeId);
    return result;
}

FindItemResult FindItemResult::Quest(const ItemConfig* item, std::shared_ptr<QuestInstanceConfig> quest) {
    FindItemResult result;
    result.item = item;
    result.quest = std::move(quest);
    result.available = true;
    result.unlocked = true;
    return result;
}

// An empty store id matches any store: "a" and "" count as the same place, "a" and "b" do not. Two
// product results both have no location, so for them the mode and the store id decide.
bool FindItemResult::IsSamePlaceAs(const FindItemResult& other) const {
    if (gameMode != other.gameMode || location != other.location) {
        return false;
    }
    return storeId.empty() || other.storeId.empty() || storeId == other.storeId;
}

// Pairs up offers of one game mode that differ in rarity, so they can share one entry. Campaign is
// left out, and two offers of equal rarity don't pair.
bool FindItemResult::IsSameGameModeStoreAs(const FindItemResult& other) const {
    return gameMode != GameMode::Campaign && other.gameMode == gameMode && rarity != other.rarity;
}

bool FindItemResult::OpensShopMenu() const {
    return product != nullptr &&
           (gameMode == GameMode::Campaign || gameMode == GameMode::Bounties || gameMode == GameMode::TreasureHunt);
}

namespace ItemFinder {
namespace {

// Reads the item's id as soon as there is a reward, so callers must rule out a null item first. An
// entry that names no item counts as absent.
bool HasLootItem(const Reward* reward, const ItemConfig* item) {
    if (reward == nullptr) {
        return false;
    }
    const LootItem* lootItem = reward->GetItem(item->id);
    return lootItem != nullptr && lootItem->item != nullptr;
}

/// The least the reward gives of the item; 0 when it gives none for sure.
int MinimumOf(const Reward* reward, const ItemConfig* item) {
    if (!HasLootItem(reward, item)) {
        return 0;
    }
    return reward->GetItem(item->id)->min;
}

// Finds quests that ask the player to obtain the very item in question; sending the player there
// to get it would lead in a circle. Objectives of other kinds fail the cast and are passed over.
bool HasCircularObjective(const QuestConfig& config, const ItemConfig* item) {
    return std::ranges::any_of(
        config.objectives, [item](const std::shared_ptr<const AQuestObjectiveConfig>& objective) {
            const auto* obtain = dynamic_cast<const ObtainItemQuestObjectiveConfig*>(objective.get());
            return obtain != nullptr && std::ranges::find(obtain->items, item) != obtain->items.end();
        });
}

bool IsChestToken(const ItemConfig* item, const GameConfig& gameConfig) {
    const auto& standard = gameConfig.standardItems;
    const ItemConfig* tokens[] = {standard.chestTokenMain, standard.chestTokenProgression1,
                                  standard.chestTokenProgression2, standard.chestTokenProgression3,
                                  standard.chestTokenProgression3_2};
    return std::ranges::find(tokens, item) != std::end(tokens);
}

/// Whether a quest of the section can be shown as a place to get the item.
bool QuestRewardsItem(const QuestInstanceConfig& quest, const ItemConfig* item, const UserProgressionData& player) {
    // The config check must stay first, as the circular test at the end dereferences it. A quest
    // counts only while it is visible and in progress.
    if (quest.config == nullptr || !player.questsDataView.IsQuestVisible(quest, false) ||
        player.quests.GetState(quest) != QuestState::InProgress || HasCircularObjective(*quest.config, item)) {
        return false;
    }
    const std::shared_ptr<const Reward> reward = player.quests.GetReward(quest, 0);
    if (reward == nullptr) {
        return false;
    }
    if (HasLootItem(reward.get(), item)) {
        return true;
    }
    // The item may also come from a loot node rather than stand in the reward directly; what the
    // nodes hold is asked for at the player's hero level.
    const std::vector<const ItemConfig*> lootNodeItems =
        reward->GetLootNodeItems(ProductExtension::GetHeroLevel(player), nullptr);
    return std::ranges::find(lootNodeItems, item) != lootNodeItems.end();
}

/// The display locations of the product's first tier that show it now, or none when it shows nowhere.
std::vector<std::string> VisibleDisplayLocations(const Product& product, const UserProgressionData& player) {
    if (product.content.contentTiers.empty()) {
        return {};
    }
    const auto& displayLocations = product.content.contentTiers.front().presentations.displayLocations;
    if (displayLocations.empty()) {
        return {};
    }
    // Worked out once and handed to each visibility test, so that all the locations are judged by
    // the same state. An expired product shows nowhere, whether it was bought or not.
    const ProductState state = ProductExtension::GetProductState(product, player);
    if (state == ProductState::Expired || state == ProductState::ExpiredPurchased) {
        return {};
    }
    std::vector<std::string> visible;
    for (const std::string& displayLocation : displayLocations) {
        if (ProductExtension::IsVisibleNowIn(product, player, displayLocation, state)) {
            visible.push_back(displayLocation);
        }
    }
    return visible;
}

// Looks at the first cost entry alone and blocks only on the two conversion currencies. With a
// price of 50 conversion currency and 40 owned the answer is false; a price of 50 in some other
// item gives true whatever the player owns, as does no price at all.
bool CanAffordConversionCost(const Product& product, const UserProgressionData& player, const GameConfig& gameConfig) {
    const ProductCost* cost = ProductExtension::GetProductCost(product, player);
    if (cost == nullptr || cost->items.empty()) {
        return true;
    }
    const ItemAmountConfig& first = cost->items.front();
    const auto& standard = gameConfig.standardItems;
    if (first.item == nullptr ||
        (first.item != standard.conversionCurrency && first.item != standard.conversionIdolCurrency)) {
        return true;
    }
    return player.items.GetAmountOf(first.item) >= first.amount;
}

bool IsAvailableInStore(const std::shared_ptr<const Product>& product, StoreProgressionData& store,
                        DateTime serverNow) {
    if (!store.IsProductAvailable(product, serverNow)) {
        return false;
    }
    // A product with a scheduler is settled by the availability test above; the stock and
    // ownership limits apply only to products without one.
    if (product->scheduler != nullptr) {
        return true;
    }
    return !store.OutOfStock(product) && !store.OwnsAllMaxOwned(product);
}

}  // namespace

bool CanFindItem(const ItemConfig* item, const GameConfig& gameConfig) {
    // Idols and molds are excluded by type, gold by being the one configured item.
    return item != nullptr && item->itemType != ItemType::Idol && item->itemType != ItemType::IdolMold &&
           item != gameConfig.standardItems.goldItem;
}

// Appends to `results` without clearing it, so finds of an earlier call remain and take part in
// the duplicate checks.
void FindPlacesForItemCard(const ItemConfig* item, Results& results, UserProgression& userProgression,
                           const GameConfig& gameConfig) {
    if (item == nullptr) {
        return;
    }
    // A creature stone that isn't released yet is looked up only among products that surely
    // contain it; quests, events, locations and chest chances are skipped.
    if (item->itemType == ItemType::CreatureStone && !item->UnlockedAtTime(TimeManager::ServerTimeUtc())) {
        FindActiveProductsWithItem(item, results, userProgression, gameConfig, true);
        return;
    }
    // The order decides who wins: a product find gives way to an earlier entry for the same place.
    // The campaign search also sorts the quests, festival and event chests found before it,
    // whereas the three searches after it append behind that sorted part.
    FindQuestsWithItemAsReward(item, results, userProgression, gameConfig);
    FindFestivalEventsWithCurrency(item, results, userProgression, gameConfig);
    FindEventChestProductsWithChanceOfItem(item, results, userProgression, gameConfig);
    FindHeroicCampaignLocationsWithItem(item, gameConfig.allLocations, results, userProgression.userProgressionData,
                                        gameConfig);
    FindEventsWithFeaturedItem(item, results, userProgression, gameConfig);
    FindActiveProductsWithItem(item, results, userProgression, gameConfig, true);
    FindChestProductsWithChanceOfItem(item, results, userProgression, gameConfig);
}

void FindQuestsWithItemAsReward(const ItemConfig* item, Results& results, UserProgression& userProgression,
                                const GameConfig& gameConfig) {
    const StoreLayoutConfig* layout = gameConfig.GetQuestLayoutConfig();
    if (item == nullptr || layout == nullptr) {
        return;
    }
    const UserProgressionData& player = userProgression.userProgressionData;
    const QuestsDataView& view = player.questsDataView;
    const QuestsDataView::Sort byPoints = [&view](QuestInstanceList& quests) { view.SortQuestsByPoints(quests); };

    // The list is borrowed from a pool, cleared for each section and handed back at the end. A
    // return added between here and the release would skip handing it back.
    QuestInstanceList quests = ListPool<std::shared_ptr<QuestInstanceConfig>>::Get();
    for (const StoreTabConfig& tab : layout->tabs) {
        for (const StoreSectionConfig& section : tab.sections) {
            quests.clear();
            view.GetVisibleQuestsForDisplayLocation(quests, section.displayLocation, true, byPoints, true);
            // Takes the first fitting quest in order of points, so a section adds at most one
            // result, however many of its quests give the item.
            const auto found = std::ranges::find_if(quests, [&](const std::shared_ptr<QuestInstanceConfig>& quest) {
                return quest != nullptr && QuestRewardsItem(*quest, item, player);
            });
            if (found != quests.end()) {
                results.push_back(FindItemResult::Quest(item, *found));
            }
        }
    }
    ListPool<std::shared_ptr<QuestInstanceConfig>>::Release(std::move(quests));
}

void FindFestivalEventsWithCurrency(const ItemConfig* item, Results& results, UserProgression& userProgression,
                                    const GameConfig& /*gameConfig*/) {
    const std::shared_ptr<LiveEventProgressionData> festival =
        userProgression.userProgressionData.liveEvents.GetActiveFestivalEvent();
    // The festival counts only when the item is its own currency, compared by pointer; at most one
    // result is added.
    if (item != nullptr && festival != nullptr && festival->currencyItem == item) {
        results.push_back(FindItemResult::Event(item, festival));
    }
}

void FindEventChestProductsWithChanceOfItem(const ItemConfig* item, Results& results, UserProgression& userProgression,
                                            const GameConfig& gameConfig) {
    if (item == nullptr) {
        return;
    }
    UserProgressionData& player = userProgression.userProgressionData;
    const std::shared_ptr<LiveEventProgressionData> festival = player.liveEvents.GetActiveFestivalEvent();
    if (festival != nullptr && festival->festival && festival->productsConfig) {
        const std::shared_ptr<const Product> mainChest =
            festival->productsConfig->GetCurrentMainChestProduct(player, *festival);
        // When the item is the gem of a featured creature, the main chest is offered without
        // asking for its drop chance, and even while locked. A null chest is turned away inside
        // `AddProductMaybe`.
        for (const UnitTypeConfig* creature : festival->festival->featuredCreatures) {
            if (creature != nullptr && creature->gem == item) {
                AddProductMaybe(mainChest, item, results, userProgression, gameConfig, false, true);
            }
        }
        if (mainChest != nullptr) {
            // Tries the same chest by drop chance, this time only if unlocked. If the loop above
            // has already added it, the place check finds the same mode and store and drops the
            // repeat.
            FindChestProductsWithChanceOfItem({mainChest}, item, results, userProgression, gameConfig, false, false);
        }
    }

    std::vector<std::shared_ptr<const Product>> eventProducts;
    for (const auto& [id, product] : player.liveEvents.liveEventProducts.configs()) {
        eventProducts.push_back(product);
    }
    // The other event products follow the main chest and may be locked. Because the same location
    // isn't accepted twice here, one that leads to a place already listed adds no second entry.
    FindChestProductsWithChanceOfItem(eventProducts, item, results, userProgression, gameConfig, false, true);
}

void FindHeroicCampaignLocationsWithItem(const ItemConfig* item, const std::vector<const LocationConfig*>& locations,
                                         Results& results, UserProgressionData& userProgressionData,
                                         const GameConfig& gameConfig) {
    // Index of the encounter searched, the second of a location. The size check in the loop keeps
    // out locations that have no such index.
    constexpr int heroicEncounter = 1;
    if (item == nullptr || IsChestToken(item, gameConfig)) {
        return;
    }
    LocationsProgressionData& progress = userProgressionData.locations;
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    const bool heroicUnlocked = progress.IsHeroicUnlocked();

    for (const LocationConfig* location : locations) {
        if (location == nullptr || location->dev || !location->IsMainStory() || location->encounters.size() < 2) {
            continue;
        }
        const bool reached = LockProgression::IsLocationUnlocked(userProgressionData, location);
        // The heroic encounter can be played once the location is open and its first encounter,
        // index 0, has been completed.
        const bool canPlay = reached && progress.HasCompletedEncounterOnce(location, 0);
        const std::shared_ptr<LocationProgressionData> locationProgress = progress.GetLocationProgress(location);
        const int raidsMade =
            locationProgress != nullptr ? progress.GetNumRaidsAndUpdateRaidState(locationProgress.get(), serverNow) : 0;
        // Stays 0 until the heroic encounter itself has been completed once. A location can
        // therefore be available to play and still show no raids.
        const int maxRaids = reached && progress.HasCompletedEncounterOnce(location, heroicEncounter)
                                 ? gameConfig.raid.numRaidsPerRestart
                                 : 0;

        const std::shared_ptr<const Reward> reward = location->GetReward(heroicEncounter, false);
        if (reward == nullptr) {
            continue;
        }
        // A guaranteed amount becomes the yield, so a minimum of 3 gives 3.0. The `continue` after
        // it keeps the filtered gems from adding the same location again.
        const int minimum = MinimumOf(reward.get(), item);
        if (minimum > 0) {
            results.push_back(FindItemResult::Location(location, item, heroicEncounter, static_cast<float>(minimum),
                                                       reached, canPlay, raidsMade, maxRaids, heroicUnlocked));
            continue;
        }
        for (const FilteredGem& gem : reward->filteredGems) {
            // A gem that only passes through a filter counts if it is this item and the filter is
            // explicit. Each match adds an entry with a yield of 1.0, so two matches make two
            // entries, which the merge below turns into one of 2.0.
            if (gem.item == item && gem.explicitFilter) {
                results.push_back(FindItemResult::Location(location, item, heroicEncounter, 1.0F, reached, canPlay,
                                                           raidsMade, maxRaids, heroicUnlocked));
            }
        }
    }

    // Merges and then sorts the whole list, including finds from before this call. Merging first
    // lets the sort see the summed yields.
    MergeDuplicates(results);
    // Among equal keys the order is not fixed by the rule; a stable sort keeps that of the searches.
    std::ranges::stable_sort(results, [](const FindItemResult& a, const FindItemResult& b) {
        // Availability outranks yield: a playable location with a yield of 1.0 comes before an
        // unplayable one with 3.0. Yields are compared only between entries of equal availability.
        if (a.available != b.available) {
            return a.available;
        }
        return a.averageItemYield > b.averageItemYield;
    });
}

// Goes through the active live events that have meta data and adds those whose featured items
// include this one, without regard to any drop chance.
void FindEventsWithFeaturedItem(const ItemConfig* item, Results& results, UserProgression& userProgression,
                                const GameConfig& /*gameConfig*/) {
    if (item == nullptr) {
        return;
    }
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent :
         userProgression.userProgressionData.liveEvents.GetActiveLiveEvents()) {
        if (liveEvent == nullptr || !liveEvent->meta) {
            continue;
        }
        for (const ItemConfig* featured : liveEvent->meta->featuredItemsCache) {
            if (featured == item) {
                results.push_back(FindItemResult::Event(item, liveEvent));
            }
        }
    }
}

void FindActiveProductsWithItem(const ItemConfig* item, Results& results, UserProgression& userProgression,
                                const GameConfig& gameConfig, bool allowLocked) {
    if (item == nullptr) {
        return;
    }
    UserProgressionData& player = userProgression.userProgressionData;
    const int heroLevel = ProductExtension::GetHeroLevel(player);
    for (const std::shared_ptr<const Product>& product : player.store.GetAvailableProducts()) {
        if (product == nullptr) {
            continue;
        }
        const std::shared_ptr<const Reward> reward = product->GetReward(heroLevel);
        // Only a guaranteed amount at the player's hero level counts here. A chest that may drop
        // the item but promises none is left to the chest search.
        if (MinimumOf(reward.get(), item) > 0) {
            AddProductMaybe(product, item, results, userProgression, gameConfig, false, allowLocked);
        }
    }
}

void FindChestProductsWithChanceOfItem(const ItemConfig* item, Results& results, UserProgression& userProgression,
                                       const GameConfig& gameConfig) {
    if (item == nullptr) {
        return;
    }
    StoreProgressionData& store = userProgression.userProgressionData.store;
    for (const std::string& displayLocation : gameConfig.GetFindItemLocations()) {
        const std::vector<std::shared_ptr<const Product>> products =
            store.GetVisibleProductsForProductDisplayLocation(displayLocation, false);
        // Accepts the same location, so several chests of one store can each get an entry, and the
        // check against earlier results is skipped for them.
        FindChestProductsWithChanceOfItem(products, item, results, userProgression, gameConfig, true, true);
    }
}

void FindChestProductsWithChanceOfItem(const std::vector<std::shared_ptr<const Product>>& products,
                                       const ItemConfig* item, Results& results, UserProgression& userProgression,
                                       const GameConfig& gameConfig, bool acceptSameLocation, bool allowLocked) {
    if (item == nullptr) {
        return;
    }
    const UserProgressionData& player = userProgression.userProgressionData;
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    for (const std::shared_ptr<const Product>& product : products) {
        if (product == nullptr) {
            continue;
        }
        const std::shared_ptr<const Reward> reward = ProductExtension::GetReward(*product, player);
        // The product must hold a chest, and the loot rules must allow the item to drop from it at
        // the current server time. The null check comes first because the later tests use the
        // reward.
        if (reward == nullptr || reward->GetChest() == nullptr ||
            !player.loot.CanDropFromReward(item, *reward, serverNow)) {
            continue;
        }
        AddProductMaybe(product, item, results, userProgression, gameConfig, acceptSameLocation, allowLocked);
    }
}

// Each failed gate returns and leaves `results` as it was. With `allowLocked` a locked product
// gets through, and its lock is carried along in the result's `unlocked` flag.
void AddProductMaybe(const std::shared_ptr<const Product>& product, const ItemConfig* item, Results& results,
                     UserProgression& userProgression, const GameConfig& gameConfig, bool acceptSameLocation,
                     bool allowLocked) {
    if (product == nullptr || gameConfig.standardProducts.IsFtueProduct(*product)) {
        return;
    }
    UserProgressionData& player = userProgression.userProgressionData;
    StoreProgressionData& store = player.store;
    if (!IsAvailableInStore(product, store, TimeManager::ServerTimeUtc())) {
        return;
    }
    const bool productUnlocked = store.IsProductLockUnlocked(product);
    if ((!allowLocked && !productUnlocked) || !store.IsProductVisibleInStore(product)) {
        return;
    }
    if (!CanAffordConversionCost(*product, player, gameConfig)) {
        return;
    }
    const std::vector<std::string> displayLocations = VisibleDisplayLocations(*product, player);
    if (displayLocations.empty()) {
        return;
    }

    // Starting values for the call below, which takes both as outputs next to the game mode it
    // returns. They go into the result and into the rarity check further down.
    Rarity rarity = Rarity::Poor;
    std::string storeId;
    const GameMode gameMode =
        ProductDisplayLocationConfig::GetGameModeFromDisplayLocations(displayLocations, gameConfig, rarity, storeId);
    // The free chest depends on its own step of the first-time experience; other products depend
    // on whether the game mode of their store is open.
    const bool canGoToStore = product == gameConfig.standardProducts.freeChestProduct
                                  ? player.ftue.IsFreeChestsUnlocked()
                                  : LockProgression::IsGameModeUnlocked(player, gameMode, gameConfig);
    FindItemResult result = FindItemResult::ForProduct(item, product, storeId, store.GetStock(product), productUnlocked,
                                                       canGoToStore, gameMode, rarity);

    // The first earlier match decides. Take an earlier entry for store "a" of a non-campaign mode
    // and a new product of another rarity in store "b" of that mode: the places differ, so the
    // product joins the earlier entry's rarity map instead of getting its own line. Had the store
    // ids been equal, or one of them empty, it would have been dropped by the place test.
    if (!acceptSameLocation) {
        for (FindItemResult& earlier : results) {
            if (earlier.IsSamePlaceAs(result)) {
                return;
            }
            if (earlier.IsSameGameModeStoreAs(result)) {
                // The first product found for a rarity stays; later ones of that rarity are
                // dropped without replacing it.
                if (!earlier.productsByRarity.contains(rarity)) {
                    earlier.productsByRarity.insert_or_assign(rarity, product);
                }
                return;
            }
        }
    }
    results.push_back(std::move(result));
}

// Folds entries of one location into the first of them, adding up the yields: 1.0 and 1.0 become
// 2.0. The other fields stay those of the first entry. Results without a location, such as quests
// and products, are left alone. Since yields add up, a second campaign search into the same list
// raises those already there.
void MergeDuplicates(Results& results) {
    if (results.size() < 2) {
        return;
    }
    for (size_t index = 0; index < results.size(); ++index) {
        if (results[index].location == nullptr) {
            continue;
        }
        for (size_t later = index + 1; later < results.size();) {
            if (results[later].location == results[index].location) {
                results[index].averageItemYield += results[later].averageItemYield;
                // Erasing moves the next entry into this index, so `later` advances only when
                // nothing was removed; otherwise the entry after a duplicate would be skipped.
                results.erase(results.begin() + static_cast<std::ptrdiff_t>(later));
            } else {
                ++later;
            }
        }
    }
}

}  // namespace ItemFinder
}  // namespace grix
