/*
 * Runs the player's side of linking a Game Center identity. Connect and Cheat_Connect start the
 * service with two answers: OnConnect turns a result into a notice and a ConnectionResult, while
 * OnSwitchAccount asks whether to move to another account. That question takes the message popup
 * in the running game, or a popup built on the given canvas during loading. Accepting leads
 * through Switch to Quit, refusing to Decline, and both report to the stored callback through
 * Done.
 */
#include "features/settings/screens/GameCenterConnectMenuFlow.h"

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/Util.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/EditorMode.h"
#include "engine/render/text/RichText.h"
#include "engine/scene/Node.h"
#include "messages/responses/AccountResponses.h"
#include "progression/Loader.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/StandaloneMessagePopup.h"

namespace grix {

namespace {

constexpr std::string_view kLoaderGroup = "loader";
constexpr float kToastSeconds = 10;
constexpr size_t kShortestCheatName = 4;

}  // namespace

GameCenterConnectMenuFlow::GameCenterConnectMenuFlow(MenuSystems& menuSystems, GameServices& gameServices,
                                                     const GameConfig& gameConfig)
    : menuSystems(menuSystems), gameServices(gameServices), gameConfig(gameConfig) {}

GameCenterService* GameCenterConnectMenuFlow::Service() const {
    return gameServices.gameCenterService.get();
}

void GameCenterConnectMenuFlow::Connect(ConnectCallback callback, Node* canvasTransform) {
    // Callback and canvas are replaced at each call, so a caller that passes an empty callback
    // also drops the one an earlier caller left. They are stored before the service starts, since
    // its answers read them.
    _connectCallback = std::move(callback);
    _canvasTransform = canvasTransform;
    if (GameCenterService* service = Service()) {
        service->Connect(Bind(this, &GameCenterConnectMenuFlow::OnConnect),
                         Bind(this, &GameCenterConnectMenuFlow::OnSwitchAccount));
    }
}

void GameCenterConnectMenuFlow::Cheat_Connect(const std::string& username) {
    if (!engine::EditorMode::IsEnabled()) {
        return;
    }
    if (username.size() < kShortestCheatName) {
        if (NotificationView* view = menuSystems.NotificationView()) {
            view->ShowDevInfoNotification("Name is too short", 2);
        }
        return;
    }
    if (GameCenterService* service = Service()) {
        // Callback and canvas stay as the last Connect left them.
        service->Cheat_Connect(username, Bind(this, &GameCenterConnectMenuFlow::OnConnect),
                               Bind(this, &GameCenterConnectMenuFlow::OnSwitchAccount));
    }
}

void GameCenterConnectMenuFlow::Disconnect() {
    GameCenterService* service = Service();
    if (service == nullptr) {
        return;
    }
    service->Disconnect(Bind(this, [this](const MaybeError& error) {
        // A disconnect does not go through Done: the message popup is the only report made here,
        // with one text for an error and another for success.
        menuSystems.GetMessagePopup()->Show(
            LocalizationUtil::GetString(error ? "term:system/system_disconnect_account_failed"
                                              : "term:system/system_disconnected_from_game_center"));
    }));
}

void GameCenterConnectMenuFlow::Toast(const std::string& text, float seconds) {
    if (NotificationView* view = menuSystems.NotificationView()) {
        view->ShowNotification(text, seconds);
    }
}

void GameCenterConnectMenuFlow::Done(ConnectionResult result) {
    if (_connectCallback) {
        // Calling a copy lets the callback start another Connect, which would otherwise overwrite
        // the function while it runs. The stored one stays, so a later answer can reach it again.
        ConnectCallback callback = _connectCallback;
        callback(result);
    }
}

void GameCenterConnectMenuFlow::OnConnect(const std::optional<GameCenterAuthenticationDto>& /*dto*/,
                                          GameCenterConnectResult connectResult,
                                          const std::optional<std::string>& errorText) {
    switch (connectResult) {
        case GameCenterConnectResult::Success:
            Done(ConnectionResult::Success);
            return;
        // A failed sign-in is told to the player; the other errors below go to the developer
        // notice and the log. The caller gets Failed for both.
        case GameCenterConnectResult::ErrorAuthenticationFailed:
            Toast(LocalizationUtil::GetString("notifications/game_center_failed_to_connect"), kToastSeconds);
            Done(ConnectionResult::Failed);
            return;
        default: {
            const std::string name(EnumName(connectResult));
            if (NotificationView* view = menuSystems.NotificationView()) {
                view->ShowDevErrorNotification(name + " - " + errorText.value_or(""), kToastSeconds, false);
            }
            GrixLogger::LogError("GameCenterConnect failed: " + name);
            Done(ConnectionResult::Failed);
            return;
        }
    }
}

void GameCenterConnectMenuFlow::OnSwitchAccount(const GameCenterAuthenticationDto& dto,
                                                const GameCenterConnectResponseDto& answer) {
    // Outside loading, the registry's message popup shows the question and then, after a switch,
    // the completion text whose button quits.
    if (!Loader::IsLoading()) {
        menuSystems.GetMessagePopup()->Show(
            LocalizationUtil::GetString("term:system/system_found_account"), true,
            Bind(this,
                 [this, dto, answer] {
                     Switch(dto, answer, [this](const std::function<void()>& quit) {
                         menuSystems.GetMessagePopup()->Show(
                             LocalizationUtil::GetString("term:system/system_user_swtich_complete"), false, quit);
                     });
                 }),
            Bind(this, [this, dto] { Decline(dto); }), true, "term:buttons/ok", "term:buttons/cancel");
        return;
    }
    const Node* original = GrixAssets::LoadBlueprint(menuSystems.menuSetup.standalonePopup, std::string(kLoaderGroup));
    // Without a popup to ask with, the switch counts as declined, so the service is told to cancel
    // and the waiting caller still gets an answer.
    if (original == nullptr || _canvasTransform == nullptr) {
        Decline(dto);
        return;
    }
    StandaloneMessagePopup* popup =
        engine::Instantiate(*original, _canvasTransform).GetComponent<StandaloneMessagePopup>();
    if (popup == nullptr) {
        Decline(dto);
        return;
    }
    popup->Init("term:system/system_found_account", StandaloneMessagePopup::Layout::Optional);
    Ref<Node> question = popup->GetNode();
    popup->OnOk = Bind(this, [this, dto, answer, question, original] {
        if (question) {
            question->Destroy();
        }
        Switch(dto, answer, [this, original](const std::function<void()>& quit) {
            StandaloneMessagePopup* complete =
                engine::Instantiate(*original, _canvasTransform).GetComponent<StandaloneMessagePopup>();
            // With nothing to show the text on, the game quits at once, since the account has been
            // switched already.
            if (complete == nullptr) {
                quit();
                return;
            }
            // Forced, unlike the question's Optional, and only OnOk is set: the switch is done,
            // and quitting is the one way on.
            complete->Init("term:system/system_user_swtich_complete", StandaloneMessagePopup::Layout::Forced);
            Ref<Node> node = complete->GetNode();
            complete->OnOk = [quit, node] {
                quit();
                if (node) {
                    node->Destroy();
                }
            };
        });
    });
    popup->OnDecline = Bind(this, [this, dto, question] {
        Decline(dto);
        if (question) {
            question->Destroy();
        }
    });
}

// `tellComplete` differs between the loading screen and the running game. It is called only once
// the service has switched, gets the quit step and must see that it runs, as nothing else here
// ends the run on the old account.
void GameCenterConnectMenuFlow::Switch(const GameCenterAuthenticationDto& dto,
                                       const GameCenterConnectResponseDto& answer,
                                       const std::function<void(const std::function<void()>& quit)>& tellComplete) {
    GameCenterService* service = Service();
    // Without the account to switch to nothing was switched: the player stays, and is told so.
    if (service == nullptr || !service->LocalAccountSwitch(answer, dto.displayName, dto.playerId)) {
        Toast(LocalizationUtil::GetString("notifications/game_center_failed_to_connect"), kToastSeconds);
        Done(ConnectionResult::Failed);
        return;
    }
    tellComplete(Bind(this, &GameCenterConnectMenuFlow::Quit));
}

void GameCenterConnectMenuFlow::Quit() {
    GrixLogger::AddBreadcrumb("GameCenter: SwitchAccount -> QuitApplication");
    // Done comes after the quit request, so the caller hears ChoseOldData only when the request
    // has been made.
    Util::QuitApplication(gameConfig.androidUseApplicationQuit);
    Done(ConnectionResult::ChoseOldData);
}

void GameCenterConnectMenuFlow::Decline(const GameCenterAuthenticationDto& dto) {
    if (GameCenterService* service = Service()) {
        // The service is told which identity was refused before the caller hears Failed.
        service->CancelAccountSwitch(dto.playerId);
    }
    // The name comes from the player's account, so it is escaped: markup characters in it could
    // otherwise be read as text styling.
    Toast(LocalizationUtil::GetString2("term:notification/notification_cancelled_game_center_connect")
              .Replace("user_name", engine::RichText::Escape(dto.displayName))
              .ToString(),
          kToastSeconds);
    Done(ConnectionResult::Failed);
}

}  // namespace grix
