#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Enum.h"
#include "base/Tracked.h"
#include "messages/requests/SignInRequests.h"
#include "platform/tracking/Trackers.h"
#include "sdk/web/Error.h"

namespace grix {

class ClientSaveData;
class DeviceData;
class GameServices;
class GameStateSynchronizer;
class PlayerEventService;
struct GameCenterConnectResponseDto;

GRIX_ENUM(GameCenterConnectState, Idle, Authenticating, Connecting);
GRIX_ENUM(GameCenterConnectResult, Success, SuccessAlreadyConnected, ErrorConnecting, ErrorAuthenticationFailed,
          ErrorConnectFailed);

/// The second platform sign-in: links the server account with the player's Game Center identity, as
/// GooglePlayService does with Google Play, and passes achievements on to the platform. Built by GameServices.
class GameCenterService : public Tracked {
public:
    using OnConnect = std::function<void(const std::optional<GameCenterAuthenticationDto>&, GameCenterConnectResult,
                                         const std::optional<std::string>& errorText)>;
    using OnSwitchAccount =
        std::function<void(const GameCenterAuthenticationDto&, const GameCenterConnectResponseDto&)>;
    using DisconnectCallback = std::function<void(const MaybeError&)>;

    GameCenterService(GameServices& gameServices, PlayerEventService& playerEventService,
                      ClientSaveData& clientSaveData, GameStateSynchronizer& gameStateSynchronizer,
                      const DeviceData& deviceData);

    /// Both callbacks are required; without either nothing happens.
    void Connect(OnConnect onConnect, OnSwitchAccount onSwitchAccount);
    void Cheat_Connect(const std::string& username, OnConnect onConnect, OnSwitchAccount onSwitchAccount);
    /// False, and nothing switched, when the answer names no account to switch to.
    bool LocalAccountSwitch(const GameCenterConnectResponseDto& response, const std::string& gameCenterUsername,
                            const std::string& gameCenterUserId);
    void CancelAccountSwitch(const std::string& playerId);
    /// Does nothing, and never calls back, while a connect or disconnect runs.
    void Disconnect(DisconnectCallback callback);

    bool IsConnected();
    bool HasTriedToConnect();
    GameCenterConnectState GetConnectState() const { return connectState; }
    bool IsDisconnecting() const { return disconnecting; }
    std::string GetUsername();

    bool ReportAchievement(const std::string& achievementId, double progress, bool showBanner,
                           const std::function<void(bool)>& callback);
    void ShowAchievementsUi();
    void ClearAchievements();

private:
    void OnAuthenticate(const std::optional<GameCenterAuthenticationDto>& dto, const std::optional<std::string>& error);
    void GameCenterConnect(const GameCenterAuthenticationDto& dto, OnConnect onConnect, OnSwitchAccount onSwitchAccount,
                           bool cheat);
    void Track(GraphTrackingEvent graphTrackingEvent, const std::string& playerId);

    GameServices& gameServices;
    PlayerEventService& playerEventService;
    ClientSaveData& clientSaveData;
    GameStateSynchronizer& gameStateSynchronizer;
    const DeviceData& deviceData;
    OnConnect onConnectCallback;
    OnSwitchAccount onSwitchAccountCallback;
    GameCenterConnectState connectState = GameCenterConnectState::Idle;
    bool disconnecting = false;
};

}  // namespace grix
