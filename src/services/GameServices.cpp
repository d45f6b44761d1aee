/*
 * Builds the game's service objects around the client SDK and then relays between the two sides.
 * Calls from the game pass through thin methods to clientApi, while SDK events arrive in the
 * private handlers, which add tracking or crash-report data before raising the matching public
 * event. The constructor fixes the order: the tracking services are chained, each taking the
 * earlier ones by reference, and the SDK events are subscribed last. Frame work is split, with
 * Update stepping the debug timeout and the player events and FixedUpdate stepping the SDK.
 */
#include "services/GameServices.h"

#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "engine/device/EditorMode.h"
#include "platform/signin/GameCenterService.h"
#include "platform/signin/GooglePlayService.h"
#include "platform/tracking/AdvertisingIdTracker.h"
#include "platform/tracking/FirebaseVirtualCurrencyTracker.h"
#include "platform/tracking/GameTrackingServices.h"
#include "platform/tracking/TrackingEventService.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "progress/UserProgressionData.h"
#include "progress/save/UserProgressionDataLoader.h"
#include "sdk/login/ClientSaveData.h"
#include "sdk/services/LongPoller.h"
#include "sdk/tracking/CommonTrackingEventsService.h"
#include "sdk/tracking/TrackingService.h"
#include "services/AdminService.h"
#include "services/PlayerEventService.h"
#include "services/PlayerProfileService.h"
#include "services/ReplayService.h"
#include "services/ServerErrorService.h"
#include "services/ServiceEndpoint.h"
#include "services/StoreExtensions.h"
#include "services/developer/DebugTimeout.h"
#include "services/events/GameEventService.h"
#include "services/sync/GameStateSynchronizer.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"

