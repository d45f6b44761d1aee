/*
 * Gives the archive the fields of the store answers and folds the two reward forms of a purchase
 * into one list.
 */
#include "messages/responses/StoreResponses.h"

#include "base/Archive.h"

namespace grix {

void ClaimEquipmentSetAppearancesResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardResult);
}

void GetDynamicProductsResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, products, dynamicProducts);
}

std::vector<RewardResultDto> PurchaseProductResponseDto::GetRewardResults() const {
    // A filled list wins: with two entries in it and rewardResult also set, just those two are
    // returned. An empty list with a single result gives one entry, and with neither the returned
    // list is empty.
    if (rewardResults.empty() && rewardResult) {
        return {*rewardResult};
    }
    return rewardResults;
}

void PurchaseProductResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, productId, serverEventTime, purchaseCooldown, rewardResults, rewardResult, loyalty,
                subscriptions);
}

void UnlockProductResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unlockedOn);
}

}  // namespace grix
