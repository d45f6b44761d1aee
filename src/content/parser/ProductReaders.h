#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/store/Product.h"
#include "messages/config/StoreConfigDto.h"

namespace grix {

class GameConfig;

namespace GameConfigParser {

/// A product of the game config, or one that the server made. It is shown by the content's placements and
/// visualizations. The caller finishes it with Product::InitModel.
std::shared_ptr<Product> ParseProduct(const std::string& productId, const ProductConfigDto& dto,
                                      const GameConfig& gameConfig, ProductType defaultType);

/// Logs and gives nothing for an absent record or an amount below 1.
std::optional<ProductCost> GetProductCost(const GameConfig& gameConfig,
                                          const std::optional<ProductCostConfigDto>& costDto,
                                          const std::string& realMoneyProductId, std::string_view logHint);

}  // namespace GameConfigParser
}  // namespace grix