namespace grix {

// The constructor parameters kept as references are not owned, so the caller must keep them alive
// longer than this object. The services made in the body are built in the order the header
// declares them. Members are destroyed in reverse, so a service goes before the ones it was given:
// trackingEventService, for example, is destroyed before the trackingService it was built with.
// Keep both orders in step when adding a service.
GameServices::GameServices(IClientAPI& clientApi, UserProgressionData& userProgressionData, Settings& settings,
                           const ActiveBuildSettings& activeBuildSettings, const BuildSettings& buildSettings,
                           WebSender& webSender, GameEventService& gameEventService,
                           PlayerEventService& playerEventService, ServiceEndpointData& serviceEndpointData,
                           const Universe& universe, LongPoller& channelLongPoller,
                           GameStateSynchronizer& gameStateSynchronizer, ClientSaveData& clientSaveData,
                           const DeviceData& deviceData, const GameConfig& gameConfig, TrackingQueue& trackingQueue,
                           PlatformSettings& platformSettings)
    : gameEventService(gameEventService),
      playerEventService(playerEventService),
      channelLongPoller(channelLongPoller),
      trackingQueue(trackingQueue),
      buildSettings(buildSettings),
      clientApi(clientApi),
      gameStateSynchronizer(gameStateSynchronizer),
      settings(settings) {
    // The sign-in services receive this object while it is still under construction. The reference
    // members are already set, but the service pointers built further down are still null, so
    // these constructors must not reach for them through the reference.
    googlePlayService = std::make_unique<GooglePlayService>(*this, playerEventService, clientSaveData,
                                                            gameStateSynchronizer, deviceData, gameConfig);
    gameCenterService = std::make_unique<GameCenterService>(*this, playerEventService, clientSaveData,
                                                            gameStateSynchronizer, deviceData);
    replayService = std::make_unique<ReplayService>(serviceEndpointData, webSender, buildSettings, settings);
    adminService = std::make_unique<AdminService>(clientApi, serviceEndpointData, webSender, buildSettings);

    // Start of the tracking chain: trackingService feeds commonTrackingEventsService, both feed
    // trackingEventService, and gameTrackingServices takes the last two. Moving one of these lines
    // up would dereference a unique_ptr that is still null.
    trackingService = std::make_unique<TrackingService>(clientSaveData, trackingQueue,
                                                        StoreExtensions::ToStore(activeBuildSettings.store),
                                                        activeBuildSettings.GameVersion(), buildSettings.tracking);
    trackingService->SetClientApi(&clientApi);
    commonTrackingEventsService = std::make_unique<CommonTrackingEventsService>(*trackingService, deviceData);
    trackingEventService = std::make_unique<TrackingEventService>(*trackingService, *commonTrackingEventsService);
    gameTrackingServices = std::make_unique<GameTrackingServices>(*trackingEventService, *commonTrackingEventsService,
                                                                  userProgressionData, universe, gameConfig, settings);

    advertisingIdTracker =
        std::make_unique<AdvertisingIdTracker>(*trackingEventService, gameEventService, platformSettings);
    // The request is made after the tracker is stored and after the tracking service it was given
    // has been built, so a quick answer would find both in place.
    advertisingIdTracker->RequestAdvertisingIdentifier();

    playerProfileService = std::make_unique<PlayerProfileService>(clientApi, userProgressionData, playerEventService,
                                                                  gameEventService, universe, settings, gameConfig);
    userAcquisitionAlgorithmsTrackingService = std::make_unique<UserAcquisitionAlgorithmsTrackingService>(
        userProgressionData, gameConfig, buildSettings, settings);
    debugTimeout = std::make_unique<DebugTimeout>(clientApi);
    firebaseVirtualCurrencyTracker = std::make_unique<FirebaseVirtualCurrencyTracker>(gameConfig);

    // Subscribing comes last because the handlers use services built above: OnSyncWarningReceived,
    // for one, dereferences trackingEventService without a null check.
    clientApi.onAppStartCompleted.Subscribe(this, &GameServices::OnAppStartCompleted);
    clientApi.onConnectCompleted.Subscribe(this, &GameServices::OnConnectCompleted);
    clientApi.onSyncWarningReceived.Subscribe(this, &GameServices::OnSyncWarningReceived);
    clientApi.onForceLogUploadReceived.Subscribe(this, &GameServices::OnForceLogUploadReceived);
    clientApi.onGameEventError.Subscribe(this, &GameServices::OnGameEventError);
}

// Defaulted here rather than in the header, because the header merely forward-declares the service
// classes and unique_ptr needs the complete type to delete its object.
GameServices::~GameServices() = default;

// Hands out the poller's own event by reference, so subscribers attach to the poller directly and
// no handler of this class sits in between.
Event<const std::optional<std::string>&, const MaybeError&>& GameServices::OnChannelPollingDataReceived() {
    return channelLongPoller.onPollDataReceived;
}

void GameServices::OnAppStartCompleted(const std::optional<AppStartResponseDto>& record, const MaybeError& error) {
    onAppStartCompleted(record, error);
}

// Runs for failed logins as well as successful ones, since the error is passed on without being
// examined here. The crash reporter gets the user id before the event is raised, so a crash inside
// a subscriber is already reported under that user. An empty id is skipped, which leaves an id set
// earlier in place.
void GameServices::OnConnectCompleted(const MaybeError& error) {
    const std::string& userId = clientApi.GetLoginUser().userId;
    if (!userId.empty()) {
        GrixCrashlytics::SetUserId(userId);
    }
    onConnectCompleted(error);
}

// The warning is tracked before it is relayed, so the tracking call does not depend on what
// subscribers do. skipLogUpload is passed through untouched; deciding about the upload is left to
// the subscribers.
void GameServices::OnSyncWarningReceived(const std::string& eventId, const Error& error,
                                         const std::string& gameEventType, const std::string& gameEventTimestamp,
                                         bool skipLogUpload) {
    trackingEventService->TrackError(TrackingEventService::ErrorType::SYNC_ERROR, error.ErrorCode(), gameEventType,
                                     eventId);
    onSyncWarningReceived(eventId, error, gameEventType, gameEventTimestamp, skipLogUpload);
    // In the editor the warning is also stored in ServerErrorService, together with the user id
    // and the environment name, after the subscribers have run.
    if (engine::EditorMode::IsEnabled()) {
        ServerErrorService::SetLastSyncWarning(eventId, error, gameEventType, gameEventTimestamp,
                                               clientApi.GetLoginUser().userId,
                                               settings.GetEnvironmentName(&buildSettings));
    }
}

void GameServices::OnForceLogUploadReceived() {
    onForceLogUpload();
}

// Unlike a sync warning, a failed batch sends no tracking event from here; it is relayed and, in
// the editor, stored as the last server error.
void GameServices::OnGameEventError(const Error& error) {
    onErrorReceived(error);
    if (engine::EditorMode::IsEnabled()) {
        ServerErrorService::SetLastServerError(error, clientApi.GetLoginUser().userId,
                                               settings.GetEnvironmentName(&buildSettings));
    }
}

// Returns no result: the answer comes back later through OnAppStartCompleted, so subscribe to
// onAppStartCompleted before calling this.
void GameServices::AppStart() {
    clientApi.AppStart();
}

void GameServices::Update() {
    debugTimeout->Update();
    playerEventService.Update();
}

// The SDK is stepped here in every build type, before the build check. The rest of the method
// applies to Dev builds alone, so new work meant for other builds belongs above the early return.
void GameServices::FixedUpdate() {
    clientApi.Update();
    if (buildSettings.buildType != BuildType::Dev) {
        return;
    }
    // A Dev build clears its game-event queue when the SDK reports the missing universe; other
    // builds have already returned and leave the queue as it is.
    if (clientApi.UniverseMissingError(false)) {
        GrixLogger::LogWarning("Retreived game event error: 'universe_version_missing'. Clearing game event queue :(.");
        clientApi.Debug_ClearGameEventQueue();
    }
}

void GameServices::OnApplicationFocus(bool hasFocus) {
    clientApi.OnApplicationFocus(hasFocus);
    trackingEventService->TrackAppFocus(hasFocus);
}

// A pause goes to the tracking side and not to the SDK, whereas a focus change goes to both.
// performanceTracker can be null, hence the check, while gameTrackingServices is set by the
// constructor.
void GameServices::OnApplicationPause(bool pauseStatus) {
    trackingEventService->TrackAppPause(pauseStatus);
    if (gameTrackingServices->performanceTracker != nullptr) {
        gameTrackingServices->performanceTracker->OnApplicationPause(pauseStatus);
    }
}

std::string GameServices::SyncWarningReceived() {
    return clientApi.SyncWarningReceived();
}

bool GameServices::UniverseUpdated() const {
    return clientApi.UniverseIsUpdated();
}

// The two settings override the real connection state, and the online one is tested first. With
// both switched on the result is therefore true; with neither, the SDK decides.
bool GameServices::IsConnected() const {
    if (settings.IsAlwaysReportOnline()) {
        return true;
    }
    if (settings.IsAlwaysReportOffline()) {
        return false;
    }
    return clientApi.IsConnected();
}

SyncStatus GameServices::GetSyncStatus() const {
    return clientApi.GetSyncStatus();
}

void GameServices::SyncGameState() {
    GrixLogger::LogDebug("Invoking GameServices::SyncGameState");
    clientApi.SyncGameStateFromServer();
}

bool GameServices::UniverseMissingError(bool peek) {
    return clientApi.UniverseMissingError(peek);
}

std::string GameServices::GetClientSdkVersion() const {
    return clientApi.GetClientSdkVersion();
}

void GameServices::ResetGameEventRetryTimer() {
    clientApi.ResetGameEventRetryTimer();
}

const LoginUser& GameServices::GetLoginUser() {
    return clientApi.GetLoginUser();
}

int GameServices::GetGameEventQueueSize() const {
    return clientApi.GetGameEventQueueSize();
}

// The version handed out is the SDK's hash of the game config, the same value LogUploadService
// sends as gameConfigVersion.
std::string GameServices::GetGameConfigVersion() const {
    return clientApi.GetGameConfigHash();
}

std::string GameServices::GetMultiConfigVersion() const {
    return clientApi.GetMultiConfigHash();
}

void GameServices::PgConnect(const std::string& username, const std::string& password) {
    clientApi.PgConnect(username, password);
}

void GameServices::PgRegisterUser(const std::string& username, const std::string& password) {
    clientApi.PgRegisterUser(username, password);
}

void GameServices::FacebookConnect() {
    clientApi.FacebookConnect();
}

// Logs the current user out first, so that the registration does not start with that user still
// logged in.
void GameServices::Debug_NewUser() {
    GrixLogger::LogDebug("Invoking GameServices::Debug_NewUser");
    clientApi.Debug_LogOut();
    clientApi.Debug_RegisterNewUser();
}

// The order matters: the synchronizer is told to skip its next discrepancy check before the SDK
// changes environment, so the flag is already set if the change leads to a check. The settings
// then store the name, and the save of the same name is loaded last. Both the loaded record and
// didCreate go unused here.
void GameServices::Debug_ChangeEnvironment(const std::string& environmentName, const std::string& environmentUrl) {
    gameStateSynchronizer.Debug_SetSkipNextDiscrepancyCheck();
    clientApi.Debug_ChangeEnvironment(environmentName, environmentUrl);
    settings.SetEnvironment(&buildSettings, environmentName);

    // Makes that environment's save the current one; the running game keeps its own record.
    bool didCreate = false;
    UserProgressionDataLoader::LoadOrCreate(didCreate, environmentName);
}

// Sends one text straight away with no queue or retry in this class. LogUploadService does not
// pass through here; it calls the same SDK method itself.
void GameServices::Debug_UploadStringToLogService(const std::string& text, const LogMetadata& logMetadata,
                                                  LogUploadCompleted callback) {
    clientApi.Debug_UploadStringToLogService(text, logMetadata, std::move(callback));
}

void GameServices::Debug_UploadAllFilesInDirectory(const std::string& /*directoryPath*/,
                                                   const LogMetadata& /*logMetadata*/) {}

}  // namespace grix
