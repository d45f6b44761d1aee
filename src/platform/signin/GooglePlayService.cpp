/*
 * Signs the player in to Google Play Games and links that identity to the server account.
 * Authenticate asks the platform, OnAuthenticated gets a server auth code, ConnectWithAuthCode
 * checks it, GoogleConnect sends it and OnGoogleConnect acts on the server's status. If another
 * account owns the identity, LocalAccountSwitch rewrites the saved user data and quits the
 * application. The connecting flag spans the asynchronous steps and blocks a second sign-in or a
 * disconnect meanwhile. Whether a link exists is read from the saved user data, so each change to
 * it is followed by a Save.
 */
#include "platform/signin/GooglePlayService.h"

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "core/engine/Util.h"
#include "core/logging/GrixLogger.h"
#include "messages/responses/AccountResponses.h"
#include "platform/tracking/GameTrackingServices.h"
#include "platform/tracking/TrackingEventService.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "sdk/login/ClientSaveData.h"
#include "sdk/login/DeviceData.h"
#include "services/GameServices.h"
#include "services/PlayerEventService.h"
#include "services/sync/GameStateSynchronizer.h"
#include "settings/BuildSettings.h"

namespace grix {
namespace {

constexpr float kFailureToastSeconds = 5;
constexpr float kSuccessToastSeconds = 2;

}  // namespace

GooglePlayService::GooglePlayService(GameServices& gameServices, PlayerEventService& playerEventService,
                                     ClientSaveData& clientSaveData, GameStateSynchronizer& gameStateSynchronizer,
                                     const DeviceData& deviceData, const GameConfig& gameConfig,
                                     std::unique_ptr<IGooglePlayGames> platform)
    : gameServices(gameServices),
      playerEventService(playerEventService),
      clientSaveData(clientSaveData),
      gameStateSynchronizer(gameStateSynchronizer),
      deviceData(deviceData),
      gameConfig(gameConfig),
      platform(platform != nullptr ? std::move(platform)
                                   : std::make_unique<DesktopGooglePlayGames>(gameServices.settings)) {}

GooglePlayService::~GooglePlayService() = default;

void GooglePlayService::Init() {
    // The desktop stand-in needs no set-up; the markers keep the start-up timings comparable between platforms.
    GrixLogger::BeginLoad("GPGS");
    GrixLogger::EndLoad("GPGS");
}

// Without gameTrackingServices the event is dropped and the sign-in carries on. The player id may
// be empty, as it is when authentication fails before an id is known.
void GooglePlayService::Track(GraphTrackingEvent graphTrackingEvent, const std::string& playerId) {
    if (gameServices.gameTrackingServices != nullptr) {
        gameServices.gameTrackingServices->socialTracker->GraphAction(graphTrackingEvent, playerId);
    }
}

void GooglePlayService::ShowToast(const std::string& term, const std::string& result, float seconds) {
    prompts.onToast(term, result, seconds);
}

// The saved Google user id is the link itself: an empty id means not connected. No separate flag
// has to be kept in step with it.
bool GooglePlayService::IsConnected() {
    return !clientSaveData.GetUserData().googleUserId.empty();
}

bool GooglePlayService::HasTriedToGoogleConnect() {
    return clientSaveData.GetUserData().triedToGoogleConnect;
}

std::string GooglePlayService::GetGoogleUsername() {
    return clientSaveData.GetUserData().googleUsername;
}

// The callback gets Connected both when a link exists and when an earlier attempt is still
// running, so that result alone does not prove that an id has been saved. Neither case starts a
// new attempt or marks one as tried.
void GooglePlayService::Authenticate(AuthenticateCallback callback) {
    GrixLogger::LogDebug("GooglePlayService.Authenticate()");
    if (connecting || IsConnected()) {
        if (callback) {
            callback(GooglePlayAuthenticateResult::Connected);
        }
        return;
    }

    // Saved before the platform is asked, so the attempt counts as tried even if it fails or the
    // game ends before an answer arrives.
    clientSaveData.GetUserData().triedToGoogleConnect = true;
    clientSaveData.Save();
    // Must be set before the call below. The desktop platform answers inside Authenticate, so
    // setting it afterwards would overwrite the false from a failed attempt and block every later
    // one.
    connecting = true;
    platform->Authenticate(Bind(this, [this, callback](bool success, const std::string& result) {
        OnAuthenticated(success, result, callback);
    }));
}

void GooglePlayService::OnAuthenticated(bool success, const std::string& result, AuthenticateCallback callback) {
    if (!success) {
        GrixLogger::LogDebug("Failed Social Authenticate");
        ShowToast("term:notification/notification_google_authenticate_failure", result, kFailureToastSeconds);
        Track(GraphTrackingEvent::GoogleAuthenticationFailed, {});
        // Cleared before the callback, so that a callback may start a new attempt at once.
        connecting = false;
        if (callback) {
            callback(GooglePlayAuthenticateResult::Failed);
        }
        return;
    }

    if (gameServices.buildSettings.buildType == BuildType::Dev) {
        ShowToast("term:notification/notification_google_authenticate_success", {}, kSuccessToastSeconds);
    }
    // Read now and passed along by value, because the later steps run in callbacks that outlast
    // this method's locals.
    const std::string userId = platform->UserId();
    const std::string userName = platform->UserName();
    GrixLogger::LogDebug("Social User Id: " + userId + " username: " + userName);
    Track(GraphTrackingEvent::GoogleAuthenticated, userId);

    const std::string serverAuthCode = platform->GetServerAuthCode();
    if (!serverAuthCode.empty() && !didAlreadyGoogleConnectToZtServer) {
        ConnectWithAuthCode(userId, userName, serverAuthCode, callback);
        return;
    }
    GrixLogger::LogDebug(
        "Failed getting auth code (or authenticating nonfirst time), trying to get it again with "
        "'GetAnotherServerAuthCode'");
    // The connecting flag stays set while the platform fetches the code. An empty code is not
    // retried: ConnectWithAuthCode treats it as a failure.
    platform->GetAnotherServerAuthCode(Bind(this, [this, userId, userName, callback](const std::string& code) {
        ConnectWithAuthCode(userId, userName, code, callback);
    }));
}

void GooglePlayService::ConnectWithAuthCode(const std::string& googleUserId, const std::string& googleUsername,
                                            const std::string& serverAuthCode, AuthenticateCallback callback) {
    // The platform part is over. The failure path below needs the flag down before it reports, and
    // on success GoogleConnect raises it again for the server request.
    connecting = false;
    if (serverAuthCode.empty()) {
        Track(GraphTrackingEvent::GoogleAuthCodeFailed, googleUserId);
        GrixLogger::LogDebug("Failed to get Google auth code for " + googleUserId + " - " + googleUsername);
        prompts.onMessage("term:system/system_popup_google_play_failed");
        if (callback) {
            callback(GooglePlayAuthenticateResult::Failed);
        }
        return;
    }
    Track(GraphTrackingEvent::GoogleAuthCode, googleUserId);
    GrixLogger::LogDebug("Received Google auth code, Authenticating..");
    GoogleConnect(googleUserId, googleUsername, serverAuthCode, callback, false);
}

// Can also be called directly with a token, which is why it sets connecting itself. The user name
// is not sent to the server: it only travels in the callback, to be saved with the id once the
// link is confirmed.
void GooglePlayService::GoogleConnect(const std::string& googleUserId, const std::string& googleUsername,
                                      const std::string& serverAuthToken, AuthenticateCallback callback, bool cheat) {
    connecting = true;
    playerEventService.GoogleConnect(
        googleUserId, serverAuthToken, clientSaveData.GetUserData().clientSecret,
        deviceData.GetDeviceDataInfoForTracking(), cheat,
        Bind(this, [this, googleUserId, googleUsername, callback](std::optional<GoogleConnectResponseDto> response,
                                                                  MaybeError error) {
            OnGoogleConnect(response, error, googleUserId, googleUsername, callback);
        }));
}

void GooglePlayService::OnGoogleConnect(const std::optional<GoogleConnectResponseDto>& response,
                                        const MaybeError& error, const std::string& googleUserId,
                                        const std::string& googleUsername, AuthenticateCallback callback) {
    connecting = false;
    // Set on failure too, since the request may have used up the one-time code. The next attempt
    // then asks the platform for another one.
    didAlreadyGoogleConnectToZtServer = true;

    // A missing response counts as a failure even when no error came with it. The saved user data
    // stays as it was.
    if (error || !response) {
        Track(GraphTrackingEvent::GoogleConnectFailed, googleUserId);
        GrixLogger::LogWarning("Error in google connect");
        ShowToast("term:system/system_google_connect_failed", {}, kFailureToastSeconds);
        if (callback) {
            callback(GooglePlayAuthenticateResult::Failed);
        }
        return;
    }

    // Both statuses mean that the identity now belongs to the current account, and they are
    // handled alike. The link is saved before the callback runs, so the callback can already rely
    // on IsConnected and GetGoogleUsername.
    if (response->status == "ok" || response->status == "created") {
        gameServices.userAcquisitionAlgorithmsTrackingService->TrackGoogleConnect();
        Track(GraphTrackingEvent::GoogleConnected, googleUserId);
        clientSaveData.GetUserData().SetGoogleUser(googleUserId, googleUsername);
        clientSaveData.Save();
        if (callback) {
            callback(GooglePlayAuthenticateResult::Success);
        }
        return;
    }

    // The identity belongs to another account. Nothing is saved until the player accepts.
    if (response->status == "link_available") {
        // Copied because the popup may run its action long after the response passed to this
        // method is gone.
        const GoogleConnectResponseDto answer = *response;
        const std::function<void()> accept = Bind(this, [this, answer, googleUsername, googleUserId, callback] {
            LocalAccountSwitch(answer, googleUsername, googleUserId, callback);
        });
        // Declining leaves the saved user data alone, but still answers with Failed so that the
        // caller is not left waiting.
        const std::function<void()> decline = Bind(this, [this, googleUserId, callback] {
            Track(GraphTrackingEvent::GoogleConnectCancelledSwitch, googleUserId);
            if (callback) {
                callback(GooglePlayAuthenticateResult::Failed);
            }
        });
        // With no popup to ask the player, the switch is declined rather than made without
        // consent.
        if (!prompts.onFoundAccount.HasSubscribers()) {
            decline();
            return;
        }
        prompts.onFoundAccount("term:system/system_found_account", accept, decline);
        return;
    }

    // A status that this client does not know: the loader waits for an answer before the first level, so give one.
    GrixLogger::LogWarning("Unknown google connect status: " + response->status);
    if (callback) {
        callback(GooglePlayAuthenticateResult::Failed);
    }
}

// Makes the account named in the response the local one. An empty newUserId ends the switch with
// Failed before any saved data changes.
void GooglePlayService::LocalAccountSwitch(const GoogleConnectResponseDto& response, const std::string& googleUsername,
                                           const std::string& googleUserId, AuthenticateCallback callback) {
    gameServices.userAcquisitionAlgorithmsTrackingService->TrackGoogleConnect();
    Track(GraphTrackingEvent::GoogleConnectedSwitch, googleUserId);
    if (response.newUserId.empty()) {
        if (callback) {
            callback(GooglePlayAuthenticateResult::Failed);
        }
        return;
    }

    UserData& userData = clientSaveData.GetUserData();
    // Has to come before userId is overwritten below, as it reports both the old and the new id.
    gameServices.trackingEventService->TrackSwitchAccount(userData.userId, response.newUserId);
    userData.SetGoogleUser(googleUserId, googleUsername);
    userData.userId = response.newUserId;
    clientSaveData.Save();
    // Runs after the new ids are saved. A response without a player passes null instead of a
    // pointer to its progress.
    gameStateSynchronizer.SetProgression(response.player ? &*response.player : nullptr, true);

    // Copied so that the quit action captures neither this service nor its config, since a popup
    // may hold the action for a while. The callback comes after the quit call and runs only if
    // that call returns.
    const bool androidUseApplicationQuit = gameConfig.androidUseApplicationQuit;
    const auto quit = [androidUseApplicationQuit, callback] {
        GrixLogger::AddBreadcrumb("GooglePlay: SwitchAccount -> QuitApplication");
        Util::QuitApplication(androidUseApplicationQuit);
        if (callback) {
            callback(GooglePlayAuthenticateResult::ChoseOldData);
        }
    };
    // The new account is already saved here, so without a popup to confirm it the application
    // quits straight away.
    if (!prompts.onSwitchComplete.HasSubscribers()) {
        quit();
        return;
    }
    prompts.onSwitchComplete("term:system/system_user_swtich_complete", quit);
}

void GooglePlayService::Disconnect(DisconnectCallback callback) {
    if (connecting || disconnecting) {
        return;
    }

    disconnecting = true;
    UserData& userData = clientSaveData.GetUserData();
    playerEventService.GooglePlayDisconnect(userData.clientSecret, userData.googleUserId,
                                            Bind(this, [this, callback](MaybeError error) {
                                                disconnecting = false;
                                                if (!error) {
                                                    // Fetched again when the answer arrives, so the
                                                    // captured state need not include a reference into
                                                    // the saved data. The event is tracked first because
                                                    // it needs the id that the removal takes away. After
                                                    // an error the link stays, and the callback receives
                                                    // that error.
                                                    UserData& saved = clientSaveData.GetUserData();
                                                    Track(GraphTrackingEvent::GoogleDisconnected, saved.googleUserId);
                                                    saved.RemoveGoogleUser();
                                                    clientSaveData.Save();
                                                }
                                                if (callback) {
                                                    callback(error);
                                                }
                                            }));
}

// Translates the platform's numeric code into the enum. For example, 1 gives ServiceMissing and 18
// gives ServiceUpdating, while an unlisted code such as 7 gives UnknownError.
GooglePlayInstallationStatus GooglePlayService::GetPlayServicesStatus() const {
    switch (platform->GetApiAvailability()) {
        case 0:
            return GooglePlayInstallationStatus::Success;
        case 1:
            return GooglePlayInstallationStatus::ServiceMissing;
        case 2:
            return GooglePlayInstallationStatus::UpdateRequired;
        case 3:
            return GooglePlayInstallationStatus::ServiceDisabled;
        case 9:
            return GooglePlayInstallationStatus::ServiceInvalid;
        case 18:
            return GooglePlayInstallationStatus::ServiceUpdating;
        default:
            return GooglePlayInstallationStatus::UnknownError;
    }
}

void GooglePlayService::OnGetGooglePlayInstallationStatus(GooglePlayInstallationStatus status) {
    switch (status) {
        case GooglePlayInstallationStatus::ServiceMissing:
            prompts.onMessage("term:system/system_popup_google_play_service_missing");
            break;
        case GooglePlayInstallationStatus::UpdateRequired:
            prompts.onMessage("term:system/system_popup_google_play_outdated");
            break;
        case GooglePlayInstallationStatus::ServiceDisabled:
            prompts.onMessage("term:system/system_popup_google_play_disabled");
            break;
        case GooglePlayInstallationStatus::ServiceUpdating:
            prompts.onMessage("term:system/system_popup_google_play_updating");
            break;
        case GooglePlayInstallationStatus::ServiceInvalid:
            prompts.onMessage("term:system/system_popup_google_play_invalid");
            break;
        // Success and UnknownError end up here and show no message.
        default:
            break;
    }
}

}  // namespace grix
