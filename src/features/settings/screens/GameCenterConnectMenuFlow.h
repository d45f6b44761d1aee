#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Enum.h"
#include "base/Tracked.h"
#include "engine/scene/SceneFwd.h"
#include "platform/signin/GameCenterService.h"

namespace grix {

class GameConfig;
class GameServices;
class MenuSystems;

struct GameCenterConnectResponseDto;

GRIX_ENUM(ConnectionResult, ChoseOldData, Failed, Success);

/// What the player sees of the Game Center link: how a connect went, whether to switch to the account that already
/// owns the identity (which quits, so that the game restarts on it), and the unlink. Built by the menu registry.
class GameCenterConnectMenuFlow : public Tracked {
public:
    using ConnectCallback = std::function<void(ConnectionResult)>;

    GameCenterConnectMenuFlow(MenuSystems& menuSystems, GameServices& gameServices, const GameConfig& gameConfig);

    /// Keeps the last caller's callback (may be empty) and the canvas for popups made during loading.
    void Connect(ConnectCallback callback, Node* canvasTransform);
    /// Names shorter than 4 characters are refused with a developer notice.
    void Cheat_Connect(const std::string& username);
    void Disconnect();

    void OnConnect(const std::optional<GameCenterAuthenticationDto>& gameCenterAuthenticationDto,
                   GameCenterConnectResult connectResult, const std::optional<std::string>& errorText);
    void OnSwitchAccount(const GameCenterAuthenticationDto& gameCenterAuthenticationDto,
                         const GameCenterConnectResponseDto& gameCenterConnectResponseDto);

private:
    void Switch(const GameCenterAuthenticationDto& dto, const GameCenterConnectResponseDto& answer,
                const std::function<void(const std::function<void()>& quit)>& tellComplete);
    void Quit();
    void Decline(const GameCenterAuthenticationDto& dto);
    void Done(ConnectionResult result);
    void Toast(const std::string& text, float seconds);
    GameCenterService* Service() const;

    MenuSystems& menuSystems;
    GameServices& gameServices;
    const GameConfig& gameConfig;
    Node* _canvasTransform = nullptr;
    ConnectCallback _connectCallback;
};

}  // namespace grix
