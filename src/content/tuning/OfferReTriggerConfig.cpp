/*
 * Works out how many offers may pop up again, from two counts and the configured limits.
 */
#include "content/tuning/OfferReTriggerConfig.h"

#include <algorithm>

namespace grix {

void OfferReTriggerConfig::Reset() {
    *this = {.longestHistoryNeeded = longestHistoryNeeded};
}

void OfferReTriggerConfig::Init() {
    // The longer window covers the shorter, so one stretch of history serves both counts.
    longestHistoryNeeded = std::max(maxTotalOffersTimeDelta, maxReTriggerOffersTimeDelta);
}

int OfferReTriggerConfig::GetNumOffersToReTrigger(int totalNumShown, int totalNumReShown) const {
    const int offersLeft = maxTotalOffersToShowPerTimeDelta - totalNumShown;
    const int reTriggersLeft = maxReTriggerOffersToShowPerTimeDelta - totalNumReShown;
    // With the defaults, 5 shown and 0 shown again give min(1, 2, 1) = 1; with 7 shown, offersLeft
    // is -1 and the result is raised to 0.
    return std::max(0, std::min({offersLeft, reTriggersLeft, maxReTriggeredAtOnce}));
}

}  // namespace grix
