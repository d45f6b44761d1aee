#pragma once

#include <optional>

#include "progress/ProgressRecord.h"
#include "progress/cooldowns/GeneralCooldownData.h"

namespace grix {

class AdsManager;

/// How many rewarded ads the player may still watch. Part of UserProgressionData.
struct AdsProgressionData : ProgressRecord {
    /// Only its state is saved; InitModel gives it the content's rule.
    GeneralCooldownData watchAdCooldown;
    /// When the store's ad panel was last seen.
    std::optional<DateTime> storePanelLastSeenTime;

    void InitModel();
    void Reset(bool resetUnsynced);

    bool HasAdAttempts(DateTime time) const { return GetAttempts(time) > 0; }
    int GetAttempts(DateTime time) const { return watchAdCooldown.GetNumActivationsRemaining(time); }
    int GetMaxAttempts() const { return watchAdCooldown.GetMaxActivations(); }
    TimeUntilTimerReady GetTimeUntilNextAttempt(DateTime time) const;

    /// Whether the panel was never seen, or an attempt has come back since.
    bool HasUnseenAttempt(DateTime clientTimeNow) const;
    void SetAttemptSeen(DateTime clientTimeNow) { storePanelLastSeenTime = clientTimeNow; }

    /// Asks the ads manager to load an ad while an attempt is left at the server's time.
    void RequestAd(AdsManager& adsManager) const;

    void Describe(Archive& archive);
};

}  // namespace grix
