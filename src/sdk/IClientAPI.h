#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Enum.h"
#include "base/Event.h"
#include "sdk/events/GameEvent.h"
#include "sdk/login/UserData.h"
#include "sdk/login/UserManager.h"
#include "sdk/services/UserServiceDtos.h"
#include "sdk/web/Error.h"

namespace grix {

namespace engine {
class Texture;
}

struct LogMetadata;

/// A snapshot of who is logged in, for the game's screens.
struct LoginUser {
    UserType userType = UserType::Anonymous;
    std::string userId;
    std::string pgUsername;
    std::string googleUsername;
    std::string googleUserId;
    std::string gameCenterUsername;
    std::string gameCenterUserId;
};

GRIX_ENUM(SyncStatus, Synchronizing, Ok, Error, ErrorReachingServer);

using LogUploadCompleted = std::function<void(const MaybeError& error)>;

/// The client SDK as the game sees it: login, the game-event queue, full synchronisations and the developer switches.
/// Main thread only; every event is raised there.
class IClientAPI {
public:
    virtual ~IClientAPI() = default;

    /// The answer to the app start, or its error.
    Event<const std::optional<AppStartResponseDto>&, const MaybeError&> onAppStartCompleted;
    /// After each connect or registration attempt.
    Event<const MaybeError&> onConnectCompleted;
    /// An event of an accepted batch came back with an error: id, error, type, creation time, skip the log upload.
    Event<const std::string&, const Error&, const std::string&, const std::string&, bool> onSyncWarningReceived;
    /// The server asks for the client's logs.
    Event<> onForceLogUploadReceived;
    /// A batch of game events failed as a whole.
    Event<const Error&> onGameEventError;
    /// A game event queued by an earlier run, whose callback went with that run, was answered: the event, the
    /// answer's text and its error.
    Event<const GameEvent&, const std::string&, const MaybeError&> onRestoredGameEventAnswered;

    virtual void AppStart() = 0;
    /// Queues the event and returns its queue index; an online event is sent at once.
    virtual int64_t SendGameEvent(GameEvent gameEvent, bool onlineEvent) = 0;
    virtual bool IsMyMessageSent(int64_t queueEventIndex) const = 0;
    /// Takes a queued game event out before it is sent; false when it is not queued or already on its way.
    virtual bool WithdrawUnsentGameEvent(const std::string& eventId) = 0;
    virtual void OnApplicationFocus(bool hasFocus) = 0;
    /// One step of the login; called every fixed step.
    virtual void Update() = 0;
    virtual void PgRegisterUser(const std::string& username, const std::string& pgPassword) = 0;
    virtual void PgConnect(const std::string& username, const std::string& password) = 0;
    virtual void FacebookConnect() = 0;
    /// Asks for the full player state, when connected.
    virtual void SyncGameStateFromServer() = 0;
    virtual const LoginUser& GetLoginUser() = 0;
    virtual std::shared_ptr<const engine::Texture> GetProfilePicture() const = 0;
    virtual bool IsConnected() const = 0;
    virtual SyncStatus GetSyncStatus() const = 0;
    virtual void Debug_RegisterNewUser() = 0;
    virtual void Debug_AnonymousConnect() = 0;
    virtual void Debug_LogOut() = 0;
    virtual void Debug_ChangeEnvironment(const std::string& environment, const std::string& environmentUrl) = 0;
    /// For developer tools, which neither show, log nor send it.
    virtual std::string Debug_GetClientSecret() const = 0;
    virtual UserManager::State Debug_GetUserManagerState() const = 0;
    virtual int GetGameEventQueueSize() const = 0;
    virtual void Debug_TestTimeout() = 0;
    virtual std::string GetClientSdkVersion() const = 0;
    virtual bool UniverseIsUpdated() const = 0;
    virtual void Debug_UploadStringToLogService(const std::string& text, const LogMetadata& logMetadata,
                                                LogUploadCompleted callback) = 0;
    virtual std::string GetUniverseHash() const = 0;
    virtual std::string GetGameConfigHash() const = 0;
    virtual std::string GetMultiConfigHash() const = 0;
    virtual bool IsOverrideGameConfig() const = 0;
    virtual bool IsOverrideMultiConfig() const = 0;
    /// The code of the last sync warning, once; then empty.
    virtual std::string SyncWarningReceived() = 0;
    /// Whether a batch failed for a missing universe version; clears that unless peeking.
    virtual bool UniverseMissingError(bool peek) = 0;
    virtual void ResetGameEventRetryTimer() = 0;
    virtual bool WasLastGameEventError() const = 0;
    virtual void Debug_SetProcessGameEvents(bool processGameEvents) = 0;
    virtual void Debug_ClearGameEventQueue() = 0;
    virtual bool Debug_ToggleFailToReadResponseOfNextBatch() = 0;
    virtual bool Debug_IsIgnoringFirstGameEventResponse() const = 0;
    virtual void Debug_SetIgnoringFirstGameEventResponse(bool ignoring) = 0;
};

}  // namespace grix
