/*
 * Takes the device's advertising id from the platform source to the stored settings, the tracking
 * service and the server. An answer passes through OnAdvertisingId, which drops failures, to
 * SaveAdvertisingId, which checks consent and then whether anything changed. An answer without
 * consent waits in pending until a consent change releases it through the same method.
 */
#include "platform/tracking/AdvertisingIdTracker.h"

#include "base/Bind.h"
#include "core/logging/GrixLogger.h"
#include "platform/tracking/TrackingEventService.h"
#include "sdk/tracking/DataCollectionConsent.h"
#include "services/events/GameEventService.h"
#include "settings/PlatformSettings.h"

namespace grix {

bool DesktopAdvertisingIdSource::RequestAdvertisingIdentifier(Answer /*answer*/) {
    return false;
}

// The source must not be null, as RequestAdvertisingIdentifier uses it unchecked.
AdvertisingIdTracker::AdvertisingIdTracker(TrackingEventService& trackingEventService,
                                           GameEventService& gameEventService, PlatformSettings& platformSettings,
                                           std::unique_ptr<IAdvertisingIdSource> source)
    : trackingEventService(trackingEventService),
      gameEventService(gameEventService),
      platformSettings(platformSettings),
      source(std::move(source)) {
    DataCollectionConsent::onChanged.Subscribe(this, [this] {
        if (pending && DataCollectionConsent::IsAdvertisingAllowed()) {
            // Emptied before the save, which may fill pending again if consent is missing. The
            // local copy also keeps the id valid, since SaveAdvertisingId takes it by reference.
            const Pending answer = *std::exchange(pending, std::nullopt);
            SaveAdvertisingId(answer.advertisingId, answer.trackingEnabled);
        }
    });
}

AdvertisingIdTracker::~AdvertisingIdTracker() = default;

void AdvertisingIdTracker::RequestAdvertisingIdentifier() {
    if (!source->RequestAdvertisingIdentifier(Bind(this, &AdvertisingIdTracker::OnAdvertisingId))) {
        GrixLogger::LogDebug("advertisingId not supported");
    }
}

void AdvertisingIdTracker::OnAdvertisingId(const std::string& advertisingId, bool trackingEnabled,
                                           const std::string& error) {
    GrixLogger::LogDebug("advertisingId {} {} {}", MaskAdvertisingId(advertisingId), trackingEnabled, error);
    // An answer with an error is dropped even if it carries an id, so the previously stored id
    // stays.
    if (!advertisingId.empty() && error.empty()) {
        SaveAdvertisingId(advertisingId, trackingEnabled);
    }
}

std::string AdvertisingIdTracker::MaskAdvertisingId(const std::string& advertisingId) {
    // Short ids are starred completely, which also keeps size() - 4 from wrapping around. "abcd"
    // becomes "****" and "abcdef12" becomes "****ef12".
    if (advertisingId.size() <= 4) {
        return std::string(advertisingId.size(), '*');
    }
    return std::string(advertisingId.size() - 4, '*') + advertisingId.substr(advertisingId.size() - 4);
}

void AdvertisingIdTracker::SaveAdvertisingId(const std::string& advertisingId, bool trackingEnabled) {
    // The id identifies the device to advertisers: it leaves only with the player's consent.
    if (!DataCollectionConsent::IsAdvertisingAllowed()) {
        // Holds one answer: a later one replaces it, so consent releases the newest.
        pending = Pending{advertisingId, trackingEnabled};
        return;
    }
    if (platformSettings.IsSameAdvertisingId(advertisingId, trackingEnabled)) {
        return;
    }
    platformSettings.SetAdvertisingId(advertisingId, trackingEnabled);
    trackingEventService.TrackAdvertisingId(advertisingId, trackingEnabled);
    gameEventService.CollectAdvertisingId(advertisingId, trackingEnabled);
}

}  // namespace grix
