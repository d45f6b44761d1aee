/*
 * Builds the SDK's web clients, login connectors, event queue and their managers, and is the front
 * through which the game reaches them. Calls are mostly handed on to the user manager for logins
 * and to the game event manager or queue processor for events. Answers come back through handlers
 * subscribed in the constructor, which pass them on as the class's own events. An invalid session
 * reported by the event traffic leads back to the login, and a completed login starts a sync of
 * the game state. Config versions are held here for login requests and also handed to the queue
 * processor for its batches.
 */
#include "sdk/ClientAPI.h"

#include "base/AtomicFile.h"
#include "core/engine/IRoutineStarter.h"
#include "core/files/PathHelper.h"
#include "core/logging/ZTLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/EditorMode.h"
#include "sdk/events/GameEventManager.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "sdk/events/IGameStateSynchronizer.h"
#include "sdk/login/ClientSaveData.h"
#include "sdk/login/Connectors.h"
#include "sdk/login/DeviceData.h"
#include "sdk/login/EnvironmentData.h"
#include "sdk/login/FacebookManager.h"
#include "sdk/login/InstallIdManager.h"
#include "sdk/services/GameServiceClient.h"
#include "sdk/services/TrackingServiceClient.h"
#include "sdk/services/UserServiceClient.h"
#include "sdk/tracking/TrackingEventSender.h"
#include "sdk/tracking/TrackingQueue.h"
#include "sdk/web/WebSender.h"

