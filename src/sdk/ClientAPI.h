/*
 * Puts one interface in front of the login, the game-event queue and the tracking, whose working
 * parts the class owns through unique pointers. Outside objects arrive once, in a Setup, while
 * results of the app start, the connects and the batches have private handlers that take an answer
 * or an error. The version strings and the two cheat flags are state shared by these paths:
 * setters can change them during the run and getters read them back. Sync warnings and the
 * missing-universe mark are kept until the game asks for them, so those two queries change state.
 */
#pragma once

#include <memory>
#include <string>

#include "base/Tracked.h"
#include "sdk/IClientAPI.h"

namespace grix {

// Declarations are enough here because the header holds these types only by reference, pointer or
// unique_ptr. UserManager is not among them: the nested UserManager::State is a return type below
// and needs the full class, which IClientAPI.h brings in.
class AnonymousConnector;
class DeviceData;
class EnvironmentData;
class FacebookConnector;
class FacebookManager;
class GameEventManager;
class GameEventQueueProcesser;
class GameServiceClient;
class IBatchResponseProcessor;
class IClientSaveData;
class IGameStateSynchronizer;
class IRoutineStarter;
class IServiceEndpointData;
class PlayerEventSender;
class AppFocusTimer;
class TrackingEventSender;
class TrackingQueue;
class TrackingServiceClient;
class UserServiceClient;
class WebSender;
class ZtConnector;

/// The one object through which the game uses the client SDK. It builds the SDK's parts, carries the versions that
/// every message names, runs the login, queues game events and raises what the game must hear. The game's services
/// own it for the run and step it from their fixed step.
class ClientAPI : public IClientAPI, public Tracked {
public:
    /// What the composition root hands over. Everything named by reference outlives the ClientAPI.
    struct Setup {
        // The reference members have to be bound when a Setup is created, and they make it
        // impossible to assign one Setup to another. Only some of them have a matching member in
        // ClientAPI; the routine starter, the batch response processor, the endpoint data and the
        // device data do not.
        IRoutineStarter& routineStarter;
        IGameStateSynchronizer& gameStateSynchronizer;
        IBatchResponseProcessor& batchResponseProcessor;
        EnvironmentData& environmentData;
        const IServiceEndpointData& serviceEndpointData;
        PlayerEventSender& playerEventSender;
        IClientSaveData& clientSaveData;
        /// Without one, no analytics are sent.
        TrackingQueue* trackingQueue = nullptr;
        std::string facebookAppId;
        std::string gameVersion;
        /// Stays the universe version for the run.
        std::string builtInUniverseVersion;
        std::string gameConfigVersion;
        std::string multiConfigVersion;
        std::string builtInMultiConfigVersion;
        bool cheatOverrideGameConfig = false;
        bool cheatOverrideMultiConfig = false;
        const DeviceData& deviceData;
        bool devSizedBatches = false;
        bool getPlayer2 = true;
        bool persistGameEventQueue = true;
    };

    // Takes the Setup by value, so its strings belong to the constructor, while its references
    // still point at the caller's objects.
    explicit ClientAPI(Setup setup);
    // Has to be defined where the owned parts are complete types, since unique_ptr needs the full
    // class to delete it. Defaulting it in this header would fail to compile wherever only the
    // declarations above are known.
    ~ClientAPI() override;

    void AppStart() override;
    // The returned index is what IsMyMessageSent takes, whereas WithdrawUnsentGameEvent goes by
    // the event's own id. A caller that needs both must keep both.
    int64_t SendGameEvent(GameEvent gameEvent, bool onlineEvent) override;
    bool IsMyMessageSent(int64_t queueEventIndex) const override;
    bool WithdrawUnsentGameEvent(const std::string& eventId) override;
    void OnApplicationFocus(bool hasFocus) override;
    void Update() override;
    void PgRegisterUser(const std::string& username, const std::string& pgPassword) override;
    void PgConnect(const std::string& username, const std::string& password) override;
    void FacebookConnect() override;
    void SyncGameStateFromServer() override;
    const LoginUser& GetLoginUser() override;
    std::shared_ptr<const engine::Texture> GetProfilePicture() const override;
    bool IsConnected() const override;
    SyncStatus GetSyncStatus() const override;
    void Debug_RegisterNewUser() override;
    void Debug_AnonymousConnect() override;
    void Debug_LogOut() override;
    void Debug_ChangeEnvironment(const std::string& environment, const std::string& environmentUrl) override;
    std::string Debug_GetClientSecret() const override;
    UserManager::State Debug_GetUserManagerState() const override;
    int GetGameEventQueueSize() const override;
    void Debug_TestTimeout() override;
    std::string GetClientSdkVersion() const override { return "0.0.1"; }
    // A fixed answer, in line with a universe version that has no setter, unlike the config
    // versions below.
    bool UniverseIsUpdated() const override { return false; }
    void Debug_UploadStringToLogService(const std::string& text, const LogMetadata& logMetadata,
                                        LogUploadCompleted callback) override;
    // The hash getters return copies of the version strings, so a value already fetched does not
    // change when a setter runs later.
    std::string GetUniverseHash() const override { return universeVersion; }
    std::string GetGameConfigHash() const override { return gameConfigVersion; }
    std::string GetMultiConfigHash() const override { return multiConfigVersion; }
    bool IsOverrideGameConfig() const override { return cheatOverrideGameConfig; }
    bool IsOverrideMultiConfig() const override { return cheatOverrideMultiConfig; }
    // Not const, because reading the code also uses it up. A second reader would find it empty, so
    // one place in the game should ask.
    std::string SyncWarningReceived() override;
    // Pass true to look without clearing the mark; a call with false hands it to that caller
    // alone.
    bool UniverseMissingError(bool peek) override;
    void ResetGameEventRetryTimer() override;
    bool WasLastGameEventError() const override;
    void Debug_SetProcessGameEvents(bool processGameEvents) override;
    void Debug_ClearGameEventQueue() override;
    bool Debug_ToggleFailToReadResponseOfNextBatch() override;
    bool Debug_IsIgnoringFirstGameEventResponse() const override;
    void Debug_SetIgnoringFirstGameEventResponse(bool ignoring) override;

