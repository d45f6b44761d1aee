#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/DateTime.h"
#include "base/Enum.h"
#include "base/Event.h"
#include "base/Tracked.h"
#include "core/engine/IntervalScheduler.h"
#include "core/events/MainThreadDispatcher.h"
#include "platform/ads/AdMediation.h"

namespace grix {

class ActiveBuildSettings;
class GameConfig;
class GameServices;
class IClientAPI;
class IExperimentProgression;
class Settings;

/// Shows rewarded videos through the ad-mediation service: the caller grants the reward when the video reports it.
/// In on-demand mode the game loads one video of an instance explicitly before it shows it. The mediation service
/// reports from its own threads; each report runs at the next frame. The composition root owns the one of the run.
class AdsManager : public IAdMediationListener, public Tracked {
public:
    GRIX_NESTED_ENUM(AdsErrorContext, OnAdRequested, VideoAdShow, VideoAdShowOnDemand, RewardedVideoAdLoadOnDemand);

    static constexpr const char* onDemandExperimentId = "HL34_AdsOnDemand";
    static constexpr float qaNotificationSeconds = 2;

    using Callback = std::function<void()>;

    /// `clientApi` may be null, and then nothing initialises. Without a mediation service, the desktop's is used.
    AdsManager(const std::string& appKey, const std::string& appKeyOnDemand, const std::string& defaultInstanceId,
               const GameConfig& gameConfig, GameServices& gameServices, IClientAPI* clientApi, Settings& settings,
               IExperimentProgression* experimentProgression, const ActiveBuildSettings& activeBuildSettings,
               std::shared_ptr<IAdMediation> mediation = nullptr);
    ~AdsManager() override;

    /// A developer notice: its text and seconds. Shown in Dev and Qa builds only.
    Event<const std::string&, float> onQaNotification;

    bool TryInit();
    void Update();
    void OnApplicationPause(bool value);
    static void Consent(bool value);
    void Validate();

    bool IsUsingOnDemandAds() const { return onDemandOnly; }
    bool IsShowingAd() const { return false; }
    bool IsWaitingForRequestedAd() const { return isRequestingAd; }
    bool IsVideoAvailable(bool forceUpdate);
    void RequestAd();
    bool ShowVideo(Callback onSuccess, Callback onClose, Callback onFailure, const std::string& trackingProductId);
    bool ShowVideo(const std::string& placement, Callback onSuccess, Callback onClose, Callback onFailure,
                   const std::string& trackingProductId);

    // The mediation service's reports, from any thread.
    void OnRewardedVideoAvailabilityChanged(bool canShow) override;
    void OnRewardedVideoAdOpened() override;
    void OnRewardedVideoAdOpenedDemandOnly(const std::string& instanceId) override;
    void OnRewardedVideoAdClosed() override;
    void OnRewardedVideoAdClosedDemandOnly(const std::string& instanceId) override;
    void OnRewardedVideoAdStarted() override;
    void OnRewardedVideoAdEnded() override;
    void OnRewardedVideoAdRewarded(const std::string& placement, int rewardAmount,
                                   const std::string& rewardName) override;
    void OnRewardedVideoAdRewardedDemandOnly(const std::string& instanceId) override;
    void OnRewardedVideoAdShowFailed(const AdError& error) override;
    void OnRewardedVideoAdShowFailedDemandOnly(const std::string& instanceId, const AdError& error) override;
    void OnRewardedVideoAdClicked(const std::string& placement) override;
    void OnRewardedVideoAdLoadedDemandOnly(const std::string& instanceId) override;
    void OnRewardedVideoAdLoadFailedDemandOnly(const std::string& instanceId, const AdError& error) override;

private:
    void Dispatch(std::function<void()> job);
    void ChooseMode(Settings& settings, IExperimentProgression* experimentProgression);
    void Rewarded();
    void Closed();
    void Failed(const AdError& error, AdsErrorContext context);
    void OnAdRequested(const AdError* error);
    void TrackAdError(const AdError& error, AdsErrorContext context);
    void QaNotification(const std::string& text);

    // Declared first: reports queued here may still run while the rest is torn down in a later frame.
    MainThreadDispatcher mainThreadDispatcher;
    const ActiveBuildSettings& activeBuildSettings;
    DateTime adRequestedOn;
    std::string appKey;
    std::string appKeyOnDemand;
    IClientAPI* clientApi;
    std::string defaultInstanceId;
    const GameConfig& gameConfig;
    GameServices& gameServices;
    DateTime gotLastAdOn = DateTime::MinValue();
    std::string instanceId;
    bool isInitialized = false;
    bool isRequestingAd = false;
    /// The breadcrumb of a missing user id, written once however often the manager is asked before the login.
    bool toldNoUserId = false;
    Callback onCurrentAdClosed;
    Callback onCurrentAdFailure;
    Callback onCurrentAdSuccess;
    bool onDemandOnly = false;
    IntervalScheduler scheduler{1.0F};
    std::string trackingProductId;
    bool videoAvailableCache = false;
    bool videoAvailableDirty = true;
    bool wasRewarded = false;
    std::shared_ptr<IAdMediation> mediation;
};

}  // namespace grix
