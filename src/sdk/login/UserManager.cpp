/*
 * Runs the login as a state machine: Update starts at most one request per call, and the answers,
 * which come back through callbacks, choose the next state. From Init the app start leads to
 * connecting, registering, a forced update or a suspension. While a request is under way the state
 * (AppStart, Connecting, RegisteringNewUser or RegisteringUserNameAndPassword) matches no branch
 * of Update, which prevents a second one. App start, connect and register have separate retry
 * trackers. The public connect calls send nothing themselves; they set the state for the next
 * Update.
 */
#include "sdk/login/UserManager.h"

#include "core/logging/ZTLogger.h"
#include "sdk/LogMetadata.h"
#include "sdk/login/Connectors.h"
#include "sdk/login/DeviceData.h"
#include "sdk/login/FacebookManager.h"
#include "sdk/login/IClientSaveData.h"
#include "sdk/login/InstallIdManager.h"
#include "sdk/login/SessionHandler.h"
#include "sdk/services/UserServiceClient.h"

namespace grix {

UserManager::UserManager(UserServiceClient& userServiceClient, IClientSaveData& clientSaveData,
                         FacebookManager& facebookManager, AnonymousConnector& anonymousConnector,
                         ZtConnector& ztConnector, FacebookConnector& facebookConnector, std::string gameVersion,
                         const DeviceData& deviceData, std::string builtInMultiConfigVersion)
    : userServiceClient(userServiceClient),
      clientSaveData(clientSaveData),
      facebookManager(facebookManager),
      anonymousConnector(anonymousConnector),
      ztConnector(ztConnector),
      facebookConnector(facebookConnector),
      gameVersion(std::move(gameVersion)),
      deviceData(deviceData),
      builtInMultiConfigVersion(std::move(builtInMultiConfigVersion)) {
    // The connectors share one handler, so retry and refusal work alike whatever the login type. A
    // cancelled Facebook login falls back to the anonymous one.
    anonymousConnector.onConnectCompleted.Subscribe(this, &UserManager::OnConnect);
    ztConnector.onConnectCompleted.Subscribe(this, &UserManager::OnConnect);
    facebookConnector.onConnectCompleted.Subscribe(this, &UserManager::OnConnect);
    facebookManager.onFacebookAuthenticationCancelled.Subscribe(this, &UserManager::AnonymousConnect);
}

// Works on a copy, so the caller's versions stay unchanged.
PlayerEventVersions UserManager::WithBuiltInMultiConfig(PlayerEventVersions versions) const {
    versions.builtInMultiConfigVersion = builtInMultiConfigVersion;
    return versions;
}

void UserManager::Update(const PlayerEventVersions& versions) {
    const UserData& userData = clientSaveData.GetUserData();
    const bool hasUserId = !userData.userId.empty();

    // Needs a user id, since a connect names an existing user. After a refused secret this branch
    // stays shut, and with an id present NotConnected does not reach registration either, so the
    // saved user is not replaced by a new one.
    if ((state == State::NotConnected || state == State::WaitingToConnect) && hasUserId && !secretRefused &&
        !connectRetryTracker.WaitForRetry()) {
        // NotConnected follows the saved type, WaitingToConnect the type just asked for. After
        // ZtConnect on an anonymous user the record still says Anonymous, but connectingType says
        // PG, and the PG login is tried.
        const UserType type = state == State::NotConnected ? userData.userType : connectingType;
        switch (type) {
            case UserType::Anonymous:
                // Set before the call: if the answer came from within Connect, setting it
                // afterwards would overwrite the state chosen by OnConnect.
                state = State::Connecting;
                anonymousConnector.Connect(WithBuiltInMultiConfig(versions));
                break;
            case UserType::PG:
                state = State::Connecting;
                ztConnector.Connect(WithBuiltInMultiConfig(versions));
                break;
            case UserType::Facebook:
                // That login is not supported, so the state stays and nothing happens.
                break;
        }
        return;
    }
    if ((state == State::WaitingToRegister || (state == State::NotConnected && !hasUserId)) &&
        !registerRetryTracker.WaitForRetry()) {
        // A new user would take the player's place for good: not before they know that their own is lost.
        if (clientSaveData.UserIdLost()) {
            // The state does not change here, so each later Update comes back to this point; the
            // flag limits the report to one. Registration goes ahead once UserIdLost turns false.
            if (!toldUserIdLost) {
                toldUserIdLost = true;
                connectCompleteInvoker("", Error(ErrorCodes::user_data_unreadable,
                                                 "The saved user data cannot be read and names no user"));
            }
            return;
        }
        DoRegisterUser(versions);
        return;
    }
    if (state == State::Init && !appStartRetryTracker.WaitForRetry()) {
        AppStart(versions);
    }
}

void UserManager::AppStart(const PlayerEventVersions& versions) {
    if (state != State::Init) {
        return;
    }
    // Leaving Init stops further Updates from sending the app start again before the answer is in.
    state = State::AppStart;
    const AppStartRequest request{
        .appId = deviceData.appId,
        .apiVersion = deviceData.apiVersion,
        .os = DeviceData::GetOs(),
        .deviceType = DeviceData::GetModel(),
        .deviceName = "",
        .deviceId = DeviceData::GetDeviceId(),
        .locale = DeviceData::GetLocale(),
        .userId = clientSaveData.GetUserData().userId,
        .appVersion = gameVersion,
        .universeVersion = versions.universeVersion,
        .installId = InstallIdManager::Instance().InstallId(),
        .platform = std::string(EnumName(DeviceData::GetPlatform())),
        .store = std::string(EnumName(deviceData.store)),
        .countryCode = DeviceData::GetTwoLetterCountryCode(),
    };
    userServiceClient.AppStart(request, WithBuiltInMultiConfig(versions), Bind(this, &UserManager::OnAppStartAnswer));
}

void UserManager::OnAppStartAnswer(std::optional<AppStartResponseDto> answer, MaybeError error) {
    if (!error && !answer) {
        // A success without its record says nothing of the status: count it as a failure and ask again.
        error = Error(ErrorCodes::unreadable_error, "The app start answer has no record");
    }
    // Back in Init, Update repeats the app start once the tracker's wait is over.
    if (error) {
        state = State::Init;
        appStartRetryTracker.TriggerWaitForRetry();
    } else {
        appStartRetryTracker.ResetRetryCount();
        if (answer->status == "ok" || answer->status == "recommend_client_update") {
            RegisterIfNewUser();
        } else if (answer->status == "force_client_update") {
            // Update has no branch for UpdateApp or for AccountSuspended below, so the login rests
            // there.
            state = State::UpdateApp;
        } else if (answer->status == "user_banned") {
            state = State::AccountSuspended;
        }
    }
    // Called last, so that a listener already finds the new state. It also runs on failure, with
    // the error set.
    CallIfSet(onAppStartCompleted, answer, error);
}

void UserManager::RegisterIfNewUser() {
    const UserData& userData = clientSaveData.GetUserData();
    if (userData.userId.empty()) {
        state = State::WaitingToRegister;
        return;
    }
    // connectingType must be set along with this state, because Update reads it, not the saved
    // type, in WaitingToConnect.
    state = State::WaitingToConnect;
    connectingType = userData.userType;
}

void UserManager::DoRegisterUser(const PlayerEventVersions& versions) {
    state = State::RegisteringNewUser;
    // Made anew for each attempt and carried by the callback. It enters the record only on
    // success, so a failed attempt leaves the saved credentials as they were.
    std::string clientSecret = ClientSecretGenerator::GenerateClientSecret();
    const RegisterUserRequestDto request{
        .clientSecret = clientSecret,
        .deviceData = deviceData.GetDeviceDataInfoForTracking(),
    };
    userServiceClient.RegisterNewUser(
        request, WithBuiltInMultiConfig(versions),
        Bind(this, [this, clientSecret](std::optional<ConnectResponseDto> answer, MaybeError error) {
            if (error || !answer) {
                registerRetryTracker.TriggerWaitForRetry();
                // The state is set before the report, so that a listener which starts another
                // login is not overruled afterwards.
                state = State::WaitingToRegister;
                connectCompleteInvoker("", error ? error : MaybeError(WebError::FromFailure(std::nullopt)));
                return;
            }
            registerRetryTracker.ResetRetryCount();
            SessionHandler::SetSessionId(answer->userData.sessionId);
            UserData& userData = clientSaveData.GetUserData();
            userData.userId = answer->userData.userId;
            userData.clientSecret = clientSecret;
            userData.userType = UserType::Anonymous;
            // The new user is anonymous; a name left from an earlier account would still be given
            // out by GetUsername.
            userData.pgUsername.clear();
            clientSaveData.Save();
            state = State::Connected;
            connectCompleteInvoker(userData.userId, std::nullopt);
        }));
}

// Gives the current user a name and password: the saved id and secret go along in the request. In
// a state other than Connected or NotConnected the call is ignored, without a report.
void UserManager::ZtRegisterUser(const std::string& username, const std::string& newPassword,
                                 const PlayerEventVersions& versions) {
    if (state != State::Connected && state != State::NotConnected) {
        return;
    }
    state = State::RegisteringUserNameAndPassword;
    const UserData& userData = clientSaveData.GetUserData();
    const ZtRegisterUserRequestDto request{
        .userId = userData.userId,
        .clientSecret = userData.clientSecret,
        .ztUsername = username,
        .password = newPassword,
        .deviceData = deviceData.GetDeviceDataInfoForTracking(),
    };
    userServiceClient.ZtRegisterUser(
        request, WithBuiltInMultiConfig(versions),
        Bind(this, [this, username, newPassword](std::optional<ConnectResponseDto> answer, MaybeError error) {
            if (error || !answer) {
                // Applies even if the user was connected before: the next Update logs a saved user
                // in again with the saved type. The registration itself is not repeated.
                state = State::NotConnected;
                connectCompleteInvoker("", error ? error : MaybeError(WebError::FromFailure(std::nullopt)));
                return;
            }
            UserData& userData = clientSaveData.GetUserData();
            // Written once the server has accepted them, so a refused name or password does not
            // replace the working ones.
            userData.pgPassword = newPassword;
            userData.pgUsername = username;
            userData.userType = UserType::PG;
            userData.userId = answer->userData.userId;
            SessionHandler::SetSessionId(answer->userData.sessionId);
            clientSaveData.Save();
            state = State::Connected;
            connectCompleteInvoker(userData.userId, std::nullopt);
        }));
}

// Ends a connect in one of three ways: a refused secret stops further tries, another error leads
// to a retry, and no error means connected.
void UserManager::OnConnect(const std::string& userId, const MaybeError& error) {
    if (error && error->ErrorCode() == ErrorCodes::invalid_secret) {
        // A refused connect names no user: the one refused is the saved one.
        ZTLogger::LogError("The server refused the saved secret of user {}; no further connect is tried",
                           clientSaveData.GetUserData().userId);
        // The same secret would be sent again, so no retry is planned. ZtConnect,
        // AnonymousConnect, FacebookConnect, RegisterNewAnonymousUser and LogoutAndClearUserData
        // lift the block; Logout and TriggerReconnect leave it in place.
        secretRefused = true;
        state = State::NotConnected;
        connectCompleteInvoker(userId, error);
        return;
    }
    if (error) {
        connectRetryTracker.TriggerWaitForRetry();
        state = State::WaitingToConnect;
        connectCompleteInvoker(userId, error);
        return;
    }
    connectRetryTracker.ResetRetryCount();
    state = State::Connected;
    connectCompleteInvoker(userId, error);
}

// Puts the name and password into the record in memory, where ZtConnector reads them at the next
// Update. They are not saved here; the connector saves after a successful login.
void UserManager::ZtConnect(const std::string& username, const std::string& password) {
    secretRefused = false;
    UserData& userData = clientSaveData.GetUserData();
    userData.pgUsername = username;
    userData.pgPassword = password;
    connectingType = UserType::PG;
    connectRetryTracker.ResetRetryCount();
    state = State::WaitingToConnect;
}

// Also runs when a Facebook login is cancelled. The saved type stays as it is until the connect
// succeeds.
void UserManager::AnonymousConnect() {
    secretRefused = false;
    connectingType = UserType::Anonymous;
    connectRetryTracker.ResetRetryCount();
    state = State::WaitingToConnect;
}

void UserManager::FacebookConnect() {
    secretRefused = false;
    connectingType = UserType::Facebook;
    connectRetryTracker.ResetRetryCount();
    state = State::WaitingToConnect;
}

// The old user id and secret stay in the record until the server has answered with a new user;
// DoRegisterUser then overwrites them.
void UserManager::RegisterNewAnonymousUser() {
    secretRefused = false;
    registerRetryTracker.ResetRetryCount();
    state = State::WaitingToRegister;
}

// Keeps connectingType, the retry count and secretRefused, so a wait or a refusal still holds.
void UserManager::TriggerReconnect() {
    SessionHandler::ClearSessionId();
    state = State::WaitingToConnect;
}

// The saved user stays. With a user id in the record, the next Update may log the same user in
// again; LogoutAndClearUserData is the way to leave that user.
void UserManager::Logout() {
    state = State::NotConnected;
    SessionHandler::ClearSessionId();
    facebookManager.Logout();
}

void UserManager::LogoutAndClearUserData() {
    // Leaves the state at NotConnected, from which Update registers a new user when the record has
    // no id.
    Logout();
    secretRefused = false;
    clientSaveData.ClearAndSaveUserData();
}

// Starts over from the app start, but only from Connected, so that a request under way or a
// stopped login is not disturbed.
void UserManager::ReInit() {
    if (state != State::Connected) {
        return;
    }
    state = State::Init;
    SessionHandler::ClearSessionId();
    facebookManager.Logout();
}

// Leaves the state and secretRefused alone: a refused secret stays refused.
void UserManager::ResetRetryTrackers() {
    connectRetryTracker.ResetRetryCount();
    registerRetryTracker.ResetRetryCount();
    appStartRetryTracker.ResetRetryCount();
}

std::string UserManager::GetUserId() const {
    return clientSaveData.GetUserData().userId;
}

std::string UserManager::GetUsername() const {
    return clientSaveData.GetUserData().pgUsername;
}

std::string UserManager::GetClientSecret() const {
    return clientSaveData.GetUserData().clientSecret;
}

UserType UserManager::GetUserType() const {
    return clientSaveData.GetUserData().userType;
}

bool UserManager::UserIdIsSet() const {
    return !clientSaveData.GetUserData().userId.empty();
}

// References to the user data taken earlier must not be used after this; the getters above fetch
// the record on each call.
void UserManager::ReloadUserDataFromFile() {
    clientSaveData.ReloadUserDataFromFile();
}

void UserManager::Debug_TestTimeout() {
    userServiceClient.TestTimeout();
}

void UserManager::Debug_UploadStringToLogService(const std::string& text, const LogMetadata& logMetadata,
                                                 std::function<void(MaybeError)> callback) {
    // The metadata comes first, on its own line: header "H" and text "a" give "H\na\n".
    const std::string body = logMetadata.ToLogHeaderFormat() + "\n" + text + "\n";
    // The callback captures no this, so the answer does not depend on the manager still being
    // there.
    userServiceClient.UploadLogToServer(body, GetUserId(), [callback](MaybeError error) {
        if (error) {
            ZTLogger::LogWarning("Logs failed to upload to server");
        } else {
            ZTLogger::LogDebug("Logs uploaded to server");
        }
        CallIfSet(callback, error);
    });
}

}  // namespace grix
