#pragma once

#include <memory>
#include <string>

#include "content/store/Product.h"

namespace grix {

/// What the store screens ask about a product. This is the half that needs no player.
namespace ProductExtension {

std::shared_ptr<LiveEventProgressionData> GetLiveEvent(const Product& product);
std::string GetDisplayName(const Product& product);
const ProductCost* GetProductCost(const Product& product, int heroLevel, int amount);
bool IsUpgradingProduct(const Product& product, int heroLevel);
bool CanExpire(const Product& product);

// The half that asks about the current player is in progress/store/PlayerProducts.h.

}  // namespace ProductExtension

}  // namespace grix
