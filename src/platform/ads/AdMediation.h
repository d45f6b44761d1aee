#pragma once

#include <functional>
#include <memory>
#include <string>

#include "settings/SettingsData.h"

namespace grix {

/// An error of the ad-mediation service.
struct AdError {
    int code = 0;
    std::string description;

    std::string ToString() const { return std::to_string(code) + ": " + description; }
};

/// What the ad-mediation service reports. It may call from any thread.
class IAdMediationListener {
public:
    virtual ~IAdMediationListener() = default;

    virtual void OnRewardedVideoAvailabilityChanged(bool canShow) = 0;
    virtual void OnRewardedVideoAdOpened() = 0;
    virtual void OnRewardedVideoAdOpenedDemandOnly(const std::string& instanceId) = 0;
    virtual void OnRewardedVideoAdClosed() = 0;
    virtual void OnRewardedVideoAdClosedDemandOnly(const std::string& instanceId) = 0;
    virtual void OnRewardedVideoAdStarted() = 0;
    virtual void OnRewardedVideoAdEnded() = 0;
    virtual void OnRewardedVideoAdRewarded(const std::string& placement, int rewardAmount,
                                           const std::string& rewardName) = 0;
    virtual void OnRewardedVideoAdRewardedDemandOnly(const std::string& instanceId) = 0;
    virtual void OnRewardedVideoAdShowFailed(const AdError& error) = 0;
    virtual void OnRewardedVideoAdShowFailedDemandOnly(const std::string& instanceId, const AdError& error) = 0;
    virtual void OnRewardedVideoAdClicked(const std::string& placement) = 0;
    virtual void OnRewardedVideoAdLoadedDemandOnly(const std::string& instanceId) = 0;
    virtual void OnRewardedVideoAdLoadFailedDemandOnly(const std::string& instanceId, const AdError& error) = 0;
};

/// What the game needs of an ad-mediation service for rewarded videos.
class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    virtual void SetListener(IAdMediationListener* listener) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void Init(const std::string& appKey) = 0;
    /// For rewarded videos only, each loaded on demand.
    virtual void InitDemandOnly(const std::string& appKey) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual bool IsRewardedVideoAvailableDemandOnly(const std::string& instanceId) = 0;
    virtual void LoadRewardedVideoDemandOnly(const std::string& instanceId) = 0;
    /// An empty placement for the default one.
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual void ShowRewardedVideoDemandOnly(const std::string& instanceId) = 0;
};

/// A desktop has no ads. The developer setting makes every video play through and reward, or fail; otherwise none
/// is ever available, and each load or show fails.
class DesktopAdMediation : public IAdMediation {
public:
    static constexpr int noAdsErrorCode = 509;

    explicit DesktopAdMediation(std::function<SimulatedPlatformServices()> outcome);

    void SetListener(IAdMediationListener* newListener) override { listener = newListener; }
    void SetUserId(const std::string& newUserId) override { userId = newUserId; }
    void Init(const std::string& /*appKey*/) override { initialized = true; }
    void InitDemandOnly(const std::string& /*appKey*/) override { initialized = true; }
    void SetConsent(bool newConsent) override { consent = newConsent; }
    void OnApplicationPause(bool newPaused) override { paused = newPaused; }
    void ValidateIntegration() override {}
    void ShouldTrackNetworkState(bool /*track*/) override {}
    bool IsRewardedVideoAvailable() override;
    bool IsRewardedVideoAvailableDemandOnly(const std::string& instanceId) override;
    void LoadRewardedVideoDemandOnly(const std::string& instanceId) override;
    void ShowRewardedVideo(const std::string& placement) override;
    void ShowRewardedVideoDemandOnly(const std::string& instanceId) override;

    bool HasConsent() const { return consent; }
    const std::string& UserId() const { return userId; }
    bool IsInitialized() const { return initialized; }

private:
    AdError Unavailable() const;

    std::function<SimulatedPlatformServices()> outcome;
    IAdMediationListener* listener = nullptr;
    std::string userId;
    bool initialized = false;
    bool consent = true;
    bool paused = false;
};

/// The mediation service of the run, which the consent reaches without an ads manager.
namespace AdMediation {

IAdMediation& Service();
void SetService(std::shared_ptr<IAdMediation> service);
std::shared_ptr<IAdMediation> SharedService();
/// Back to a desktop service without ads.
void Reset();

}  // namespace AdMediation
}  // namespace grix
