#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/common/CooldownStateDto.h"
#include "messages/common/RewardResultDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "messages/state/RewardSchedulesPlayerStateDto.h"

namespace grix {

class Archive;

/// The answer to "CLAIM_EQUIPMENT_SET_APPEARANCES".
struct ClaimEquipmentSetAppearancesResponseDto {
    std::optional<RewardResultDto> rewardResult;

    void Describe(Archive& archive);
};

/// The answer to "GET_PRODUCTS_2".
struct GetDynamicProductsResponseDto {
    std::vector<ProductPlayerStateDto> products;
    std::vector<DynamicProductDto> dynamicProducts;

    void Describe(Archive& archive);
};

/// The answer to "PURCHASE_PRODUCT_3".
struct PurchaseProductResponseDto {
    std::string productId;
    std::string serverEventTime;
    std::optional<CooldownStateDto> purchaseCooldown;
    std::vector<RewardResultDto> rewardResults;
    std::optional<RewardResultDto> rewardResult;
    std::optional<LoyaltyDto> loyalty;
    std::vector<SubscriptionDto> subscriptions;

    /// The results in whichever of the two forms the server sent them.
    std::vector<RewardResultDto> GetRewardResults() const;

    void Describe(Archive& archive);
};

/// The answer to "UNLOCK_PRODUCT".
struct UnlockProductResponseDto {
    std::string unlockedOn;

    void Describe(Archive& archive);
};

}  // namespace grix
