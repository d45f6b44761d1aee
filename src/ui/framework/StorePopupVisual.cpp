/*
 * Builds what a store popup displays from its config and the player's ad progress. Create copies
 * the config's terms, ids and heights, then has UpdateDefaultParameters add the ad values. That
 * method touches only the parameters, so it can be called again to refresh them while the copied
 * fields stay.
 */
#include "ui/framework/StorePopupVisual.h"

#include <fmt/format.h>

#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "progress/store/MultiOfferEvent.h"

namespace grix {

StorePopupVisual StorePopupVisual::Create(const StorePopupConfig& storePopupConfig, const UserProgressionData& player) {
    StorePopupVisual visual;
    visual.headerTerm = storePopupConfig.headerTerm;
    visual.productAvailableHeaderTerm = storePopupConfig.productAvailableHeaderTerm;
    visual.promotionalAssetId = storePopupConfig.promotionalAssetId;
    visual.productVisualId = storePopupConfig.productVisualId;
    visual.headerHeight = storePopupConfig.GetHeaderHeight();
    visual.bottomHeight = storePopupConfig.GetBottomHeight();
    visual.UpdateDefaultParameters(player);
    return visual;
}

void StorePopupVisual::UpdateDefaultParameters(const UserProgressionData& player) {
    // One time serves every query below, so the count, the cooldown flags and the timer describe
    // the same moment.
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    const AdsProgressionData& ads = player.ads;
    const bool attemptsLeft = ads.HasAdAttempts(now);
    const TimeUntilTimerReady next = ads.GetTimeUntilNextAttempt(now);
    parameters.AddOrReplaceParameter("ads_left", ads.GetAttempts(now));
    parameters.AddOrReplaceParameter("ads_max", ads.GetMaxAttempts());
    // The two flags are text and always opposite: with an attempt left, on is FALSE and off is
    // TRUE.
    parameters.AddOrReplaceParameter("ads_on_cooldown", attemptsLeft ? "FALSE" : "TRUE");
    parameters.AddOrReplaceParameter("ads_off_cooldown", attemptsLeft ? "TRUE" : "FALSE");
    // Time left over full duration, in whole seconds with fractions cut off: 90.7 s left of 300 s
    // gives 90/300.
    parameters.AddOrReplaceParameter("ads_attempts_timer",
                                     fmt::format("{}/{}", static_cast<long long>(next.timeLeft.TotalSeconds()),
                                                 static_cast<long long>(next.duration.TotalSeconds())));
}

}  // namespace grix
