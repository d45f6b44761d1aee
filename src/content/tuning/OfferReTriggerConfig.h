#pragma once

#include "base/TimeSpan.h"

namespace grix {

/// How often offers that the player has already seen may pop up again. Owned by the GameConfig.
struct OfferReTriggerConfig {
    TimeSpan reTriggerInterval = TimeSpan::FromMinutes(10);
    TimeSpan maxTotalOffersTimeDelta = TimeSpan::FromHours(4);
    int maxTotalOffersToShowPerTimeDelta = 6;
    TimeSpan maxReTriggerOffersTimeDelta = TimeSpan::FromHours(4);
    int maxReTriggerOffersToShowPerTimeDelta = 2;
    TimeSpan offerCooldown = TimeSpan::FromHours(4);
    int maxReTriggeredAtOnce = 1;

    /// Set by Init.
    TimeSpan longestHistoryNeeded;

    /// Back to the defaults, but for `longestHistoryNeeded`.
    void Reset();

    /// Call after the values are set.
    void Init();

    /// How far back the history of shown offers is needed.
    TimeSpan GetLongestHistoryNeeded() const { return longestHistoryNeeded; }

    /// The counts are those of the offers shown, and shown again, within their time windows.
    int GetNumOffersToReTrigger(int totalNumShown, int totalNumReShown) const;
};

}  // namespace grix
