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

// TODO(UserProgressionData): add the half for the current player beside the player record: GetHeroLevel, GetReward,
// GetContentTier, GetSubscription, IsSubscription, GetProductCost, GetCost, GetCostWithHeroLevel,
// GetCostForSmallestAmount, RequiresOnline, IsVisibleIn, IsVisibleNowIn, GetSize, GetRowSharing, GetLoot and
// GetProductState. Each hands the hero level, activation count or lock state to the Product function that does the
// work.

}  // namespace ProductExtension

}  // namespace grix
