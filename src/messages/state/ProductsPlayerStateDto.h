#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/common/CooldownStateDto.h"
#include "messages/config/StoreConfigDto.h"

namespace grix {

class Archive;

struct ProductPlayerStateDto {
    std::string productId;
    std::optional<CooldownStateDto> purchaseCooldown;
    bool purchasedOnce = false;
    std::string unlockedOn;
    std::string triggerPointId;

    void Describe(Archive& archive);
};

/// A product made by the server, not found in the game config.
struct DynamicProductDto {
    std::string productId;
    std::string trackingOfferId;
    std::string uniqueOfferId;
    std::optional<ProductConfigDto> product;

    void Describe(Archive& archive);
};

/// What the player has bought, and the offers made for them.
struct ProductsPlayerStateDto {
    std::vector<ProductPlayerStateDto> products;
    std::vector<DynamicProductDto> dynamicProducts;

    void Describe(Archive& archive);
};

struct LoyaltyDto {
    int tier = 0;
    int pointsOnTier = 0;
    int pointsToNextTier = 0;

    void Describe(Archive& archive);
};

}  // namespace grix
