#pragma once

#include <memory>

#include "content/store/PurchaseContext.h"
#include "features/store/logic/ProductProgression.h"

namespace grix {

class GameConfig;
class UserProgression;
class UserProgressionData;
struct LocationConfig;
struct Product;

/// Gives the treasure-caves event location its attempts back for its reset product.
class TreasureCavesEventProgression {
public:
    TreasureCavesEventProgression(UserProgression& userProgression, const GameConfig& gameConfig);

    /// Whether the purchase was started; the callback runs when it completes.
    bool ResetTreasureCavesEventCooldown(ProductProgression::OnPurchaseComplete callback);
    bool ResetCooldown(const LocationConfig* location, const std::shared_ptr<const Product>& product,
                       PurchaseContext context, ProductProgression::OnPurchaseComplete callback);

private:
    UserProgression& userProgression;
    const GameConfig& gameConfig;
    UserProgressionData& userProgressionData;
};

}  // namespace grix