namespace grix {

// Objects are created in the order of their dependencies, since later ones take references to
// earlier ones. Moving a line up can mean dereferencing a pointer that is still null.
ClientAPI::ClientAPI(Setup setup)
    : gameStateSynchronizer(setup.gameStateSynchronizer),
      environmentData(setup.environmentData),
      clientSaveData(setup.clientSaveData),
      playerEventSender(setup.playerEventSender),
      trackingQueue(setup.trackingQueue),
      universeVersion(setup.builtInUniverseVersion),
      gameConfigVersion(setup.gameConfigVersion),
      multiConfigVersion(setup.multiConfigVersion),
      builtInMultiConfigVersion(setup.builtInMultiConfigVersion),
      cheatOverrideGameConfig(setup.cheatOverrideGameConfig),
      cheatOverrideMultiConfig(setup.cheatOverrideMultiConfig) {
    // Before the SDK reads its files: what a process killed in mid-write left behind would pile up for ever.
    if (const int removed = AtomicFile::RemoveLeftovers(PathHelper::GetPersistentDataPath()); removed > 0) {
        ZTLogger::LogDebug("Removed {} temporary files that an earlier run left behind", removed);
    }
    // The service clients below all send through this one sender.
    webSender = std::make_unique<WebSender>(setup.routineStarter);
    appFocusTimer = std::make_unique<AppFocusTimer>(TimeManager::CurrentClientTimeUtc());
    userServiceClient = std::make_unique<UserServiceClient>(*webSender, setup.serviceEndpointData, playerEventSender);
    gameServiceClient =
        std::make_unique<GameServiceClient>(*webSender, setup.serviceEndpointData, playerEventSender, setup.getPlayer2);

    // Tracking is optional: without a queue, both the tracking client and its sender stay null, so
    // code that uses them has to check.
    if (trackingQueue != nullptr) {
        trackingServiceClient = std::make_unique<TrackingServiceClient>(*webSender, setup.serviceEndpointData);
        trackingEventSender = std::make_unique<TrackingEventSender>(*trackingQueue, clientSaveData,
                                                                    *trackingServiceClient, setup.routineStarter);
    }

    // The processor receives the versions as they are now. Changes made later reach it through its
    // setters, which the Set methods further down call.
    gameEventQueueProcessor = std::make_unique<GameEventQueueProcesser>(GameEventQueueProcesser::Setup{
        .gameServiceClient = *gameServiceClient,
        .batchResponseProcessor = setup.batchResponseProcessor,
        .gameStateSynchronizer = gameStateSynchronizer,
        .routineStarter = setup.routineStarter,
        .saveData = clientSaveData,
        .installId = InstallIdManager::Instance().InstallId(),
        .universeVersion = universeVersion,
        .gameConfigVersion = gameConfigVersion,
        .multiConfigVersion = multiConfigVersion,
        .builtInMultiConfigVersion = builtInMultiConfigVersion,
        .cheatOverrideGameConfig = cheatOverrideGameConfig,
        .cheatOverrideMultiConfig = cheatOverrideMultiConfig,
        .devSizedBatches = setup.devSizedBatches,
        .persistGameEventQueue = setup.persistGameEventQueue,
    });

    // The three connectors share one user service client and one set of saved data. The user
    // manager refers to all of them and therefore comes after them.
    facebookManager = std::make_unique<FacebookManager>(clientSaveData, setup.facebookAppId);
    anonymousConnector = std::make_unique<AnonymousConnector>(*userServiceClient, clientSaveData, setup.deviceData);
    ztConnector = std::make_unique<ZtConnector>(*userServiceClient, clientSaveData, setup.deviceData);
    facebookConnector = std::make_unique<FacebookConnector>(*userServiceClient, clientSaveData, gameStateSynchronizer);
    userManager = std::make_unique<UserManager>(*userServiceClient, clientSaveData, *facebookManager,
                                                *anonymousConnector, *ztConnector, *facebookConnector,
                                                setup.gameVersion, setup.deviceData, builtInMultiConfigVersion);

    gameEventManager = std::make_unique<GameEventManager>(*gameEventQueueProcessor, *gameServiceClient);

    // Handlers are attached last because they use the user manager and the event manager, and both
    // exist by now. The app start answer is a single assigned callback, unlike the subscriptions
    // around it, so assigning it again would replace this one.
    userManager->connectCompleteInvoker.Subscribe(this, &ClientAPI::OnConnectComplete);
    userManager->onAppStartCompleted = Bind(this, &ClientAPI::OnAppStartAnswer);
    gameEventManager->GameEventBatchError().Subscribe(this, &ClientAPI::OnBatchError);
    gameEventManager->SyncWarning().Subscribe(this, &ClientAPI::OnSyncWarning);
    gameEventManager->FullSyncError().Subscribe(this, &ClientAPI::OnFullSyncError);
    gameEventManager->RestoredEventAnswered().Subscribe(
        this, [this](const GameEvent& gameEvent, const std::string& response, const MaybeError& error) {
            onRestoredGameEventAnswered(gameEvent, response, error);
        });
}

// Defined here, where the includes make the types behind the unique_ptr members complete, as
// deleting them requires.
ClientAPI::~ClientAPI() = default;

// Put together afresh on each call, so a game config or multi config version set in the meantime
// goes out with the next app start, update or registration.
PlayerEventVersions ClientAPI::Versions() const {
    return {
        .universeVersion = universeVersion,
        .gameConfigVersion = gameConfigVersion,
        .multiConfigVersion = multiConfigVersion,
        .builtInMultiConfigVersion = builtInMultiConfigVersion,
        .cheatOverrideGameConfig = cheatOverrideGameConfig,
        .overrideMultiConfig = cheatOverrideMultiConfig,
    };
}

// Without an error the answer must hold a value, since it is dereferenced after the listeners have
// been told. With an error the listeners get no answer, and neither the log upload nor the clock
// is touched.
void ClientAPI::OnAppStartAnswer(const std::optional<AppStartResponseDto>& answer, const MaybeError& error) {
    if (error) {
        onAppStartCompleted(std::nullopt, error);
        return;
    }
    onAppStartCompleted(answer, std::nullopt);
    if (answer->uploadLogs) {
        onForceLogUploadReceived();
    }
    // An answer without a readable server time leaves the clock as it was: the events above have gone out already.
    std::optional<DateTime> serverTime;
    // The conversion throws on text that is no number of milliseconds. Catching it here keeps a
    // bad time from undoing an otherwise successful app start.
    try {
        serverTime = StringExtension::ToDateTimeUtcFromUnixMs(answer->serverTime);
    } catch (const std::exception&) {
        ZTLogger::LogWarning("The app start answer has a server time that is no time: {}", answer->serverTime);
    }
    if (serverTime) {
        // The device clock is read at this moment, so that the server's time is stored together
        // with its local counterpart.
        TimeManager::SetServerTime(*serverTime, engine::DeviceClock::UtcNow());
    }
}

// After a successful login the sync is requested before the listeners hear of it. They are told in
// either case, and an empty error means success.
void ClientAPI::OnConnectComplete(const std::string&, const MaybeError& error) {
    if (!error) {
        gameEventManager->SyncGameState();
    }
    onConnectCompleted(error);
}

// Listeners hear of every batch error, including the two kinds that are acted on here. The missing
// universe version is only remembered, until UniverseMissingError fetches it.
void ClientAPI::OnBatchError(const Error& error) {
    if (error.ErrorCode() == ErrorCodes::invalid_session) {
        userManager->TriggerReconnect();
    } else if (error.ErrorCode() == ErrorCodes::missing_universe_version) {
        universeMissingError = true;
    }
    onGameEventError(error);
}

// Unlike a batch error, this one is not passed on to listeners; it only matters here when the
// session has become invalid.
void ClientAPI::OnFullSyncError(const Error& error) {
    if (error.ErrorCode() == ErrorCodes::invalid_session) {
        userManager->TriggerReconnect();
    }
}

// Keeps just the code of the latest warning for SyncWarningReceived, so a second warning before
// that call replaces the first. Listeners get each one in full.
void ClientAPI::OnSyncWarning(const std::string& eventId, const Error& error, const std::string& gameEventType,
                              const std::string& gameEventTimestamp, bool skipLogUpload) {
    syncWarningMessage = error.ErrorCode();
    onSyncWarningReceived(eventId, error, gameEventType, gameEventTimestamp, skipLogUpload);
}

// Lets callers with an error from elsewhere apply the same reconnect rule as the event handlers.
// No error, or one with another code, does nothing.
void ClientAPI::CheckForInvalidSessionError(const MaybeError& error) {
    if (error && error->ErrorCode() == ErrorCodes::invalid_session) {
        userManager->TriggerReconnect();
    }
}

void ClientAPI::AppStart() {
    userManager->AppStart(Versions());
}

int64_t ClientAPI::SendGameEvent(GameEvent gameEvent, bool onlineEvent) {
    return gameEventManager->GameEvent(std::move(gameEvent), onlineEvent);
}

bool ClientAPI::IsMyMessageSent(int64_t queueEventIndex) const {
    return gameEventManager->IsMyMessageSent(queueEventIndex);
}

bool ClientAPI::WithdrawUnsentGameEvent(const std::string& eventId) {
    return gameEventManager->WithdrawUnsentEvent(eventId);
}

// Losing focus only records the time; the decision falls when focus returns and the time away is
// measured against it. Editor mode silences the two log lines about minimizing and maximizing but
// leaves the timing and the reconnect in force.
void ClientAPI::OnApplicationFocus(bool hasFocus) {
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    if (!hasFocus) {
        if (!engine::EditorMode::IsEnabled()) {
            ZTLogger::LogDebug("Minimizing app.");
        }
        appFocusTimer->RegisterFocusLost(now);
        return;
    }
    // Done on every return to the app, before a possible reconnect, so that waits built up earlier
    // do not hold back the new attempts.
    ResetAllRetryTrackers();
    if (!engine::EditorMode::IsEnabled()) {
        ZTLogger::LogDebug("Maximizing app.");
    }
    // Only an absence that the timer counts as a new session starts the login over; after a
    // shorter one the present session goes on.
    if (appFocusTimer->IsNewGamingSession(now)) {
        ZTLogger::LogDebug("Is new gaming session. Reconnecting.");
        userManager->ReInit();
    }
}

// The versions travel with each update, so the user manager works with the present ones and need
// not be told when they change.
void ClientAPI::Update() {
    userManager->Update(Versions());
}

void ClientAPI::PgRegisterUser(const std::string& username, const std::string& pgPassword) {
    ZTLogger::LogDebug("ClientAPI::PgRegisterUser invoked.");
    userManager->ZtRegisterUser(username, pgPassword, Versions());
}

void ClientAPI::PgConnect(const std::string& username, const std::string& password) {
    ZTLogger::LogDebug("ClientAPI::PgConnect invoked.");
    userManager->ZtConnect(username, password);
}

void ClientAPI::FacebookConnect() {
    ZTLogger::LogDebug("ClientAPI::FacebookConnect invoked.");
    userManager->FacebookConnect();
}

// Does nothing while disconnected. The request need not be repeated later, because
// OnConnectComplete asks for a sync after each successful login.
void ClientAPI::SyncGameStateFromServer() {
    if (IsConnected()) {
        gameEventManager->SyncGameState();
    }
}

// Copies the identity fields from the saved data into a member and returns a reference to that
// member. The next call overwrites it, so a caller that wants to compare users before and after a
// login must keep a copy.
const LoginUser& ClientAPI::GetLoginUser() {
    const UserData& userData = clientSaveData.GetUserData();
    loginUser = {
        .userType = userData.userType,
        .userId = userData.userId,
        .pgUsername = userData.pgUsername,
        .googleUsername = userData.googleUsername,
        .googleUserId = userData.googleUserId,
        .gameCenterUsername = userData.gameCenterUsername,
        .gameCenterUserId = userData.gameCenterUserId,
    };
    return loginUser;
}

std::shared_ptr<const engine::Texture> ClientAPI::GetProfilePicture() const {
    return facebookManager->UserProfilePicture();
}

bool ClientAPI::IsConnected() const {
    return userManager->IsConnected();
}

// Sending is tested first, so a new attempt after a failure shows as synchronizing and not as an
// error. A failed send is then split by whether a response came back at all. The queue's length
// plays no part: Ok can be returned while events are still waiting.
SyncStatus ClientAPI::GetSyncStatus() const {
    if (gameEventQueueProcessor->IsSending()) {
        return SyncStatus::Synchronizing;
    }
    if (gameEventQueueProcessor->FailedLastSend()) {
        return gameEventQueueProcessor->FailedToGetResponse() ? SyncStatus::ErrorReachingServer : SyncStatus::Error;
    }
    return SyncStatus::Ok;
}

void ClientAPI::Debug_RegisterNewUser() {
    ZTLogger::LogDebug("ClientAPI::Debug_RegisterNewUser invoked.");
    userManager->RegisterNewAnonymousUser();
}

void ClientAPI::Debug_AnonymousConnect() {
    ZTLogger::LogDebug("ClientAPI::Debug_AnonymousConnect invoked.");
    userManager->AnonymousConnect();
}

// Waiting events and the processor's user id belong to the user who is leaving, so both are
// cleared along with the login.
void ClientAPI::Debug_LogOut() {
    ZTLogger::LogDebug("ClientAPI::Debug_LogOut invoked.");
    userManager->LogoutAndClearUserData();
    gameEventManager->Debug_ClearMessages();
    gameEventQueueProcessor->Debug_ClearUserId();
}

// The order matters: progress is reset and the user logged out while the old environment is still
// set, and the user data is read again only after the switch, so that the reload runs under the
// new environment.
void ClientAPI::Debug_ChangeEnvironment(const std::string& environment, const std::string& environmentUrl) {
    ZTLogger::LogDebug("ClientAPI::Debug_ChangeEnvironment invoked. New env: {}", environment);
    gameStateSynchronizer.ResetProgression();
    userManager->Logout();
    environmentData.ChangeEnvironment(environment, environmentUrl);
    userManager->ReloadUserDataFromFile();
}

std::string ClientAPI::Debug_GetClientSecret() const {
    return userManager->GetClientSecret();
}

UserManager::State ClientAPI::Debug_GetUserManagerState() const {
    return userManager->GetState();
}

int ClientAPI::GetGameEventQueueSize() const {
    return gameEventManager->GetGameEventQueueSize();
}

void ClientAPI::Debug_TestTimeout() {
    userManager->Debug_TestTimeout();
}

void ClientAPI::Debug_UploadStringToLogService(const std::string& text, const LogMetadata& logMetadata,
                                               LogUploadCompleted callback) {
    // The callback is captured by value, as the upload may finish after this method has returned.
    // CallIfSet allows for a caller that passes none.
    userManager->Debug_UploadStringToLogService(text, logMetadata,
                                                [callback](MaybeError error) { CallIfSet(callback, error); });
}

// Hands out the stored code and clears it in one step, so each warning is reported once and a
// further call returns an empty string.
std::string ClientAPI::SyncWarningReceived() {
    return std::exchange(syncWarningMessage, {});
}

// Peeking leaves the flag standing, a normal call takes it down. After one such error, a peek
// returns true, the next normal call returns true as well, and the one after that returns false.
bool ClientAPI::UniverseMissingError(bool peek) {
    const bool missing = universeMissingError;
    if (!peek) {
        universeMissingError = false;
    }
    return missing;
}

void ClientAPI::ResetGameEventRetryTimer() {
    gameEventManager->ResetRetryTimer();
}

bool ClientAPI::WasLastGameEventError() const {
    return gameEventQueueProcessor->FailedLastSend();
}

// Player events are made to time out whenever event processing is switched off, hence the
// negation. Both kinds of traffic stop and resume together.
void ClientAPI::Debug_SetProcessGameEvents(bool processGameEvents) {
    gameEventManager->SetProcessGameEvents(processGameEvents);
    playerEventSender.debug_timeOutPlayerEvents = !processGameEvents;
}

void ClientAPI::Debug_ClearGameEventQueue() {
    // Logged before the queue is emptied, as the number would otherwise no longer tell how many
    // events were dropped.
    ZTLogger::LogDebug("CLEARING GAME EVENT MESSAGES. NUMBER OF MESSAGES: {}", GetGameEventQueueSize());
    ResetAllRetryTrackers();
    gameEventManager->Debug_ClearMessages();
}

bool ClientAPI::Debug_ToggleFailToReadResponseOfNextBatch() {
    return gameEventManager->Debug_FailToReadResponseOfNextBatch();
}

bool ClientAPI::Debug_IsIgnoringFirstGameEventResponse() const {
    return gameEventManager->Debug_IsIgnoringFirstGameEventResponse();
}

void ClientAPI::Debug_SetIgnoringFirstGameEventResponse(bool ignoring) {
    gameEventManager->Debug_SetIgnoringFirstGameEventResponse(ignoring);
}

// The version is kept twice, here for Versions() and in the queue processor for event batches, so
// both must be updated together. The copy is made first because the move leaves the parameter
// without a dependable value.
void ClientAPI::SetGameConfigHash(std::string version) {
    gameConfigVersion = version;
    gameEventQueueProcessor->SetGameConfigVersion(std::move(version));
}

void ClientAPI::SetMultiConfigHash(std::string version) {
    multiConfigVersion = version;
    gameEventQueueProcessor->SetMultiConfigVersion(std::move(version));
}

void ClientAPI::SetBuiltInMultiConfigHash(std::string version) {
    gameEventQueueProcessor->SetBuiltInMultiConfigVersion(std::move(version));
}

// Follows the same double bookkeeping as the version hashes: login requests read the member, event
// batches the processor's value.
void ClientAPI::SetCheatOverrideGameConfig(bool value) {
    cheatOverrideGameConfig = value;
    gameEventQueueProcessor->SetCheatOverrideGameConfig(value);
}

void ClientAPI::SetCheatOverrideMultiConfig(bool value) {
    cheatOverrideMultiConfig = value;
    gameEventQueueProcessor->SetCheatOverrideMultiConfig(value);
}

// Logins and event batches have separate retry schedules. Both are reset here, when the app
// regains focus and when the event queue is cleared for debugging.
void ClientAPI::ResetAllRetryTrackers() {
    userManager->ResetRetryTrackers();
    gameEventQueueProcessor->ResetRetryTrackerSchedule();
}

}  // namespace grix
