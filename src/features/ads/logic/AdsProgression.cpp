/*
 * Checks the ad cooldown, starts it and saves the record, in that order, so a refused attempt
 * changes nothing.
 */
#include "features/ads/logic/AdsProgression.h"

#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {

AdsProgression::AdsProgression(UserProgression& userProgression) : userProgression(userProgression) {}

MaybeError AdsProgression::UseAdWatchAttempt() {
    // Read once, so that the check and the start of the cooldown use the same moment.
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    UserProgressionData& record = userProgression.userProgressionData;
    if (!record.ads.watchAdCooldown.CanActivate(now)) {
        return Error("ADS_ON_COOLDOWN", "ADS ON COOLDOWN");
    }
    record.ads.watchAdCooldown.ActivateCooldown(now);
    record.SaveNow();
    return std::nullopt;
}

}  // namespace grix
