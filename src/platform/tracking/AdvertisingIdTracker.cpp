#include "platform/tracking/AdvertisingIdTracker.h"

#include "base/Bind.h"
#include "core/logging/GrixLogger.h"
#include "platform/tracking/TrackingEventService.h"
#include "services/events/GameEventService.h"
#include "settings/PlatformSettings.h"

namespace grix {

bool DesktopAdvertisingIdSource::RequestAdvertisingIdentifier(Answer /*answer*/) {
    return false;
}

AdvertisingIdTracker::AdvertisingIdTracker(TrackingEventService& trackingEventService,
                                           GameEventService& gameEventService, PlatformSettings& platformSettings,
                                           std::unique_ptr<IAdvertisingIdSource> source)
    : trackingEventService(trackingEventService),
      gameEventService(gameEventService),
      platformSettings(platformSettings),
      source(std::move(source)) {}

AdvertisingIdTracker::~AdvertisingIdTracker() = default;

void AdvertisingIdTracker::RequestAdvertisingIdentifier() {
    if (!source->RequestAdvertisingIdentifier(Bind(this, &AdvertisingIdTracker::OnAdvertisingId))) {
        GrixLogger::LogDebug("advertisingId not supported");
    }
}

void AdvertisingIdTracker::OnAdvertisingId(const std::string& advertisingId, bool trackingEnabled,
                                           const std::string& error) {
    GrixLogger::LogDebug("advertisingId {} {} {}", advertisingId, trackingEnabled, error);
    if (!advertisingId.empty() && error.empty()) {
        SaveAdvertisingId(advertisingId, trackingEnabled);
    }
}

void AdvertisingIdTracker::SaveAdvertisingId(const std::string& advertisingId, bool trackingEnabled) {
    if (platformSettings.advertisingId == advertisingId &&
        platformSettings.advertisingTrackingEnabled == trackingEnabled) {
        return;
    }
    platformSettings.SetAdvertisingId(advertisingId, trackingEnabled);
    trackingEventService.TrackAdvertisingId(advertisingId, trackingEnabled);
    gameEventService.CollectAdvertisingId(advertisingId, trackingEnabled);
}

}  // namespace grix
