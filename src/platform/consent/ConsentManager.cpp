/*
 * Asks the player for consent and passes the answer on to ads, analytics and crash reporting.
 * Initialize starts the consent service and either applies the known answers or refuses everything
 * until the player has chosen. TryCollectConsent shows the screen, or leaves a flag that makes
 * Initialize show it once the service is ready. Both ways end in ApplyConsent.
 */
#include "platform/consent/ConsentManager.h"

#include <algorithm>

#include "core/logging/GrixLogger.h"
#include "engine/device/EditorMode.h"
#include "platform/ads/AdsManager.h"
#include "platform/crash/CrashlyticsInit.h"
#include "platform/tracking/AnalyticsService.h"
#include "platform/tracking/TrackingEventService.h"
#include "sdk/tracking/DataCollectionConsent.h"
#include "settings/PlatformSettings.h"

namespace grix {

// Consents are matched to ad networks by exact template id, so an id not listed here has no say in
// the ads consent.
const std::vector<std::string> ConsentManager::adsServices = {"9dchbL797", "S1_9Vsuj-Q",     "hpb62D82I",
                                                              "EMD3qUMa8", "ax0Nljnj2szF_r", "fHczTMzX8"};

ConsentManager::ConsentManager(std::unique_ptr<IConsentService> consentService)
    : consentService(std::move(consentService)) {}

ConsentManager::~ConsentManager() = default;

void ConsentManager::SetConsentService(std::unique_ptr<IConsentService> service) {
    consentService = std::move(service);
}

// False in the editor or without a service; Initialize then completes at once and applies no
// consent.
bool ConsentManager::UseConsentManager() const {
    return consentService != nullptr && !engine::EditorMode::IsEnabled();
}

void ConsentManager::Initialize(Completed onComplete, bool previewVersion) {
    if (!UseConsentManager()) {
        if (onComplete) {
            onComplete();
        }
        return;
    }

    // The callbacks keep a raw pointer to this manager, so it must still exist when the service
    // answers.
    consentService->Init(
        previewVersion,
        [this, onComplete](bool mustCollect, const std::vector<ServiceConsent>& consents) {
            initialized = true;
            // No question is due, so the answers the service already holds apply straight away.
            if (!mustCollect) {
                ApplyConsent(consents, false);
                if (onComplete) {
                    onComplete();
                }
                return;
            }
            // Nothing is collected before the player has answered.
            ApplyConsent({}, false);
            // TryCollectConsent came before the service was ready. The screen opens now, and
            // onComplete waits for the player's answer.
            if (tryCollectConsentOnInitComplete) {
                tryCollectConsentOnInitComplete = false;
                ShowConsentScreen(onComplete);
                return;
            }
            // The screen is due but nobody has asked for it yet; the next TryCollectConsent opens
            // it.
            shouldCollectConsent = true;
            if (onComplete) {
                onComplete();
            }
        },
        [onComplete](const std::string& message) {
            // A failed start still completes, so the caller is not held up. No consent is applied
            // and initialized stays false.
            GrixLogger::LogDebug("Consent service failed to start: " + message);
            if (onComplete) {
                onComplete();
            }
        });
}

// If an answer is due, the screen opens and onComplete follows the answer. Otherwise onComplete
// runs at once, even when the screen has only been put off until the service is ready.
void ConsentManager::TryCollectConsent(Completed onComplete) {
    if (shouldCollectConsent) {
        shouldCollectConsent = false;
        ShowConsentScreen(std::move(onComplete));
        return;
    }
    if (!initialized) {
        tryCollectConsentOnInitComplete = true;
    }
    if (onComplete) {
        onComplete();
    }
}

void ConsentManager::ShowConsentScreen(Completed onComplete) {
    if (!UseConsentManager()) {
        return;
    }
    GrixLogger::LogDebug("ShowConsentScreen");
    consentService->ShowFirstLayer([this, onComplete](const std::vector<ServiceConsent>& consents) {
        shouldCollectConsent = false;
        ApplyConsent(consents, true);
        if (onComplete) {
            onComplete();
        }
    });
}

// Needs at least one listed network and no refusal among them. An empty list gives false, one
// granted network alone gives true, and one granted beside one refused gives false. Networks
// absent from the list do not count as refusals.
bool ConsentManager::IsGivingConsentToAllAdNetworks(const std::vector<ServiceConsent>& consents) {
    const auto isAdNetwork = [](const ServiceConsent& consent) {
        return std::ranges::find(adsServices, consent.templateId) != adsServices.end();
    };
    return std::ranges::any_of(consents, isAdNetwork) &&
           std::ranges::none_of(consents,
                                [&](const ServiceConsent& consent) { return !consent.status && isAdNetwork(consent); });
}

// An empty list refuses everything, which Initialize uses while the answer is still open.
void ConsentManager::ApplyConsent(const std::vector<ServiceConsent>& consents, bool /*fromConsentScreen*/) {
    GrixLogger::LogDebug("Apply Consent");
    const bool ads = IsGivingConsentToAllAdNetworks(consents);
    // Reaches the shared mediation service even if no AdsManager has been created, but does
    // nothing in the editor.
    AdsManager::Consent(ads);
    bool analytics = false;
    bool crashReports = false;
    for (const ServiceConsent& consent : consents) {
        analytics = analytics || (consent.templateId == analyticsTemplateId && consent.status);
        crashReports = crashReports || (consent.templateId == crashReporterTemplateId && consent.status);
    }
    // A service the answer leaves out is refused as well.
    FirebaseAnalyticsWrapper::SetConsent(analytics);
    CrashlyticsWrapper::IsCrashlyticsCollectionEnabled(crashReports);
    DataCollectionConsent::Set(analytics, ads);
    for (const ServiceConsent& consent : consents) {
        if (consent.templateId == analyticsTemplateId) {
            FirebaseAnalyticsWrapper::SetConsent(consent.status);
        } else if (consent.templateId == crashReporterTemplateId) {
            GrixLogger::LogDebug("Crash reporting consent: {}", consent.status);
            CrashlyticsWrapper::IsCrashlyticsCollectionEnabled(consent.status);
        }
    }
}

// Keeps references to the tracking service and the platform settings only, and both must outlive
// this object.
InstallAttributionManager::InstallAttributionManager(TrackingEventService& trackingEventService,
                                                     GameTrackingServices& /*gameTrackingServices*/,
                                                     GameEventService& /*gameEventService*/,
                                                     PlatformSettings& platformSettings,
                                                     const GameConfig& /*gameConfig*/, IClientAPI& /*clientApi*/,
                                                     UserProgressionData& /*userProgressionData*/,
                                                     AdvertisingIdTracker& /*advertisingIdTracker*/)
    : trackingEventService(trackingEventService), platformSettings(platformSettings) {}

// The settings decide whether this status is worth tracking. The popup is marked as seen either
// way, so a status that is not tracked still records that the player saw it.
void InstallAttributionManager::TrackAttStatusChanged(int status, bool popup) {
    if (platformSettings.ShouldTrackAttStatusChange(status)) {
        trackingEventService.TrackATTStatus(status, popup);
    }
    if (popup) {
        platformSettings.SetAttPopupSeen();
    }
}

}  // namespace grix
