/*
 * Answers simple questions about a product from its content, tags and live event, without changing
 * it.
 */
#include "content/store/ProductExtension.h"

#include "core/text/LocalizationUtil.h"

namespace grix::ProductExtension {

// Null once the event is gone; otherwise the returned pointer keeps it alive.
std::shared_ptr<LiveEventProgressionData> GetLiveEvent(const Product& product) {
    return product.liveEvent.lock();
}

std::string GetDisplayName(const Product& product) {
    return LocalizationUtil::GetCompositeText(product.name);
}

const ProductCost* GetProductCost(const Product& product, int heroLevel, int amount) {
    return product.content.GetCost(product.GetRewardTier(heroLevel), amount);
}

bool IsUpgradingProduct(const Product& product, int heroLevel) {
    return product.HasTag("UpgradingProduct", heroLevel);
}

bool CanExpire(const Product& product) {
    // A live event counts only while its object exists, so this answer can change.
    return product.activeTimeSlot || product.HasAvailableDuration() || !product.liveEvent.expired();
}

}  // namespace grix::ProductExtension
