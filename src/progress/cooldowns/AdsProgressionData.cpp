/*
 * Treats the ads that a player may watch as a cooldown, with its rule taken from the content and
 * its state from the save. InitModel joins the two, and makes a new state after Reset has dropped
 * the old one.
 */
#include "progress/cooldowns/AdsProgressionData.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "core/time/TimeManager.h"
#include "platform/ads/AdsManager.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"

namespace grix {

void AdsProgressionData::InitModel() {
    // A state that was loaded is kept, so attempts already used still count.
    if (!watchAdCooldown.state) {
        watchAdCooldown.state.emplace();
    }
    const AdsConfig* adsConfig = Content().adsConfig.get();
    watchAdCooldown.config = adsConfig != nullptr ? adsConfig->viewCooldown : std::nullopt;
    watchAdCooldown.resetScheduler = nullptr;
}

void AdsProgressionData::Reset(bool resetUnsynced) {
    watchAdCooldown.state.reset();
    if (resetUnsynced) {
        storePanelLastSeenTime.reset();
    }
}

TimeUntilTimerReady AdsProgressionData::GetTimeUntilNextAttempt(DateTime time) const {
    return SchedulerAndCooldownManager::GetTimeUntilNextBuffer(watchAdCooldown, time);
}

bool AdsProgressionData::HasUnseenAttempt(DateTime clientTimeNow) const {
    if (!storePanelLastSeenTime) {
        return true;
    }
    // True only if there was no attempt at the last look and there is one now. With 1 left then
    // and 3 now it is false, since the player had already seen an attempt.
    return HasAdAttempts(clientTimeNow) && !HasAdAttempts(*storePanelLastSeenTime);
}

void AdsProgressionData::RequestAd(AdsManager& adsManager) const {
    if (HasAdAttempts(TimeManager::ServerTimeUtc())) {
        adsManager.RequestAd();
    }
}

void AdsProgressionData::Describe(Archive& archive) {
    archive.Field("state", watchAdCooldown.state);
    GRIX_FIELDS(archive, storePanelLastSeenTime);
}

}  // namespace grix
