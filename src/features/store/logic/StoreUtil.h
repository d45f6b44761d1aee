#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemAmountConfig.h"

namespace grix {

class GameConfig;
class UserProgression;
class UserProgressionData;
struct LiveEventProgressionData;
struct Product;
struct ProductCost;
struct ProductVisualizationConfig;
struct Reward;
struct RewardResult;
struct UnitTypeConfig;
namespace standard {
struct StandardItems;
}  // namespace standard

/// The store questions that every screen which lists or sells products asks: which products a display location shows,
/// whether an offer popup should open and with which trigger. The functions change nothing and keep nothing between
/// calls; the lists that they fill belong to the caller.
namespace StoreUtil {

using Products = std::vector<std::shared_ptr<const Product>>;
/// By display location, in the order of the layout's sections.
using ProductMap = OrderedMap<std::string, Products>;
using OfferTrigger = Universe::OfferTrigger;

inline constexpr const char* offerPopupDisplayLocation = "OfferPopup";
inline constexpr const char* customProductPopupDisplayLocation = "CustomProductPopup";

/// Whether the gold can be paid, missing gold bought with diamonds.
bool CanAffordGoldCostWithTradeIn(int goldCost, const UserProgressionData& userProgressionData);

// Rewards.

/// The creature stone of a reward that holds nothing else: no chest, no loot node, no item types and exactly one
/// item, a creature stone, at its minimum amount. Nothing for any other reward.
std::optional<ItemAmountConfig> GetSunGemItemAmount(const Reward* reward);
/// Whether the reward shows as sun gems: its creature stone unlocks a unit.
bool IsSunGem(const Reward* reward);
/// Whether a purchase of `amountMultiplier` times the stones may fly to the top bar instead of opening the loot
/// screen: not when it brings the first stones of a creature not owned, nor when it unlocks the creature.
bool CanSkipLootSequence(const ItemAmountConfig* rewardItemAmount, const UserProgressionData& userProgressionData,
                         int amountMultiplier);
bool ShowAsSunGem(const Reward* reward);
/// The creature stone of the sun-gem reward, and the creature that it unlocks; null without.
const ItemConfig* GetSunGem(const Reward* reward);
const UnitTypeConfig* GetSunGemCreature(const Reward* reward);
/// The reward has a chest to open.
bool ShowAsChest(const Reward* reward);
/// The reward gives items and no chest.
bool ShowAsItem(const Reward* reward);
/// The reward's creature stones are of a creature that is maxed out or that the stones held would max out.
bool IsMaxedOutProduct(const Product* product, const UserProgressionData& userProgressionData);

// Products.

/// Priced in money at the player's hero level, which this game never takes: such a product is not for sale.
bool IsRealMoneyProduct(const Product* product, const UserProgressionData& userProgressionData);
/// Paid by watching an advertisement, at the player's hero level.
bool IsAdProduct(const Product* product, const UserProgressionData& userProgressionData);
/// The tier's first price sells more than one unit at once.
bool ProductHasOnlyMultiBuy(const Product* product, int heroLevel);
/// The units of the first price that sells several at once; 1 when none does.
int GetMultiBuyProductAmount(const Product* product, const UserProgressionData& userProgressionData);
bool ProductHasMultiBuy(const Product* product, const UserProgressionData& userProgressionData);
/// How many the store offers at once: the multi-buy amount, else the price's bulk amount within the activations
/// allowed, else the stock left. 0 without product.
int GetBulkBuyAmount(const UserProgressionData& userProgressionData, const Product* product, const ProductCost* cost);
bool ShowBulkBuy(const UserProgressionData& userProgressionData, const Product* product);
/// The offer opens the special-offer popup rather than the purchase popup.
bool ShowAsSpecialOfferPopup(const Product* product, const UserProgressionData& userProgressionData);
/// True without product and for one that is no upgrade chain's.
bool ShowUnavailableProduct(const Product* product, int heroLevel);
/// The result gives gems and nothing else.
bool OnlyContainsDiamonds(const RewardResult* rewardResult, const standard::StandardItems& standardItems);
/// The tag "UpgradingProduct"; false without product.
bool IsUpgradingProduct(const Product* product, int heroLevel);

// Lists. Each appends to `result`.

/// What the location shows now.
void GetAllVisibleProductsForDisplayLocationSlow(Products& result, const std::string& productDisplayLocation,
                                                 const GameConfig& gameConfig, UserProgressionData& userProgressionData,
                                                 bool ignoreLockedProducts);
/// All that the location may show, whatever their state.
void GetAllProductsForDisplayLocationSlow(Products& result, const std::string& productDisplayLocation,
                                          const GameConfig& gameConfig, UserProgressionData& userProgressionData,
                                          bool ignoreLockedProducts);
/// A location that hides sold-out products hides them for all of the locations.
void GetAllVisibleProductsForDisplayLocationsSlow(Products& result,
                                                  const std::vector<std::string>& productDisplayLocations,
                                                  const GameConfig& gameConfig,
                                                  UserProgressionData& userProgressionData);
ProductMap GetAllVisibleProductsForFirstTabOnStoreId(const std::string& storeId, const GameConfig& gameConfig,
                                                     UserProgressionData& userProgressionData,
                                                     bool ignoreLockedProducts);
ProductMap GetAllProductsForFirstTabOnStoreId(const std::string& storeId, const GameConfig& gameConfig,
                                              UserProgressionData& userProgressionData, bool ignoreLockedProducts);
bool HasProducts(const ProductMap& productMap);
void GetStorePopupProducts(const std::string& storeId, const GameConfig& gameConfig,
                           UserProgressionData& userProgressionData, ProductMap& visibleProductsMap,
                           ProductMap& productsMap);
/// The location's other products, and the subscriptions that have run out and may be bought again.
void GetAllRefillableSubscriptionsForLocation(Products& result, const std::string& productDisplayLocation,
                                              const GameConfig& gameConfig, UserProgressionData& userProgressionData);

// The steps of the lists, which the store screen also runs on its cached lists.

/// Moves the subscriptions into `subscriptionProducts`, last first.
void FilterOutSubscriptions(Products& products, Products& subscriptionProducts,
                            const UserProgressionData& userProgressionData);
/// Appends those that are not running with days left and may be bought.
void AddAvailableSubscriptionsIfPossible(UserProgressionData& userProgressionData, const Products& subscriptionProducts,
                                         Products& allProducts);
/// Drops the upgrade-chain products whose lock is closed.
void RemoveLockedProgressProducts(Products& products, const UserProgressionData& userProgressionData);
/// Drops the sold-out products and those whose limited items are all owned.
void RemoveOutOfStockProducts(Products& offers, const UserProgressionData& userProgressionData);
bool ShouldHideOutOfStockProductsInDisplayLocation(const std::string& productDisplayLocation,
                                                   const GameConfig& gameConfig);

// Offers.

bool ShouldShowSpecialOfferPopup(const Universe& universe, UserProgression& userProgression,
                                 const GameConfig& gameConfig, bool isDirectlyAfterAppStart,
                                 std::shared_ptr<const Product>& showProduct, const OfferTrigger*& trigger,
                                 bool milestoneNeedsTrigger);
bool ShouldShowProductDrivenEventPopup(const Universe& universe, UserProgression& userProgression,
                                       const GameConfig& gameConfig, bool isDirectlyAfterAppStart,
                                       std::shared_ptr<const Product>& showProduct, const OfferTrigger*& trigger,
                                       const ProductVisualizationConfig*& productVisualizationConfig,
                                       bool milestoneNeedsTrigger);
/// The offer of the location with the highest priority; the earlier one on a tie.
bool ShouldShowSpecialOffer(const Universe& universe, UserProgression& userProgression, const GameConfig& gameConfig,
                            std::shared_ptr<const Product>& showProduct, const OfferTrigger*& trigger,
                            bool milestoneNeedsTrigger, const std::string& displayLocation,
                            bool isDirectlyAfterAppStart,
                            const ProductVisualizationConfig*& productVisualizationConfig);
/// Whether one product may be offered now, and with which trigger.
bool ShouldShowSpecialOffer(const std::shared_ptr<const Product>& product, bool isSpecialOfferProduct,
                            const GameConfig& gameConfig, UserProgression& userProgression, const Universe& universe,
                            const OfferTrigger*& trigger, bool milestoneNeedsTrigger, bool ignoreDontAutoShowFlag,
                            const std::string& displayLocation, bool isDirectlyAfterAppStart, int& priority,
                            const ProductVisualizationConfig*& productVisualizationConfig);
bool SharedShowSpecialOfferChecks(const std::shared_ptr<const Product>& product, UserProgression& userProgression,
                                  const GameConfig& gameConfig, const std::string& displayLocation,
                                  bool ignoreDontAutoShowFlag, UserProgressionData& userProgressionData,
                                  bool isDirectlyAfterAppStart, int& priority,
                                  const ProductVisualizationConfig*& productVisualizationConfig);
/// The last matching trigger of the last played location, else the first matching one of the other kinds; null
/// when none matches.
const OfferTrigger* IsAtTriggerPoint(const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                                     const std::vector<OfferTrigger>& offerTriggers, bool allowTriggered);
bool ShouldShowTimed(const Universe& universe, UserProgression& userProgression,
                     std::shared_ptr<const Product>& showProduct, const OfferTrigger*& trigger,
                     const GameConfig& gameConfig);
bool ShouldShowMultiOfferPopup(UserProgression& userProgression, const GameConfig& gameConfig, const Universe& universe,
                               std::shared_ptr<LiveEventProgressionData>& liveEvent, Products& productsToUnlock,
                               std::vector<const OfferTrigger*>& offerTriggers, ProductMap& visibleProductsMap,
                               ProductMap& productsMap);
void GetUnlockableProductsForDisplayLocations(const std::vector<std::string>& displayLocations,
                                              const GameConfig& gameConfig, UserProgression& userProgression,
                                              const Universe& universe, Products& productsToUnlock,
                                              std::vector<const OfferTrigger*>& triggers);

}  // namespace StoreUtil
}  // namespace grix
