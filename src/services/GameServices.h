#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Event.h"
#include "base/Tracked.h"
#include "sdk/IClientAPI.h"
#include "sdk/web/Error.h"

namespace grix {

class ActiveBuildSettings;
class AdminService;
class AdvertisingIdTracker;
class BuildSettings;
class ClientSaveData;
class CommonTrackingEventsService;
class DebugTimeout;
class DeviceData;
class FirebaseVirtualCurrencyTracker;
class GameCenterService;
class GameConfig;
class GameEventService;
class GameStateSynchronizer;
class GameTrackingServices;
class GooglePlayService;
class LongPoller;
class PlayerEventService;
class PlayerProfileService;
class ReplayService;
class ServiceEndpointData;
class Settings;
class TrackingEventService;
class TrackingQueue;
class TrackingService;
class UserAcquisitionAlgorithmsTrackingService;
class UserProgressionData;
class WebSender;
struct AppStartResponseDto;
struct LogMetadata;
struct PlatformSettings;
struct Universe;

/// The game's one front over the client SDK. The composition root builds it once per run and hands it the SDK and
/// the game's event services; it builds the sign-in, replay, admin, profile and analytics services itself, re-raises
/// the SDK's events to the game and passes the frame, fixed step, focus and pause on.
class GameServices : public Tracked {
public:
    GameServices(IClientAPI& clientApi, UserProgressionData& userProgressionData, Settings& settings,
                 const ActiveBuildSettings& activeBuildSettings, const BuildSettings& buildSettings,
                 WebSender& webSender, GameEventService& gameEventService, PlayerEventService& playerEventService,
                 ServiceEndpointData& serviceEndpointData, const Universe& universe, LongPoller& channelLongPoller,
                 GameStateSynchronizer& gameStateSynchronizer, ClientSaveData& clientSaveData,
                 const DeviceData& deviceData, const GameConfig& gameConfig, TrackingQueue& trackingQueue,
                 PlatformSettings& platformSettings);
    ~GameServices();

    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    /// The SDK finished its app start; subscriber: the start-up response handler.
    Event<const std::optional<AppStartResponseDto>&, const MaybeError&> onAppStartCompleted;
    /// The SDK finished a login; no error means logged in.
    Event<const MaybeError&> onConnectCompleted;
    /// An event of an accepted batch came back with an error other than an aged message: event id, error, game-event
    /// type, its creation time, and whether to skip the log upload.
    Event<const std::string&, const Error&, const std::string&, const std::string&, bool> onSyncWarningReceived;
    /// A game-event batch failed.
    Event<const Error&> onErrorReceived;
    /// The app-start answer asked for the client's logs.
    Event<> onForceLogUpload;

    /// The channel long poller's poll-data event: (data text, error).
    Event<const std::optional<std::string>&, const MaybeError&>& OnChannelPollingDataReceived();

    void AppStart();
    void Update();
    void FixedUpdate();
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool pauseStatus);

    /// The pending sync-warning message, cleared on reading; empty when none.
    std::string SyncWarningReceived();
    bool UniverseUpdated() const;
    bool IsConnected() const;
    SyncStatus GetSyncStatus() const;
    void SyncGameState();
    bool UniverseMissingError(bool peek);
    std::string GetClientSdkVersion() const;
    void ResetGameEventRetryTimer();
    const LoginUser& GetLoginUser();
    int GetGameEventQueueSize() const;
    std::string GetGameConfigVersion() const;
    std::string GetMultiConfigVersion() const;

    void PgConnect(const std::string& username, const std::string& password);
    void PgRegisterUser(const std::string& username, const std::string& password);
    void FacebookConnect();

    void Debug_NewUser();
    void Debug_ChangeEnvironment(const std::string& environmentName, const std::string& environmentUrl);
    void Debug_UploadStringToLogService(const std::string& text, const LogMetadata& logMetadata,
                                        LogUploadCompleted callback);
    /// Kept for the developer menu; uploads nothing.
    void Debug_UploadAllFilesInDirectory(const std::string& directoryPath, const LogMetadata& logMetadata);

    // Given by the composition root.
    GameEventService& gameEventService;
    PlayerEventService& playerEventService;
    LongPoller& channelLongPoller;
    TrackingQueue& trackingQueue;
    const BuildSettings& buildSettings;
    IClientAPI& clientApi;
    GameStateSynchronizer& gameStateSynchronizer;
    Settings& settings;

    // Built here, in this order, and kept for the run.
    std::unique_ptr<GooglePlayService> googlePlayService;
    std::unique_ptr<GameCenterService> gameCenterService;
    std::unique_ptr<ReplayService> replayService;
    std::unique_ptr<AdminService> adminService;
    std::unique_ptr<TrackingService> trackingService;
    std::unique_ptr<CommonTrackingEventsService> commonTrackingEventsService;
    std::unique_ptr<TrackingEventService> trackingEventService;
    std::unique_ptr<GameTrackingServices> gameTrackingServices;
    std::unique_ptr<AdvertisingIdTracker> advertisingIdTracker;
    std::unique_ptr<PlayerProfileService> playerProfileService;
    std::unique_ptr<UserAcquisitionAlgorithmsTrackingService> userAcquisitionAlgorithmsTrackingService;
    std::unique_ptr<DebugTimeout> debugTimeout;
    std::unique_ptr<FirebaseVirtualCurrencyTracker> firebaseVirtualCurrencyTracker;

private:
    void OnAppStartCompleted(const std::optional<AppStartResponseDto>& record, const MaybeError& error);
    void OnConnectCompleted(const MaybeError& error);
    void OnSyncWarningReceived(const std::string& eventId, const Error& error, const std::string& gameEventType,
                               const std::string& gameEventTimestamp, bool skipLogUpload);
    void OnForceLogUploadReceived();
    void OnGameEventError(const Error& error);
};

}  // namespace grix
