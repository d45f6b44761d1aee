/*
 * Declares the player-dependent side of the product and content queries, as overloads that take
 * the player's record where the content's own versions take a hero level or a purchase counter.
 * Most callers need only the product and the player; the WithHeroLevel forms let a caller ask on
 * behalf of another level. Pointers returned from here belong to the content or its rewards, not
 * to the caller.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/store/GameConfigExtension.h"
#include "content/store/ProductExtension.h"

namespace grix {

// The questions about products whose answer depends on the player: the hero's level picks a product's content tier,
// and earlier purchases can raise its price.

class UserProgressionData;
struct Loot;

namespace ProductExtension {

int GetHeroLevel(const UserProgressionData& player);

// Null or false for a product without tiers.
const ProductContentTier* GetContentTier(const Product& product, const UserProgressionData& player);
// Shared, so a caller who needs the loot for longer should hold on to this pointer.
std::shared_ptr<const Reward> GetReward(const Product& product, const UserProgressionData& player);
// Null when there is no reward for the hero's level; the pointer does not keep the reward alive.
const Loot* GetLoot(const Product& product, const UserProgressionData& player);
const Subscription* GetSubscription(const Product& product, const UserProgressionData& player);
bool IsSubscription(const Product& product, const UserProgressionData& player);
/// That of the smallest amount.
const ProductCost* GetProductCost(const Product& product, const UserProgressionData& player);

// The last integer is an amount, so GetCost(product, player, 5) prices an amount of five.
Cost GetCost(const Product& product, const UserProgressionData& player, int amount);
Cost GetCostWithHeroLevel(const Product& product, const UserProgressionData& player, int heroLevel, int amount);
// The price of the smallest amount on sale.
Cost GetCost(const Product& product, const UserProgressionData& player);
// The last integer is a hero level here, so a 5 means a hero of level 5 and the smallest amount.
Cost GetCostWithHeroLevel(const Product& product, const UserProgressionData& player, int heroLevel);
Cost GetCostForSmallestAmount(const Product& product, const UserProgressionData& player);
Cost GetCostForSmallestAmount(const Product& product, const UserProgressionData& player, int heroLevel);

bool RequiresOnline(const Product& product, const UserProgressionData& player);
// Depends on the server's clock, so do not keep the result for later.
ProductState GetProductState(const Product& product, const UserProgressionData& player);

bool IsVisibleIn(const Product& product, const UserProgressionData& player, const std::string& productDisplayLocation);
// False for a product without a tier. The state should come from GetProductState for the same
// player.
bool IsVisibleNowIn(const Product& product, const UserProgressionData& player,
                    const std::string& productDisplayLocation, ProductState state);
PlacementConfig::Size GetSize(const Product& product, const UserProgressionData& player,
                              const std::string& productDisplayLocation);
PlacementConfig::RowSharing GetRowSharing(const Product& product, const UserProgressionData& player,
                                          const std::string& productDisplayLocation);

}  // namespace ProductExtension

namespace GameConfigExtension {

int GetDiamondCostOf(const GameConfig& gameConfig, const std::vector<ProductAmount>& productAmounts,
                     const UserProgressionData& player);
// Uses the player's purchase count as well as the level, since both can move the price.
int GetDiamondCostOfGold(const GameConfig& gameConfig, int goldAmount, const UserProgressionData& player);
// Uses the level only, not the purchase count.
std::vector<ProductAmount> GetProductAmountsToBuyGold(const GameConfig& gameConfig, int goldAmount,
                                                      const UserProgressionData& player);
int GetTotalGoldAmount(const GameConfig& gameConfig, const std::vector<ProductAmount>& productAmounts,
                       const UserProgressionData& player);
std::vector<WhereToFindStoreProductInfo> GetWhereToFindInfosForStoreProduct(const GameConfig& gameConfig,
                                                                            const Product& product,
                                                                            const std::string& storeId,
                                                                            const UserProgressionData& player);

// Can restock products in the player's record as a side effect, hence the mutable player.
void RemoveHiddenProducts(std::vector<std::shared_ptr<const Product>>& products, const std::string& displayLocation,
                          UserProgressionData& player);
/// Appends those of the content.
void GetVisibleProductsForProductDisplayLocation(const GameConfig& gameConfig,
                                                 const std::string& productDisplayLocation,
                                                 std::vector<std::shared_ptr<const Product>>& result, int rewardTier,
                                                 UserProgressionData& player);
// Picks by the product's state at the moment of the call.
std::string GetProductVisualIdOfCurrentTierForProductDisplayLocation(const Product& product,
                                                                     const std::string& productDisplayLocation,
                                                                     const UserProgressionData& player);

}  // namespace GameConfigExtension

}  // namespace grix
