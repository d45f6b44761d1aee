/*
 * Answers product and price questions for one player by filling in what the content's own calls
 * need: the hero level, the number of purchases so far, the availability lock and the server time.
 * The ProductExtension functions deal with a single product, and the GameConfigExtension ones pass
 * searches and sums on to the content. No state is kept here, so the numbers are read from the
 * player's record at the time of the call. The functions that filter lists take a mutable player,
 * because the store's visibility test can restock a product while it is being asked.
 */
#include "progress/store/PlayerProducts.h"

#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "content/store/ProductContent.h"
#include "core/time/TimeManager.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/store/StoreProgressionData.h"

namespace grix {

namespace ProductExtension {

namespace {

// Reserved activations are part of the count, so a purchase that is still pending already affects
// the price and the state.
int GetNumActivations(const Product& product, const UserProgressionData& player) {
    return player.store.GetNumActivations(product);
}

// Looks at the availability lock alone. Whether a trigger still has to unlock the product is a
// separate question, which the store record's NeedsToUnlockProduct answers.
bool IsAvailabilityLockOpen(const Product& product, const UserProgressionData& player) {
    return LockProgression::IsUnlocked(player, product.availabilityLock, false);
}

}  // namespace

int GetHeroLevel(const UserProgressionData& player) {
    return player.hero.level;
}

// The result can be null, so the functions below test it before they ask the tier about a
// location.
const ProductContentTier* GetContentTier(const Product& product, const UserProgressionData& player) {
    return product.GetContentTier(GetHeroLevel(player));
}

std::shared_ptr<const Reward> GetReward(const Product& product, const UserProgressionData& player) {
    return product.GetReward(GetHeroLevel(player));
}

// The shared pointer to the reward ends with this function, so the plain loot pointer does not
// keep the reward alive for the caller.
const Loot* GetLoot(const Product& product, const UserProgressionData& player) {
    const std::shared_ptr<const Reward> reward = GetReward(product, player);
    return reward != nullptr ? reward->GetLoot() : nullptr;
}

const Subscription* GetSubscription(const Product& product, const UserProgressionData& player) {
    return product.GetSubscription(GetHeroLevel(player));
}

bool IsSubscription(const Product& product, const UserProgressionData& player) {
    return product.IsSubscription(GetHeroLevel(player));
}

// Gives the cost entry and not a computed price, so the number of earlier purchases is not passed
// along.
const ProductCost* GetProductCost(const Product& product, const UserProgressionData& player) {
    return product.GetProductCostForSmallestAmount(GetHeroLevel(player));
}

Cost GetCost(const Product& product, const UserProgressionData& player, int amount) {
    return GetCostWithHeroLevel(product, player, GetHeroLevel(player), amount);
}

// The level comes from the caller, so a price can be asked for a level the hero does not have. The
// purchase count is still the player's own.
Cost GetCostWithHeroLevel(const Product& product, const UserProgressionData& player, int heroLevel, int amount) {
    // A price that does not rise with purchases ignores the count.
    return product.GetCost(heroLevel, GetNumActivations(product, player), amount);
}

// Runs through both overloads of GetCostForSmallestAmount: the first adds the hero level, the
// second the purchase count.
Cost GetCost(const Product& product, const UserProgressionData& player) {
    return GetCostForSmallestAmount(product, player);
}

Cost GetCostWithHeroLevel(const Product& product, const UserProgressionData& player, int heroLevel) {
    return GetCostForSmallestAmount(product, player, heroLevel);
}

Cost GetCostForSmallestAmount(const Product& product, const UserProgressionData& player) {
    return GetCostForSmallestAmount(product, player, GetHeroLevel(player));
}

Cost GetCostForSmallestAmount(const Product& product, const UserProgressionData& player, int heroLevel) {
    return product.GetCostForSmallestAmount(heroLevel, GetNumActivations(product, player));
}

bool RequiresOnline(const Product& product, const UserProgressionData& player) {
    return product.RequiresOnline(GetHeroLevel(player));
}

// Worked out anew from the lock, the count and the server's clock, so the answer can change
// between two calls although nothing in the player's record has changed.
ProductState GetProductState(const Product& product, const UserProgressionData& player) {
    return product.GetState(IsAvailabilityLockOpen(product, player), GetNumActivations(product, player),
                            TimeManager::ServerTimeUtc());
}

// Asks about the placement alone. The product's current state plays no part, unlike in
// IsVisibleNowIn.
bool IsVisibleIn(const Product& product, const UserProgressionData& player, const std::string& productDisplayLocation) {
    const ProductContentTier* tier = GetContentTier(product, player);
    return tier != nullptr && tier->IsVisibleIn(productDisplayLocation);
}

// The state is passed in, so the caller decides when it is worked out. The fixed true fills the
// parameter to which the store record's catalogue passes ignoreLockedProducts.
bool IsVisibleNowIn(const Product& product, const UserProgressionData& player,
                    const std::string& productDisplayLocation, ProductState state) {
    const ProductContentTier* tier = GetContentTier(product, player);
    return tier != nullptr && tier->IsVisibleNowIn(productDisplayLocation, state, true);
}

// A product without a tier gets a value-initialised size, so the caller needs no null test.
PlacementConfig::Size GetSize(const Product& product, const UserProgressionData& player,
                              const std::string& productDisplayLocation) {
    const ProductContentTier* tier = GetContentTier(product, player);
    return tier != nullptr ? tier->GetSize(productDisplayLocation) : PlacementConfig::Size{};
}

PlacementConfig::RowSharing GetRowSharing(const Product& product, const UserProgressionData& player,
                                          const std::string& productDisplayLocation) {
    const ProductContentTier* tier = GetContentTier(product, player);
    return tier != nullptr ? tier->GetRowSharing(productDisplayLocation) : PlacementConfig::RowSharing{};
}

}  // namespace ProductExtension

namespace GameConfigExtension {

namespace {

// The lambda holds the player by reference, so the counter must not be kept longer than the player
// lives.
ActivationCounter CounterOf(const UserProgressionData& player) {
    return [&player](const Product& product) { return player.store.GetNumActivations(product); };
}

}  // namespace

// The counter goes along because a price can rise with earlier purchases, and the content knows
// nothing of those.
int GetDiamondCostOf(const GameConfig& gameConfig, const std::vector<ProductAmount>& productAmounts,
                     const UserProgressionData& player) {
    return GetDiamondCostOf(gameConfig, productAmounts, ProductExtension::GetHeroLevel(player), CounterOf(player));
}

int GetDiamondCostOfGold(const GameConfig& gameConfig, int goldAmount, const UserProgressionData& player) {
    return GetDiamondCostOfGold(gameConfig, goldAmount, ProductExtension::GetHeroLevel(player), CounterOf(player));
}

// No counter is passed, so the choice of products rests on the content, the gold amount and the
// hero level, and not on what was bought before.
std::vector<ProductAmount> GetProductAmountsToBuyGold(const GameConfig& gameConfig, int goldAmount,
                                                      const UserProgressionData& player) {
    return GetProductAmountsToBuyGold(gameConfig, goldAmount, ProductExtension::GetHeroLevel(player));
}

int GetTotalGoldAmount(const GameConfig& gameConfig, const std::vector<ProductAmount>& productAmounts,
                       const UserProgressionData& player) {
    return GetTotalGoldAmount(gameConfig, productAmounts, ProductExtension::GetHeroLevel(player));
}

std::vector<WhereToFindStoreProductInfo> GetWhereToFindInfosForStoreProduct(const GameConfig& gameConfig,
                                                                            const Product& product,
                                                                            const std::string& storeId,
                                                                            const UserProgressionData& player) {
    return GetWhereToFindInfosForStoreProduct(gameConfig, product, storeId, ProductExtension::GetHeroLevel(player));
}

// Works in place and keeps the order of what remains. The list must not hold null pointers, since
// each entry is dereferenced before the store's test sees it.
void RemoveHiddenProducts(std::vector<std::shared_ptr<const Product>>& products, const std::string& displayLocation,
                          UserProgressionData& player) {
    std::erase_if(products, [&](const std::shared_ptr<const Product>& product) {
        const ProductState state = ProductExtension::GetProductState(*product, player);
        // The tier's test comes first, so the store's test, which may restock the product, runs
        // only for products that have a place at this location.
        return !ProductExtension::IsVisibleNowIn(*product, player, displayLocation, state) ||
               !player.store.IsProductVisibleInStore(product);
    });
}

void GetVisibleProductsForProductDisplayLocation(const GameConfig& gameConfig,
                                                 const std::string& productDisplayLocation,
                                                 std::vector<std::shared_ptr<const Product>>& result, int rewardTier,
                                                 UserProgressionData& player) {
    // Collected in a separate list so that only the new products are filtered. What the caller
    // already had in the result stays, untested.
    std::vector<std::shared_ptr<const Product>> products;
    gameConfig.GetProductsForProductDisplayLocation(productDisplayLocation, products, rewardTier);
    RemoveHiddenProducts(products, productDisplayLocation, player);
    result.insert(result.end(), products.begin(), products.end());
}

std::string GetProductVisualIdOfCurrentTierForProductDisplayLocation(const Product& product,
                                                                     const std::string& productDisplayLocation,
                                                                     const UserProgressionData& player) {
    // The hero level picks the tier, and the current state then picks the visual within it, so one
    // product can change its look as it gets locked, sold or restocked.
    const ProductContentTier* tier = ProductExtension::GetContentTier(product, player);
    if (tier == nullptr) {
        return "";
    }
    return tier->presentations.GetVisualizationId(productDisplayLocation,
                                                  ProductExtension::GetProductState(product, player));
}

}  // namespace GameConfigExtension

}  // namespace grix
