#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/store/Product.h"

namespace grix {

struct Location;
struct LocationConfig;
struct UnitType;
struct UnitTypeConfig;

/// Store arithmetic and queries over the product tables.
namespace GameConfigExtension {

struct WhereToFindStoreProductInfo {
    std::string tabNameTerm;
    std::string sectionNameTerm;
};

/// How often the player has bought a product, which can raise its price.
using ActivationCounter = std::function<int(const Product&)>;

int GetDiamondCostOf(const GameConfig& gameConfig, const std::vector<ProductAmount>& productAmounts, int heroLevel,
                     const ActivationCounter& getNumActivations);
int GetDiamondCostOfGold(const GameConfig& gameConfig, int goldAmount, int heroLevel,
                         const ActivationCounter& getNumActivations);

/// A basket of the direct gold products that holds at least this much gold.
std::vector<ProductAmount> GetProductAmountsToBuyGold(const GameConfig& gameConfig, int goldAmount, int heroLevel);
int GetTotalGoldAmount(const GameConfig& gameConfig, const std::vector<ProductAmount>& productAmounts, int heroLevel);

/// Every section of the store that shows the product.
std::vector<WhereToFindStoreProductInfo> GetWhereToFindInfosForStoreProduct(const GameConfig& gameConfig,
                                                                            const Product& product,
                                                                            const std::string& storeId, int heroLevel);

// The forms of these for the current player, and those that need the player's store record, are in
// progress/store/PlayerProducts.h.

// From a designed asset, which may be null, to its content record. Only a missing unit is logged.
const UnitTypeConfig* GetUnit(const GameConfig& gameConfig, const UnitType* unitType);
const LocationConfig* GetLocation(const GameConfig& gameConfig, const Location* location);

}  // namespace GameConfigExtension

}  // namespace grix