    void SetGameConfigHash(std::string version);
    void SetMultiConfigHash(std::string version);
    void SetBuiltInMultiConfigHash(std::string version);
    void SetCheatOverrideGameConfig(bool value);
    void SetCheatOverrideMultiConfig(bool value);
    /// The three login trackers fully, the queue's schedule only.
    void ResetAllRetryTrackers();
    /// "invalid_session" sends the login back to connecting.
    void CheckForInvalidSessionError(const MaybeError& error);

    // Lends a part that stays owned here. The pointer is dereferenced unchecked, so the part must
    // already have been built, and the reference must not outlive the ClientAPI.
    UserManager& GetUserManager() { return *userManager; }
    GameEventQueueProcesser& GetGameEventQueueProcessor() { return *gameEventQueueProcessor; }
    /// Null without tracking.
    const TrackingEventSender* GetTrackingEventSender() const { return trackingEventSender.get(); }

private:
    PlayerEventVersions Versions() const;
    // Has the same parameters as onAppStartCompleted. The answer is optional and has to be tested
    // before its fields are read.
    void OnAppStartAnswer(const std::optional<AppStartResponseDto>& answer, const MaybeError& error);
    void OnConnectComplete(const std::string& userId, const MaybeError& error);
    void OnBatchError(const Error& error);
    void OnFullSyncError(const Error& error);
    // Keeps the parameter order of onSyncWarningReceived. The type and the timestamp are
    // neighbouring strings, so swapping them would still compile.
    void OnSyncWarning(const std::string& eventId, const Error& error, const std::string& gameEventType,
                       const std::string& gameEventTimestamp, bool skipLogUpload);

    IGameStateSynchronizer& gameStateSynchronizer;
    EnvironmentData& environmentData;
    IClientSaveData& clientSaveData;
    PlayerEventSender& playerEventSender;
    // Not owned, and null when the Setup names no queue.
    TrackingQueue* trackingQueue;
    LoginUser loginUser;
    std::string universeVersion;
    std::string gameConfigVersion;
    std::string multiConfigVersion;
    std::string builtInMultiConfigVersion;
    bool cheatOverrideGameConfig = false;
    bool cheatOverrideMultiConfig = false;
    std::string syncWarningMessage;
    bool universeMissingError = false;

    // Members are built from top to bottom and destroyed from bottom to top: gameEventManager goes
    // first and webSender last. A part may therefore rely on those declared above it even while it
    // is being destroyed, but not on those below. Moving a line changes that.
    std::unique_ptr<WebSender> webSender;
    std::unique_ptr<AppFocusTimer> appFocusTimer;
    std::unique_ptr<UserServiceClient> userServiceClient;
    std::unique_ptr<GameServiceClient> gameServiceClient;
    std::unique_ptr<TrackingServiceClient> trackingServiceClient;
    std::unique_ptr<TrackingEventSender> trackingEventSender;
    std::unique_ptr<GameEventQueueProcesser> gameEventQueueProcessor;
    std::unique_ptr<FacebookManager> facebookManager;
    std::unique_ptr<AnonymousConnector> anonymousConnector;
    std::unique_ptr<ZtConnector> ztConnector;
    std::unique_ptr<FacebookConnector> facebookConnector;
    std::unique_ptr<UserManager> userManager;
    std::unique_ptr<GameEventManager> gameEventManager;
};

}  // namespace grix
