/*
 * Turns a guild donation into a purchase of the configured donation product, hands the outcome to
 * the caller and reports a successful one to tracking.
 */
#include "features/guild/logic/GuildDonationProgression.h"

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/store/PurchaseContext.h"
#include "features/store/logic/ProductProgression.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"

namespace grix {

// Only references are kept, so both arguments must outlive this object.
GuildDonationProgression::GuildDonationProgression(UserProgression& userProgression, const GameConfig& gameConfig)
    : userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData),
      gameConfig(gameConfig) {}

void GuildDonationProgression::DonateToGuild(OnDonateToGuild onDonateToGuild, bool cheat) {
    if (userProgressionData.guild.GetGuildState() == nullptr) {
        // No purchase is started on this path; the caller gets a null reward together with the
        // error.
        CallIfSet(onDonateToGuild, nullptr, Error("NOT_ALLOWED", "Missing guild state"));
        return;
    }
    userProgression.productProgression->PurchaseProduct(
        gameConfig.standardProducts.guildDonationProduct, true, PurchaseContext::Guild, 1, nullptr, {},
        Bind(this,
             [this, onDonateToGuild = std::move(onDonateToGuild)](const std::shared_ptr<RewardResult>& rewardResult,
                                                                  const MaybeError& error) {
                 // Stands outside the check below because the caller must hear of failed purchases
                 // too.
                 CallIfSet(onDonateToGuild, rewardResult, error);
                 UserAcquisitionAlgorithmsTrackingService* tracking =
                     userProgression.gameServices.userAcquisitionAlgorithmsTrackingService.get();
                 // The tracking service may be null; the donation then still succeeds, just
                 // untracked.
                 if (!error && tracking != nullptr) {
                     // The guild id is read when the purchase completes, not when it was
                     // requested.
                     tracking->TrackDonatedToGuild(userProgressionData.guild.guildId);
                 }
             }),
        ProductProgression::PurchaseProductSettings{.neverAge = false, .ignoreOnlineCheck = false, .cheat = cheat});
}

}  // namespace grix
