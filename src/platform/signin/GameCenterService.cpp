/*
 * Links a Game Center player to the game account and keeps the link in the client save data. A
 * connect runs in two stages: the platform authenticates the player and reports back through
 * OnAuthenticate, then GameCenterConnect sends that identity to the game server. The server's
 * answer saves the link, fails, or hands the caller a choice to switch accounts. connectState
 * tracks the stage and returns to Idle before the caller hears the result, while the two stored
 * callbacks tell a requested connect from a background refresh.
 */
#include "platform/signin/GameCenterService.h"

#include "base/Bind.h"
#include "core/logging/GrixLogger.h"
#include "messages/responses/AccountResponses.h"
#include "platform/signin/SignInPlatform.h"
#include "platform/tracking/GameTrackingServices.h"
#include "platform/tracking/TrackingEventService.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "sdk/login/ClientSaveData.h"
#include "sdk/login/DeviceData.h"
#include "services/GameServices.h"
#include "services/PlayerEventService.h"
#include "services/sync/GameStateSynchronizer.h"

namespace grix {

GameCenterService::GameCenterService(GameServices& gameServices, PlayerEventService& playerEventService,
                                     ClientSaveData& clientSaveData, GameStateSynchronizer& gameStateSynchronizer,
                                     const DeviceData& deviceData)
    : gameServices(gameServices),
      playerEventService(playerEventService),
      clientSaveData(clientSaveData),
      gameStateSynchronizer(gameStateSynchronizer),
      deviceData(deviceData) {
    // The settings and the subscription come before Authenticate, so that its answer finds
    // OnAuthenticate already listening.
    GameCenterIntegration::SetSettings(&gameServices.settings);
    GameCenterIntegration::onAuthenticate.Subscribe(this, &GameCenterService::OnAuthenticate);
    // Only a player with a saved link is authenticated here. No callbacks are stored at this
    // point, so the answer takes the refresh path of OnAuthenticate and never contacts the server.
    if (IsConnected()) {
        GameCenterIntegration::Authenticate();
    }
}

void GameCenterService::Track(GraphTrackingEvent graphTrackingEvent, const std::string& playerId) {
    // Without tracking services the event is dropped, and connecting goes on as usual.
    if (gameServices.gameTrackingServices != nullptr) {
        gameServices.gameTrackingServices->socialTracker->GraphAction(graphTrackingEvent, playerId);
    }
}

// Reads the saved link, not the live platform session: it is true from the first saved player id
// until Disconnect succeeds, even if authentication fails in this session.
bool GameCenterService::IsConnected() {
    return !clientSaveData.GetUserData().gameCenterUserId.empty();
}

bool GameCenterService::HasTriedToConnect() {
    return clientSaveData.GetUserData().triedToConnectToGameCenter;
}

std::string GameCenterService::GetUsername() {
    return clientSaveData.GetUserData().gameCenterUsername;
}

// Starts a connect that ends in one of the two callbacks, which is why both must be set; otherwise
// the call does nothing. A call while another attempt runs, or with a link already saved, is
// answered at once through onConnect and leaves the state as it was.
void GameCenterService::Connect(OnConnect onConnect, OnSwitchAccount onSwitchAccount) {
    GrixLogger::LogDebug("GameCenterService.Authenticate()");
    if (!onConnect || !onSwitchAccount) {
        return;
    }
    if (connectState != GameCenterConnectState::Idle) {
        onConnect(std::nullopt, GameCenterConnectResult::ErrorConnecting, std::nullopt);
        return;
    }
    if (IsConnected()) {
        onConnect(std::nullopt, GameCenterConnectResult::SuccessAlreadyConnected, std::nullopt);
        return;
    }

    connectState = GameCenterConnectState::Authenticating;
    onConnectCallback = std::move(onConnect);
    onSwitchAccountCallback = std::move(onSwitchAccount);
    // Saved before the outcome is known, so a failed attempt also counts as tried.
    clientSaveData.GetUserData().triedToConnectToGameCenter = true;
    clientSaveData.Save();
    GameCenterIntegration::Authenticate();
}

// Skips platform authentication and goes straight to the server stage, using the name as both
// player id and display name. The callbacks are passed on directly, so OnAuthenticate has no part
// in this path.
void GameCenterService::Cheat_Connect(const std::string& username, OnConnect onConnect,
                                      OnSwitchAccount onSwitchAccount) {
    GameCenterAuthenticationDto dto;
    dto.playerId = username;
    dto.displayName = username;
    connectState = GameCenterConnectState::Connecting;
    GameCenterConnect(dto, std::move(onConnect), std::move(onSwitchAccount), true);
}

void GameCenterService::OnAuthenticate(const std::optional<GameCenterAuthenticationDto>& dto,
                                       const std::optional<std::string>& error) {
    if (onConnectCallback && onSwitchAccountCallback) {
        // Emptying the members first makes this request answerable once: a later authentication
        // event finds no callbacks and is treated as a refresh.
        OnConnect onConnect = std::exchange(onConnectCallback, nullptr);
        OnSwitchAccount onSwitchAccount = std::exchange(onSwitchAccountCallback, nullptr);
        if (!error && dto) {
            connectState = GameCenterConnectState::Connecting;
            Track(GraphTrackingEvent::GameCenterAuthenticated, dto->playerId);
            GameCenterConnect(*dto, std::move(onConnect), std::move(onSwitchAccount), false);
            return;
        }
        Track(GraphTrackingEvent::GameCenterAuthenticationFailed, {});
        // Idle is set before the callback, so that the caller can start a new Connect from inside
        // it.
        connectState = GameCenterConnectState::Idle;
        onConnect(dto, GameCenterConnectResult::ErrorAuthenticationFailed, std::nullopt);
        return;
    }

    UserData& userData = clientSaveData.GetUserData();
    // A refresh may only update the name of the linked player. With "P1"/"Ann" saved, an answer of
    // "P1"/"Anna" stores the new name, while "P2"/"Bob" changes nothing.
    if (!error && dto && dto->playerId == userData.gameCenterUserId &&
        dto->displayName != userData.gameCenterUsername) {
        userData.SetGameCenterUser(dto->playerId, dto->displayName);
        clientSaveData.Save();
    }
    connectState = GameCenterConnectState::Idle;
}

void GameCenterService::GameCenterConnect(const GameCenterAuthenticationDto& dto, OnConnect onConnect,
                                          OnSwitchAccount onSwitchAccount, bool cheat) {
    // The lambda holds its own copies of dto and the callbacks, since the answer may arrive after
    // the caller's references have ended.
    playerEventService.GameCenterConnect(
        clientSaveData.GetUserData().clientSecret, dto, deviceData.GetDeviceDataInfoForTracking(), cheat,
        Bind(this, [this, dto, onConnect, onSwitchAccount](std::optional<GameCenterConnectResponseDto> response,
                                                           MaybeError error) {
            connectState = GameCenterConnectState::Idle;
            if (error || !response) {
                Track(GraphTrackingEvent::GameCenterConnectFailed, dto.playerId);
                // The message is empty when there was no error but the response was missing.
                onConnect(std::nullopt, GameCenterConnectResult::ErrorConnectFailed,
                          error ? std::optional<std::string>(error->Message()) : std::nullopt);
                return;
            }
            if (response->status == "ok" || response->status == "created") {
                gameServices.userAcquisitionAlgorithmsTrackingService->TrackGameCenterConnect();
                Track(GraphTrackingEvent::GameCenterConnected, dto.playerId);
                clientSaveData.GetUserData().SetGameCenterUser(dto.playerId, dto.displayName);
                clientSaveData.Save();
                onConnect(dto, GameCenterConnectResult::Success, std::nullopt);
                return;
            }
            // The link is not saved here. The caller decides, and LocalAccountSwitch takes this
            // same response if the player accepts.
            if (response->status == "link_available") {
                onSwitchAccount(dto, *response);
                return;
            }
            // A status that this client does not know: the caller still gets its one answer.
            onConnect(dto, GameCenterConnectResult::ErrorConnectFailed, response->status);
        }));
}

// Moves this client to the account named in the response. Returns false, with the save data
// untouched, when there is no new user id.
bool GameCenterService::LocalAccountSwitch(const GameCenterConnectResponseDto& response,
                                           const std::string& gameCenterUsername, const std::string& gameCenterUserId) {
    gameServices.userAcquisitionAlgorithmsTrackingService->TrackGameCenterConnect();
    Track(GraphTrackingEvent::GameCenterConnectedSwitch, gameCenterUserId);
    if (response.newUserId.empty()) {
        return false;
    }

    UserData& userData = clientSaveData.GetUserData();
    // Must run before userId is overwritten, as it reports both the old and the new id.
    gameServices.trackingEventService->TrackSwitchAccount(userData.userId, response.newUserId);
    userData.userId = response.newUserId;
    userData.SetGameCenterUser(gameCenterUserId, gameCenterUsername);
    clientSaveData.Save();
    // The progression is replaced after the new identity is saved; a response without a player
    // passes null.
    gameStateSynchronizer.SetProgression(response.player ? &*response.player : nullptr, true);
    return true;
}

void GameCenterService::CancelAccountSwitch(const std::string& playerId) {
    Track(GraphTrackingEvent::GameCenterConnectCancelledSwitch, playerId);
}

// Removes the link on the server first and locally only if that succeeds, so an error leaves the
// player connected. A call during a connect or another disconnect is ignored, and its callback is
// not invoked.
void GameCenterService::Disconnect(DisconnectCallback callback) {
    if (connectState != GameCenterConnectState::Idle || disconnecting) {
        return;
    }

    disconnecting = true;
    UserData& userData = clientSaveData.GetUserData();
    playerEventService.GameCenterDisconnect(
        userData.clientSecret, userData.gameCenterUserId, Bind(this, [this, callback](MaybeError error) {
            disconnecting = false;
            if (!error) {
                UserData& saved = clientSaveData.GetUserData();
                // Tracked before the removal, while the player id is still in the save data.
                Track(GraphTrackingEvent::GameCenterDisconnected, saved.gameCenterUserId);
                saved.RemoveGameCenterUser();
                clientSaveData.Save();
            }
            if (callback) {
                callback(error);
            }
        }));
}

// Goes directly to the platform, whatever the saved link or connectState says.
bool GameCenterService::ReportAchievement(const std::string& achievementId, double progress, bool showBanner,
                                          const std::function<void(bool)>& callback) {
    return GameCenterIntegration::ReportAchievement(achievementId, progress, showBanner, callback);
}

void GameCenterService::ShowAchievementsUi() {
    GameCenterIntegration::ShowAchievementsUi();
}

void GameCenterService::ClearAchievements() {
    // The result of the reset is ignored.
    GameCenterIntegration::ResetAllAchievements([](bool) {});
}

}  // namespace grix
