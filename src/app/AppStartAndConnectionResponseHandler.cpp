/*
 * Turns the outcome of the app start and of the connect into popups, notifications or a new user.
 * The constructor subscribes one handler to each of the two events of GameServices, and from then
 * on the events drive everything. Views are fetched from the menu systems when they are needed and
 * tested for null, so an answer can arrive while a popup does not exist. The only state that
 * changes between answers is the countdown of universe notices.
 */
#include "app/AppStartAndConnectionResponseHandler.h"

#include "app/downloads/UpdateClientPopup.h"
#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "progression/UserProgression.h"
#include "sdk/services/UserServiceDtos.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"

namespace grix {

// The menu systems, the configuration and the services are held by reference and must outlive this
// object. The progression pointer is fixed here and may be null for good.
AppStartAndConnectionResponseHandler::AppStartAndConnectionResponseHandler(MenuSystems& menuSystems,
                                                                           UserProgression* userProgression,
                                                                           const GameConfig& gameConfig,
                                                                           GameServices& gameServices)
    : menuSystems(menuSystems), userProgression(userProgression), gameConfig(gameConfig), gameServices(gameServices) {
    gameServices.onAppStartCompleted.Subscribe(this, &AppStartAndConnectionResponseHandler::OnAppStartCompleted);
    gameServices.onConnectCompleted.Subscribe(this, &AppStartAndConnectionResponseHandler::OnConnectCompleted);
}

void AppStartAndConnectionResponseHandler::OnAppStartCompleted(const std::optional<AppStartResponseDto>& answer,
                                                               const MaybeError& error) {
    if (error) {
        // Starting from 3, the notice is due for the first three such errors. The countdown below
        // also runs when there is no view to show it, and it may go under zero, which this test
        // treats as used up.
        if (error->ErrorCode() == ErrorCodes::missing_universe_version && showUniversePopupThisManyTimes > 0) {
            if (NotificationView* view = menuSystems.NotificationView()) {
                view->ShowQaErrorNotification("THE UNIVERSE DATA HAS CHANGES WHICH ARE NOT YET UPLOADED TO THE SERVER",
                                              10);
            }
        }
        if (error->ErrorCode() == ErrorCodes::missing_universe_version) {
            --showUniversePopupThisManyTimes;
        }
        // Other errors of the app start are passed over without a message.
        return;
    }
    if (!answer) {
        return;
    }
    if (!answer->status.empty()) {
        // The constants are lower-case, so lowering the server's text makes the comparison ignore
        // case.
        const std::string status = ToLower(answer->status);
        if (status == recommendClientUpdate || status == forceClientUpdate) {
            if (UpdateClientPopup* popup = menuSystems.GetUpdateClientPopup()) {
                // Both update statuses share one popup; the first argument is true only for the
                // forced update.
                popup->Show(status == forceClientUpdate, answer->customMessage);
            }
        } else if (status == userBanned) {
            // The links and the profile service may both be missing. The text is then built with
            // an empty address or player id, so the player still learns of the suspension.
            const std::string supportAddress = gameConfig.urls ? gameConfig.urls->bannedSupportUrl : std::string();
            const std::string userId =
                gameServices.playerProfileService ? gameServices.playerProfileService->GetMySocialUser().userId : "";
            const std::string text =
                LocalizationUtil::GetString2("system/system_account_suspended")
                    .Replace("support_address", supportAddress)
                    .ToString() +
                "\n\n" + LocalizationUtil::GetString2("term:ui/player_id").Replace("player_id", userId).ToString();
            if (MessagePopup* popup = menuSystems.GetMessagePopup()) {
                popup->Show(text, false, {}, {}, false);
            }
        }
        // A status that is not empty ends the handling here, even one that matched nothing. The
        // plain message below is therefore for answers without a status.
        return;
    }
    if (!answer->customMessage.empty()) {
        if (MessagePopup* popup = menuSystems.GetMessagePopup()) {
            popup->Show(LocalizationUtil::GetString(answer->customMessage, true), false, {}, {}, true,
                        "term:buttons/ok");
        }
    }
}

void AppStartAndConnectionResponseHandler::OnConnectCompleted(const MaybeError& error) {
    if (!error) {
        if (gameServices.playerProfileService) {
            gameServices.playerProfileService->UpdatePlayers();
        }
        return;
    }
    // Fetched once but tested in each branch, because the new user must be created whether or not
    // there is a popup to tell of it.
    MessagePopup* popup = menuSystems.GetMessagePopup();
    if (error->ErrorCode() == ErrorCodes::no_such_user) {
        // Here the new user is made first and the player is told afterwards, unlike the case of
        // unreadable data, where creation waits for the popup.
        CreateNewUser();
        if (popup != nullptr) {
            popup->Show(LocalizationUtil::GetString("term:system/system_popup_user_does_not_exist"), false, {}, {},
                        false);
        }
    } else if (error->ErrorCode() == ErrorCodes::invalid_secret) {
        // The SDK tries no further connect, so this is said once; the player goes on from the local record.
        if (popup != nullptr) {
            const std::string userId = gameServices.GetLoginUser().userId;
            popup->Show(LocalizationUtil::GetString("term:system/system_popup_account_unreachable") + "\n\n" +
                            LocalizationUtil::GetString2("term:ui/player_id").Replace("player_id", userId).ToString(),
                        false, {}, {}, true, "term:buttons/ok");
        }
    } else if (error->ErrorCode() == ErrorCodes::user_data_unreadable) {
        // Nothing is registered until the player has read this: a new user takes the place of the lost one.
        GrixLogger::LogDebug("The saved user data could not be read.");
        if (popup != nullptr) {
            // CreateNewUser is handed over as a callback, so this object must still be alive when
            // the player answers the popup.
            popup->Show(LocalizationUtil::GetString("term:system/system_popup_user_data_unreadable"), false,
                        Bind(this, &AppStartAndConnectionResponseHandler::CreateNewUser), {}, true, "term:buttons/ok");
        } else {
            // Without a popup no callback would ever come, and the player would be left with no
            // user, so it is created at once.
            CreateNewUser();
        }
    }
}

// Both the unknown user and the unreadable data end here. The facade is preferred when there is
// one; otherwise the request goes straight to the services.
void AppStartAndConnectionResponseHandler::CreateNewUser() {
    GrixLogger::LogDebug("Creating new user since userId does not exist on server.");
    if (userProgression != nullptr) {
        userProgression->Debug_NewUser();
    } else {
        gameServices.Debug_NewUser();
    }
}

}  // namespace grix
