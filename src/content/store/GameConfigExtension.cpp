/*
 * Prices baskets of store products and works out which basket reaches a gold sum.
 * GetDiamondCostOfGold chains the two halves: GetProductAmountsToBuyGold fills a basket from the
 * direct purchase levels, and GetDiamondCostOf prices it. The remaining functions look up records
 * in the game config. Nothing here keeps state, so the hero level and the purchase counts come
 * from the caller.
 */
#include "content/store/GameConfigExtension.h"

#include <algorithm>
#include <cstdint>

#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/loot/Reward.h"
#include "content/store/StoreLayoutConfig.h"

namespace grix::GameConfigExtension {
namespace {

// Takes the lower bound of the gold loot, so baskets are sized by the minimum. A product without a
// reward or loot counts as 0.
int GetGoldPerProduct(const GameConfig& gameConfig, const Product& product, int heroLevel) {
    const std::shared_ptr<const Reward> reward = product.GetReward(heroLevel);
    const Loot* loot = reward != nullptr ? reward->GetLoot() : nullptr;
    return loot != nullptr ? loot->GetLootItem(gameConfig.standardItems.goldItem).min : 0;
}

}  // namespace

int GetDiamondCostOf(const GameConfig& gameConfig, const std::vector<ProductAmount>& productAmounts, int heroLevel,
                     const ActivationCounter& getNumActivations) {
    int diamonds = 0;
    for (const auto& [product, amount] : productAmounts) {
        // The price can depend on earlier purchases, so the counter is asked per product. Only the
        // diamond part is summed.
        const Cost cost = product->GetCostForSmallestAmount(heroLevel, getNumActivations(*product));
        diamonds += cost.GetAmount(gameConfig.standardItems.hcItem) * amount;
    }
    return diamonds;
}

int GetDiamondCostOfGold(const GameConfig& gameConfig, int goldAmount, int heroLevel,
                         const ActivationCounter& getNumActivations) {
    const std::vector<ProductAmount> basket = GetProductAmountsToBuyGold(gameConfig, goldAmount, heroLevel);
    return GetDiamondCostOf(gameConfig, basket, heroLevel, getNumActivations);
}

std::vector<ProductAmount> GetProductAmountsToBuyGold(const GameConfig& gameConfig, int goldAmount, int heroLevel) {
    std::vector<ProductAmount> basket;
    // 64 bits keep the rounding up below from overflowing near the int limit.
    int64_t remainder = goldAmount;
    for (const DirectGoldPurchaseLevel& level : gameConfig.directGoldPurchaseLevels) {
        if (remainder < 1) {
            break;
        }
        if (level.product == nullptr) {
            continue;
        }

        // A level covers at most its limit, and a limit of 0 or less takes all that is left.
        const int64_t share = level.upperGoldLimit > 0 ? std::min<int64_t>(remainder, level.upperGoldLimit) : remainder;
        const int goldPerProduct = GetGoldPerProduct(gameConfig, *level.product, heroLevel);
        // Rounds up to whole products: a share of 100 at 30 gold each gives 129 / 30 = 4 products,
        // 120 gold. A product without gold enters the basket with count 0.
        const int64_t count = goldPerProduct > 0 ? (share + goldPerProduct - 1) / goldPerProduct : 0;
        basket.push_back({level.product, static_cast<int>(count)});
        // Overshoot counts towards the rest: of 250 wanted, those 120 leave 130 for the next
        // level.
        remainder -= count * goldPerProduct;
    }
    return basket;
}

int GetTotalGoldAmount(const GameConfig& gameConfig, const std::vector<ProductAmount>& productAmounts, int heroLevel) {
    int gold = 0;
    for (const auto& [product, amount] : productAmounts) {
        gold += GetGoldPerProduct(gameConfig, *product, heroLevel) * amount;
    }
    return gold;
}

std::vector<WhereToFindStoreProductInfo> GetWhereToFindInfosForStoreProduct(const GameConfig& gameConfig,
                                                                            const Product& product,
                                                                            const std::string& storeId, int heroLevel) {
    const StoreLayoutConfig* store = gameConfig.GetStoreLayoutConfig(storeId);
    const ProductContentTier* tier = product.GetContentTier(heroLevel);
    if (store == nullptr || tier == nullptr) {
        return {};
    }

    std::vector<WhereToFindStoreProductInfo> infos;
    for (const StoreTabConfig& tab : store->tabs) {
        for (const StoreSectionConfig& section : tab.sections) {
            // Asks the tier of this hero level, so the sections listed can differ between levels.
            if (tier->IsVisibleIn(section.displayLocation)) {
                infos.push_back({tab.name, section.header});
            }
        }
    }
    return infos;
}

const UnitTypeConfig* GetUnit(const GameConfig& gameConfig, const UnitType* unitType) {
    return unitType != nullptr ? gameConfig.GetUnit(unitType->data.id) : nullptr;
}

const LocationConfig* GetLocation(const GameConfig& gameConfig, const Location* location) {
    return location != nullptr ? gameConfig.GetLocation(location->id, false) : nullptr;
}

}  // namespace grix::GameConfigExtension
