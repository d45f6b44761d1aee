#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Enum.h"
#include "base/Event.h"
#include "sdk/events/PlayerEventSender.h"
#include "sdk/login/UserData.h"
#include "sdk/services/UserServiceDtos.h"
#include "sdk/web/RetryTracker.h"

namespace grix {

class AnonymousConnector;
class DeviceData;
class FacebookConnector;
class FacebookManager;
class IClientSaveData;
struct LogMetadata;
class UserServiceClient;
class ZtConnector;

/// The login state machine: stepped once per fixed step, it sends the app start, registers a new user or connects a
/// known one, retries with back-off, keeps the identity records up to date and heeds the server's verdicts. The game
/// never waits for it.
class UserManager : public Tracked {
public:
    GRIX_NESTED_ENUM(State, Init, AppStart, UpdateApp, RegisteringNewUser, RegisteringUserNameAndPassword, NotConnected,
                     WaitingToConnect, WaitingToRegister, Connecting, Connected, AccountSuspended);

    UserManager(UserServiceClient& userServiceClient, IClientSaveData& clientSaveData, FacebookManager& facebookManager,
                AnonymousConnector& anonymousConnector, ZtConnector& ztConnector, FacebookConnector& facebookConnector,
                std::string gameVersion, const DeviceData& deviceData, std::string builtInMultiConfigVersion);

    /// Raised at the end of every connect or registration attempt; once with "user_data_unreadable" when a new user
    /// would be registered while the saved user data has lost its user id.
    Event<const std::string&, const MaybeError&> connectCompleteInvoker;
    std::function<void(const std::optional<AppStartResponseDto>&, const MaybeError&)> onAppStartCompleted;

    /// One step: at most one action.
    void Update(const PlayerEventVersions& versions);
    /// Sends the app start when the state is Init.
    void AppStart(const PlayerEventVersions& versions);

    void AnonymousConnect();
    void ZtConnect(const std::string& username, const std::string& password);
    void FacebookConnect();
    void ZtRegisterUser(const std::string& username, const std::string& newPassword,
                        const PlayerEventVersions& versions);
    void RegisterNewAnonymousUser();
    /// After "invalid_session".
    void TriggerReconnect();
    void Logout();
    /// The next step registers a new user.
    void LogoutAndClearUserData();
    /// A new gaming session: the next step sends a new app start.
    void ReInit();
    void ResetRetryTrackers();

    bool IsConnected() const { return state == State::Connected; }
    State GetState() const { return state; }
    std::string GetUserId() const;
    std::string GetUsername() const;
    std::string GetClientSecret() const;
    UserType GetUserType() const;
    bool UserIdIsSet() const;
    void ReloadUserDataFromFile();

    void Debug_TestTimeout();
    void Debug_UploadStringToLogService(const std::string& text, const LogMetadata& logMetadata,
                                        std::function<void(MaybeError)> callback);

private:
    void OnConnect(const std::string& userId, const MaybeError& error);
    void DoRegisterUser(const PlayerEventVersions& versions);
    void RegisterIfNewUser();
    void OnAppStartAnswer(std::optional<AppStartResponseDto> answer, MaybeError error);
    PlayerEventVersions WithBuiltInMultiConfig(PlayerEventVersions versions) const;

    UserServiceClient& userServiceClient;
    IClientSaveData& clientSaveData;
    FacebookManager& facebookManager;
    AnonymousConnector& anonymousConnector;
    ZtConnector& ztConnector;
    // Only heard from: its login is never started.
    [[maybe_unused]] FacebookConnector& facebookConnector;
    RetryTracker connectRetryTracker;
    RetryTracker registerRetryTracker;
    RetryTracker appStartRetryTracker;
    State state = State::Init;
    /// The server refused the saved secret: asking again would only be refused again, so no connect is tried until
    /// the player logs in another way.
    bool secretRefused = false;
    /// The player was told that the user id is lost.
    bool toldUserIdLost = false;
    UserType connectingType = UserType::Anonymous;
    std::string gameVersion;
    const DeviceData& deviceData;
    std::string builtInMultiConfigVersion;
};

}  // namespace grix
