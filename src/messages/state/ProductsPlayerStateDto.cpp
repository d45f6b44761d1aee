/*
 * Names the fields of the store and loyalty structs for the archive, in the order of their
 * declaration; a field added to the header has to be added here too, or Describe passes it by.
 */
#include "messages/state/ProductsPlayerStateDto.h"

#include "base/Archive.h"

namespace grix {

void ProductPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, productId, purchaseCooldown, purchasedOnce, unlockedOn, triggerPointId);
}

void DynamicProductDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, productId, trackingOfferId, uniqueOfferId, product);
}

void ProductsPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, products, dynamicProducts);
}

void LoyaltyDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tier, pointsOnTier, pointsToNextTier);
}

}  // namespace grix
