/*
 * Runs rewarded videos from request to reward and tracks each outcome. The constructor picks the
 * classic or on-demand mode, and TryInit starts the mediation service once a user id exists. The
 * service's reports may come on any thread, so they are queued and run in Update, where they call
 * the caller's callbacks and clear the state of the request or show. On-demand videos are loaded
 * by RequestAd, and ShowVideo then shows the instance chosen there.
 */
#include "platform/ads/AdsManager.h"

#include "content/GameConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "engine/device/EditorMode.h"
#include "engine/scene/Time.h"
#include "platform/tracking/TrackingEventService.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "sdk/IClientAPI.h"
#include "sdk/experiments/ExperimentProgression.h"
#include "services/GameServices.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"

namespace grix {
namespace {

// Missing build settings count as Dev, which means classic mode and visible developer notices.
BuildType BuildTypeOf(const ActiveBuildSettings& activeBuildSettings) {
    return activeBuildSettings.buildSettings != nullptr ? activeBuildSettings.buildSettings->buildType : BuildType::Dev;
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

AdsManager::AdsManager(const std::string& appKey, const std::string& appKeyOnDemand,
                       const std::string& defaultInstanceId, const GameConfig& gameConfig, GameServices& gameServices,
                       IClientAPI* clientApi, Settings& settings, IExperimentProgression* experimentProgression,
                       const ActiveBuildSettings& activeBuildSettings, std::shared_ptr<IAdMediation> mediation)
    : activeBuildSettings(activeBuildSettings),
      appKey(appKey),
      appKeyOnDemand(appKeyOnDemand),
      clientApi(clientApi),
      defaultInstanceId(defaultInstanceId),
      gameConfig(gameConfig),
      gameServices(gameServices),
      instanceId(defaultInstanceId) {
    if (mediation == nullptr) {
        // The lambda asks the settings at each call, so a changed developer setting applies to the
        // next load or show. The Settings object must outlive this service, which AdMediation
        // shares as well.
        const Settings* settingsOfRun = &settings;
        mediation = std::make_shared<DesktopAdMediation>(
            [settingsOfRun] { return settingsOfRun->GetSimulatedPlatformServices(); });
    }
    this->mediation = mediation;
    // Consent is static and finds the service through AdMediation, so both must hold the same one.
    AdMediation::SetService(mediation);

    // The mode must be settled before TryInit, which chooses the app key and the kind of
    // initialisation by it.
    ChooseMode(settings, experimentProgression);
    if (clientApi != nullptr) {
        TryInit();
    }
}

AdsManager::~AdsManager() {
    // The service is shared and may outlive the manager, so its raw listener pointer must be
    // cleared here.
    mediation->SetListener(nullptr);
}

// Qa follows its config switch and Dev stays classic. In Live the override wins over the
// experiment, and the experiment counts only if the config runs it and a progression was given.
void AdsManager::ChooseMode(Settings& settings, IExperimentProgression* experimentProgression) {
    switch (BuildTypeOf(activeBuildSettings)) {
        case BuildType::Qa:
            onDemandOnly = gameConfig.adsOverrideOnDemandAdsExperimentQA;
            break;
        case BuildType::Live:
            if (gameConfig.adsOverrideOnDemandAdsExperimentLive) {
                onDemandOnly = true;
            } else if (gameConfig.adsRunOnDemandAdsExperimentLive && experimentProgression != nullptr) {
                int group = 0;
                // Only group 1 gets on-demand ads: group 0, group 2 or no group at all leaves the
                // classic mode on.
                onDemandOnly = experimentProgression->TryGetGroupForExperiment(settings.GetExperimentsOverrides(),
                                                                               onDemandExperimentId, group) &&
                               group == 1;
            }
            break;
        case BuildType::Dev:
            onDemandOnly = false;
            break;
    }
}

// Can be called as often as needed: it does its work once and returns true from then on. Before
// the login it returns false and a later call tries again, which is why the other methods call it
// first.
bool AdsManager::TryInit() {
    if (clientApi == nullptr) {
        return false;
    }
    if (isInitialized) {
        return true;
    }
    const std::string userId = clientApi->GetLoginUser().userId;
    if (userId.empty()) {
        // Every ad tile asks each frame until the login brings a user id: the breadcrumb says it once until then.
        if (!toldNoUserId) {
            toldNoUserId = true;
            GrixLogger::AddBreadcrumb(LogTopic::Ads, "AdsManager.TryInit: no userId");
        }
        return false;
    }

    // Set before the editor check, so in the editor the manager counts as initialised although the
    // service gets no user id, key or listener.
    isInitialized = true;
    if (engine::EditorMode::IsEnabled()) {
        return true;
    }
    GrixLogger::AddBreadcrumb(LogTopic::Ads, "AdsManager.TryInit: setting the user id");
    mediation->SetUserId(userId);
    if (onDemandOnly) {
        GrixLogger::AddBreadcrumb(LogTopic::Ads, "AdsManager.TryInit: initialising for on-demand rewarded videos");
        mediation->InitDemandOnly(appKeyOnDemand);
    } else {
        GrixLogger::AddBreadcrumb(LogTopic::Ads, "AdsManager.TryInit: initialising");
        mediation->Init(appKey);
    }
    mediation->SetListener(this);
    mediation->ShouldTrackNetworkState(gameConfig.featureToggleIronSourceTrackNetwork);
    return true;
}

void AdsManager::Update() {
    // Queued reports run here, so without a regular Update no callback fires and a pending request
    // stays pending.
    mainThreadDispatcher.Update();
    // Only marks the cached availability as stale; the service is asked at the next
    // IsVideoAvailable. Unscaled time keeps this independent of the game's time scale.
    if (scheduler.IsScheduled(engine::Time::UnscaledDelta())) {
        videoAvailableDirty = true;
    }
}

void AdsManager::OnApplicationPause(bool value) {
    // This may itself be the call that initialises the service, if the user id has arrived since
    // the last try.
    if (!engine::EditorMode::IsEnabled() && TryInit()) {
        mediation->OnApplicationPause(value);
    }
}

void AdsManager::Consent(bool value) {
    if (!engine::EditorMode::IsEnabled()) {
        // Goes through the shared service, so consent can be given before an AdsManager exists.
        AdMediation::Service().SetConsent(value);
    }
}

void AdsManager::Validate() {
    if (!engine::EditorMode::IsEnabled()) {
        mediation->ValidateIntegration();
    }
}

// Answers from the cache until Update marks it stale or the caller forces a fresh look, so tiles
// can ask each frame cheaply. Before initialisation the answer is false and the cache is left
// alone.
bool AdsManager::IsVideoAvailable(bool forceUpdate) {
    if (!TryInit()) {
        return false;
    }
    if (!forceUpdate && !videoAvailableDirty) {
        return videoAvailableCache;
    }
    videoAvailableDirty = false;
    videoAvailableCache = onDemandOnly ? mediation->IsRewardedVideoAvailableDemandOnly(instanceId)
                                       : mediation->IsRewardedVideoAvailable();
    return videoAvailableCache;
}

// Does nothing in classic mode. Otherwise it picks the instance, then starts a load unless one is
// under way or the last loaded video is still fresh.
void AdsManager::RequestAd() {
    if (!TryInit() || !onDemandOnly) {
        return;
    }

    // Starting from the default drops an earlier override. An empty override, or a Dev build,
    // keeps the default.
    instanceId = defaultInstanceId;
    const BuildType buildType = BuildTypeOf(activeBuildSettings);
    if (buildType == BuildType::Live && !gameConfig.adsOverrideOnDemandInstanceIdLiveAndroid.empty()) {
        instanceId = gameConfig.adsOverrideOnDemandInstanceIdLiveAndroid;
    } else if (buildType == BuildType::Qa && !gameConfig.adsOverrideOnDemandInstanceIdQAAndroid.empty()) {
        instanceId = gameConfig.adsOverrideOnDemandInstanceIdQAAndroid;
    }

    // Forced, because the cached answer may belong to the instance used before this call.
    const bool available = IsVideoAvailable(true);
    GrixLogger::AddBreadcrumb(LogTopic::Ads, "RequestAd from instanceId {}, {}, timeWeGotAd = {}", instanceId,
                              BoolText(available), gotLastAdOn);
    if (isRequestingAd) {
        return;
    }
    // A video loaded at 12:00 with a cache duration of one hour is kept up to and including 13:00;
    // after that a new one is loaded even if the old is available. Before the first load
    // gotLastAdOn is the minimum date, so an available video counts as old.
    if (available && !(gotLastAdOn + gameConfig.adsCacheDuration < TimeManager::ServerTimeUtc())) {
        return;
    }

    // The flag and the request time are both set before the load, since the report relies on them.
    // Even a report made inside the load call waits in the queue until Update.
    isRequestingAd = true;
    QaNotification("RequestAd(" + instanceId + ")");
    adRequestedOn = TimeManager::ServerTimeUtc();
    mediation->LoadRewardedVideoDemandOnly(instanceId);
}

bool AdsManager::ShowVideo(Callback onSuccess, Callback onClose, Callback onFailure,
                           const std::string& trackingProductId) {
    // The empty placement stands for the service's default one.
    return ShowVideo({}, std::move(onSuccess), std::move(onClose), std::move(onFailure), trackingProductId);
}

// True means only that a show was asked for; how it went comes later through the callbacks. On
// false, onFailure has already run inside this call and nothing was tracked.
bool AdsManager::ShowVideo(const std::string& placement, Callback onSuccess, Callback onClose, Callback onFailure,
                           const std::string& productId) {
    if (!TryInit()) {
        if (onFailure) {
            onFailure();
        }
        return false;
    }

    // There is one set of callbacks, so a second show replaces those of the first. They are stored
    // before the service is called, and wasRewarded is reset so that an earlier reward cannot
    // colour this video's close.
    onCurrentAdSuccess = std::move(onSuccess);
    onCurrentAdClosed = std::move(onClose);
    onCurrentAdFailure = std::move(onFailure);
    trackingProductId = productId;
    wasRewarded = false;
    gameServices.trackingEventService->TrackAdStarted(trackingProductId);
    gameServices.userAcquisitionAlgorithmsTrackingService->TrackAdStarted();

    if (onDemandOnly) {
        mediation->ShowRewardedVideoDemandOnly(instanceId);
    } else {
        mediation->ShowRewardedVideo(placement);
    }
    return true;
}

// Reports capture copies of their strings and errors, because the job runs after the service's
// references may be gone.
void AdsManager::Dispatch(std::function<void()> job) {
    mainThreadDispatcher.Dispatch(std::move(job));
}

void AdsManager::QaNotification(const std::string& text) {
    if (BuildTypeOf(activeBuildSettings) != BuildType::Live) {
        onQaNotification(text, qaNotificationSeconds);
    }
}

void AdsManager::TrackAdError(const AdError& error, AdsErrorContext context) {
    gameServices.trackingEventService->TrackError(TrackingEventService::ErrorType::AD_ERROR, error.ToString(),
                                                  std::string(EnumName(context)));
}

void AdsManager::OnRewardedVideoAvailabilityChanged(bool canShow) {
    // Only logged: the availability the game sees comes from the polling in IsVideoAvailable, not
    // from this report.
    Dispatch(
        [canShow] { GrixLogger::LogDebug(LogTopic::Ads, "[AdsManager] Video availability changed: {}", canShow); });
}

void AdsManager::OnRewardedVideoAdOpened() {
    Dispatch([] { GrixLogger::LogDebug(LogTopic::Ads, "[AdsManager] Video opened"); });
}

void AdsManager::OnRewardedVideoAdOpenedDemandOnly(const std::string& instance) {
    Dispatch([instance] { GrixLogger::LogDebug(LogTopic::Ads, "[AdsManager] Video opened: " + instance); });
}

void AdsManager::OnRewardedVideoAdStarted() {
    Dispatch([] { GrixLogger::LogDebug(LogTopic::Ads, "[AdsManager] Video started"); });
}

void AdsManager::OnRewardedVideoAdEnded() {
    Dispatch([] { GrixLogger::LogDebug(LogTopic::Ads, "[AdsManager] Video ended"); });
}

void AdsManager::OnRewardedVideoAdClicked(const std::string& placement) {
    Dispatch([placement] { GrixLogger::LogDebug(LogTopic::Ads, "[AdsManager] Video clicked: " + placement); });
}

// Amount and name go to the log only; what the player receives is up to the success callback.
void AdsManager::OnRewardedVideoAdRewarded(const std::string& /*placement*/, int rewardAmount,
                                           const std::string& rewardName) {
    Dispatch([this, rewardAmount, rewardName] {
        GrixLogger::LogDebug(LogTopic::Ads, "[AdsManager] Video rewarded {} {}", rewardAmount, rewardName);
        Rewarded();
    });
}

void AdsManager::OnRewardedVideoAdRewardedDemandOnly(const std::string& instance) {
    Dispatch([this, instance] {
        GrixLogger::LogDebug(LogTopic::Ads, "[AdsManager] Video rewarded: " + instance);
        Rewarded();
    });
}

// The flag makes the later Closed track Rewarded instead of Skipped. The success callback stays
// stored here and is cleared by Closed or Failed.
void AdsManager::Rewarded() {
    wasRewarded = true;
    gameServices.userAcquisitionAlgorithmsTrackingService->TrackAdRewarded();
    if (onCurrentAdSuccess) {
        onCurrentAdSuccess();
    }
    GrixLogger::LogDebug(LogTopic::Ads, "[AdsManager] Received video ad reward");
}

void AdsManager::OnRewardedVideoAdClosed() {
    Dispatch([this] {
        GrixLogger::LogDebug(LogTopic::Ads, "[AdsManager] Video closed");
        Closed();
    });
}

void AdsManager::OnRewardedVideoAdClosedDemandOnly(const std::string& instance) {
    Dispatch([this, instance] {
        GrixLogger::LogDebug(LogTopic::Ads, "[AdsManager] Video closed: " + instance);
        Closed();
    });
}

void AdsManager::Closed() {
    // Tracked before the callback, which may start another video and overwrite trackingProductId.
    gameServices.trackingEventService->TrackAdClosed(
        trackingProductId,
        wasRewarded ? TrackingEventService::AdClosedResult::Rewarded : TrackingEventService::AdClosedResult::Skipped);
    // The callback is moved out and all three are cleared before it runs, so a callback that calls
    // ShowVideo keeps the new callbacks it stores.
    Callback onClosed = std::move(onCurrentAdClosed);
    onCurrentAdSuccess = nullptr;
    onCurrentAdClosed = nullptr;
    onCurrentAdFailure = nullptr;
    if (onClosed) {
        onClosed();
    }
}

void AdsManager::OnRewardedVideoAdShowFailed(const AdError& error) {
    Dispatch([this, error] {
        GrixLogger::LogDebug(LogTopic::Ads, "[AdsManager] Video show failed: {} {}", error.code, error.description);
        Failed(error, AdsErrorContext::VideoAdShow);
    });
}

void AdsManager::OnRewardedVideoAdShowFailedDemandOnly(const std::string& instance, const AdError& error) {
    Dispatch([this, instance, error] {
        GrixLogger::LogDebug(LogTopic::Ads, "[AdsManager] Video show failed: {} {} {}", instance, error.code,
                             error.description);
        Failed(error, AdsErrorContext::VideoAdShowOnDemand);
    });
}

// Ends a show that did not play: the failure callback runs and the close callback is dropped. As
// in Closed, the members are cleared first so that the callback may show another video.
void AdsManager::Failed(const AdError& error, AdsErrorContext context) {
    TrackAdError(error, context);
    gameServices.trackingEventService->TrackAdClosed(trackingProductId, TrackingEventService::AdClosedResult::Failed);
    Callback onFailed = std::move(onCurrentAdFailure);
    onCurrentAdSuccess = nullptr;
    onCurrentAdClosed = nullptr;
    onCurrentAdFailure = nullptr;
    if (onFailed) {
        onFailed();
    }
}

void AdsManager::OnRewardedVideoAdLoadedDemandOnly(const std::string& instance) {
    Dispatch([this, instance] {
        // RequestAd measures the age of the loaded video from this moment, when the report is
        // processed.
        gotLastAdOn = TimeManager::ServerTimeUtc();
        QaNotification("AdLoaded(" + instance + ")");
        GrixLogger::LogDebug(LogTopic::Ads, "[AdsManager] Video loaded: " + instance);
        OnAdRequested(nullptr);
    });
}

void AdsManager::OnRewardedVideoAdLoadFailedDemandOnly(const std::string& instance, const AdError& error) {
    Dispatch([this, instance, error] {
        QaNotification("AdLoad FAILED(" + instance + "): " + error.ToString());
        GrixLogger::LogDebug(LogTopic::Ads, "[AdsManager] Video load failed: {} {}", instance, error.ToString());
        // A code of 0 is not tracked as an error. A code such as 509 is tracked here and again in
        // OnAdRequested, each time with its own context.
        if (error.code != 0) {
            TrackAdError(error, AdsErrorContext::RewardedVideoAdLoadOnDemand);
        }
        // The pointer leads to the lambda's own copy, valid for the length of this call.
        OnAdRequested(&error);
    });
}

// Null means the video loaded, and is tracked with an empty code and description. The elapsed time
// includes the wait for Update: requested at 12:00:00.0 and processed at 12:00:01.5 gives 1500.
void AdsManager::OnAdRequested(const AdError* error) {
    const TimeSpan elapsed = TimeManager::ServerTimeUtc() - adRequestedOn;
    gameServices.trackingEventService->TrackAdRequested(
        instanceId, error != nullptr ? std::to_string(error->code) : std::string(),
        error != nullptr ? error->description : std::string(), static_cast<int>(elapsed.TotalMilliseconds()));
    if (error != nullptr && error->code != 0) {
        TrackAdError(*error, AdsErrorContext::OnAdRequested);
    }
    // Cleared after success and failure alike; until then RequestAd starts no other load.
    isRequestingAd = false;
}

}  // namespace grix
