/*
 * Logs in with the saved identity: a connector builds its request from the user data and sends it
 * through UserServiceClient. On success the anonymous and the ZT connector store the session, user
 * id and user type, save, and raise onConnectCompleted with the id. On failure they raise it with
 * an empty id and an error, and touch neither session nor record. The Facebook connector passes
 * its data on and handles no answer.
 */
#include "sdk/login/Connectors.h"

#include "sdk/login/DeviceData.h"
#include "sdk/login/IClientSaveData.h"
#include "sdk/login/SessionHandler.h"
#include "sdk/login/UserData.h"
#include "sdk/services/UserServiceClient.h"

namespace grix {
namespace {

/// Takes the session and the user from a connect answer, and saves.
void TakeLogin(IClientSaveData& clientSaveData, const ConnectResponseDto& answer, UserType userType) {
    SessionHandler::SetSessionId(answer.userData.sessionId);
    // Fetched when the answer arrives, not kept from the request: ReloadUserDataFromFile may have
    // dropped the record in between, and an older reference would then dangle.
    UserData& userData = clientSaveData.GetUserData();
    userData.userId = answer.userData.userId;
    userData.userType = userType;
}

}  // namespace

AnonymousConnector::AnonymousConnector(UserServiceClient& userServiceClient, IClientSaveData& clientSaveData,
                                       const DeviceData& deviceData)
    : userServiceClient(userServiceClient), clientSaveData(clientSaveData), deviceData(deviceData) {}

void AnonymousConnector::Connect(const PlayerEventVersions& versions) {
    const UserData& userData = clientSaveData.GetUserData();
    const ConnectRequestDto request{
        .userId = userData.userId,
        .clientSecret = userData.clientSecret,
        .googleUserId = userData.googleUserId,
        .gameCenterUserId = userData.gameCenterUserId,
        .deviceData = deviceData.GetDeviceDataInfoForTracking(),
    };
    userServiceClient.AnonymousConnect(
        request, versions, Bind(this, [this](std::optional<ConnectResponseDto> answer, MaybeError error) {
            // A missing answer without an error counts as a failure too. A WebError is put in its
            // place, because UserManager::OnConnect takes a report without an error for a login.
            if (error || !answer) {
                onConnectCompleted("", error ? error : MaybeError(WebError::FromFailure(std::nullopt)));
                return;
            }
            TakeLogin(clientSaveData, *answer, UserType::Anonymous);
            // The links are removed before Save, so that neither the saved record nor the next
            // connect request carries the Google and Game Center ids.
            if (answer->disconnect) {
                UserData& userData = clientSaveData.GetUserData();
                userData.RemoveGoogleUser();
                userData.RemoveGameCenterUser();
            }
            clientSaveData.Save();
            onConnectCompleted(clientSaveData.GetUserData().userId, std::nullopt);
        }));
}

ZtConnector::ZtConnector(UserServiceClient& userServiceClient, IClientSaveData& clientSaveData,
                         const DeviceData& deviceData)
    : userServiceClient(userServiceClient), clientSaveData(clientSaveData), deviceData(deviceData) {}

void ZtConnector::Connect(const PlayerEventVersions& versions) {
    const UserData& userData = clientSaveData.GetUserData();
    const ZtConnectRequestDto request{
        .userId = userData.userId,
        .clientSecret = userData.clientSecret,
        .ztUsername = userData.pgUsername,
        .password = userData.pgPassword,
        .deviceData = deviceData.GetDeviceDataInfoForTracking(),
    };
    userServiceClient.ZtConnect(
        request, versions, Bind(this, [this](std::optional<ConnectResponseDto> answer, MaybeError error) {
            if (error || !answer) {
                onConnectCompleted("", error ? error : MaybeError(WebError::FromFailure(std::nullopt)));
                return;
            }
            // With PG stored as the type, UserManager::Update picks this connector again when it
            // logs the user in from NotConnected.
            TakeLogin(clientSaveData, *answer, UserType::PG);
            clientSaveData.Save();
            onConnectCompleted(clientSaveData.GetUserData().userId, std::nullopt);
        }));
}

FacebookConnector::FacebookConnector(UserServiceClient& userServiceClient, IClientSaveData& clientSaveData,
                                     IGameStateSynchronizer& gameStateSynchronizer)
    : userServiceClient(userServiceClient),
      clientSaveData(clientSaveData),
      gameStateSynchronizer(gameStateSynchronizer) {}

// Takes no versions and passes no callback, so onConnectCompleted is not raised from here.
void FacebookConnector::Connect() {
    const UserData& userData = clientSaveData.GetUserData();
    userServiceClient.FacebookConnect(userData.userId, userData.clientSecret, userData.fbUserId, userData.fbAuthToken);
}

}  // namespace grix
