#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace grix {

class AdvertisingIdTracker;
class GameConfig;
class GameEventService;
class GameTrackingServices;
class IClientAPI;
class TrackingEventService;
class UserProgressionData;
struct PlatformSettings;

/// One service's consent, as the consent-management service keeps it by template.
struct ServiceConsent {
    std::string templateId;
    bool status = false;
};

/// What the game needs of a consent-management service.
class IConsentService {
public:
    /// Whether consent must be asked, and the consents given so far.
    using Ready = std::function<void(bool shouldCollectConsent, const std::vector<ServiceConsent>& consents)>;
    using Failed = std::function<void(const std::string& message)>;
    using Dismissed = std::function<void(const std::vector<ServiceConsent>& consents)>;

    virtual ~IConsentService() = default;

    /// With `previewVersion`, the settings version "preview".
    virtual void Init(bool previewVersion, Ready ready, Failed failed) = 0;
    virtual void ShowFirstLayer(Dismissed dismissed) = 0;
};

/// Asks for consent to data collection and applies the answer to the ads, the analytics and the crash reporter.
/// Only phones have a consent service; elsewhere every step completes at once. One per run, made by the composition
/// root on first request.
class ConsentManager {
public:
    static constexpr const char* analyticsTemplateId = "42vRvlulK96R-F";
    static constexpr const char* crashReporterTemplateId = "cE0B0wy4Z";
    static const std::vector<std::string> adsServices;

    using Completed = std::function<void()>;

    /// Without a service, the consent is never asked.
    explicit ConsentManager(std::unique_ptr<IConsentService> consentService = nullptr);
    ~ConsentManager();

    /// The service of this device, once its settings are known; before `Initialize`.
    void SetConsentService(std::unique_ptr<IConsentService> service);
    IConsentService* GetConsentService() const { return consentService.get(); }

    bool UseConsentManager() const;
    void Initialize(Completed onComplete, bool previewVersion);
    void TryCollectConsent(Completed onComplete);
    void ShowConsentScreen(Completed onComplete);
    /// Also what the game's own tracking may do: analytics with the analytics template, the advertising id with
    /// every ad network.
    void ApplyConsent(const std::vector<ServiceConsent>& consents, bool fromConsentScreen);
    /// Only an answer that names an ad network, and refuses none, consents to ads.
    static bool IsGivingConsentToAllAdNetworks(const std::vector<ServiceConsent>& consents);

    bool IsInitialized() const { return initialized; }

private:
    std::unique_ptr<IConsentService> consentService;
    bool initialized = false;
    bool shouldCollectConsent = false;
    bool tryCollectConsentOnInitComplete = false;
};

/// The platform's tracking-permission prompt and install attribution. They exist on iOS only: here the status is
/// unknown and nothing is asked.
class InstallAttributionManager {
public:
    static constexpr int noStatus = -1;

    InstallAttributionManager(TrackingEventService& trackingEventService, GameTrackingServices& gameTrackingServices,
                              GameEventService& gameEventService, PlatformSettings& platformSettings,
                              const GameConfig& gameConfig, IClientAPI& clientApi,
                              UserProgressionData& userProgressionData, AdvertisingIdTracker& advertisingIdTracker);

    int GetAndTrackTrackingConsentStatus() const { return noStatus; }
    /// Asks nothing where the platform has no such prompt.
    void TryRequestTrackingConsent() {}
    /// Tracks a change of the status once, and notes that the platform's prompt was seen.
    void TrackAttStatusChanged(int status, bool popup);

private:
    TrackingEventService& trackingEventService;
    PlatformSettings& platformSettings;
};

}  // namespace grix
