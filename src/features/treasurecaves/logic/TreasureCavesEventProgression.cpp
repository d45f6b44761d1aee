/*
 * Sells a reset of the treasure caves' start cooldown. The public method picks the location,
 * product and purchase context, and ResetCooldown starts the purchase and changes the stored
 * cooldown once it succeeds. The caller's callback runs last, after success and failure alike.
 */
#include "features/treasurecaves/logic/TreasureCavesEventProgression.h"

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {

TreasureCavesEventProgression::TreasureCavesEventProgression(UserProgression& userProgression,
                                                             const GameConfig& gameConfig)
    : userProgression(userProgression),
      gameConfig(gameConfig),
      userProgressionData(userProgression.userProgressionData) {}

bool TreasureCavesEventProgression::ResetTreasureCavesEventCooldown(ProductProgression::OnPurchaseComplete callback) {
    return ResetCooldown(gameConfig.standardLocations.treasureCavesLive,
                         gameConfig.standardProducts.resetTreasureCavesEventCooldownProduct,
                         PurchaseContext::TreasureCavesEvent, std::move(callback));
}

bool TreasureCavesEventProgression::ResetCooldown(const LocationConfig* location,
                                                  const std::shared_ptr<const Product>& product,
                                                  PurchaseContext context,
                                                  ProductProgression::OnPurchaseComplete callback) {
    // Lets the lambda capture the record itself rather than this object. The record must therefore
    // still exist when the purchase completes.
    UserProgressionData& record = userProgressionData;
    return userProgression.productProgression->PurchaseProduct(
        product, false, context, 1, location, "",
        [&record, location, callback = std::move(callback)](const std::shared_ptr<RewardResult>& rewardResult,
                                                            const MaybeError& error) {
            if (!error && location != nullptr) {
                const std::shared_ptr<LocationProgressionData> progress =
                    record.locations.GetLocationProgress(location);
                CooldownState* state = progress != nullptr ? progress->startLocationCooldownState.get() : nullptr;
                // Nothing is reset for a location that was never started or has no start cooldown
                // configured.
                if (state != nullptr && state->lastActivatedOn.has_value() &&
                    location->startLocationCooldown.has_value()) {
                    const CooldownConfig& cooldown = *location->startLocationCooldown;
                    // An activation limit takes precedence over buffered attempts. With
                    // maxActivations 3 the state is reset; with 0 and maxBufferedAttempts 2, two
                    // attempts are added instead. A cooldown with neither is left unchanged.
                    if (cooldown.maxActivations > 0) {
                        state->ResetCooldown();
                    } else if (cooldown.IsUsingBufferedAttempts()) {
                        SchedulerAndCooldownManager::AddBufferedAttempts(&cooldown, state,
                                                                         cooldown.maxBufferedAttempts);
                    }
                }
            }
            // Called after the cooldown has changed, so the caller already sees the new state.
            if (callback) {
                callback(rewardResult, error);
            }
        });
}

}  // namespace grix
