/*
 * Fills the settings screen and carries out its buttons. Init stores the services, several of
 * which may be null, and wires the toggles. Show opens the panel and calls Refresh for the texts
 * that change on events, while OnFrame polls what can change at any time: connection states, open
 * popups and the typed password. Buttons that leave for a web page or unlink an account ask first
 * through Confirm. Back closes and runs the caller's callback, whereas Close only closes, which
 * OpenDebugSettingsMenu uses to keep that callback for the return.
 */
#include "features/settings/screens/SettingsMenu.h"

#include <cmath>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/DateTime.h"
#include "content/GameConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "core/logging/GrixLogger.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/device/Browser.h"
#include "engine/device/EditorMode.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/referral/screens/ReferralProgramMenu.h"
#include "features/settings/logic/UrlWithLanguage.h"
#include "features/settings/screens/GameCenterConnectMenuFlow.h"
#include "features/settings/screens/SettingsMenuDownloadSection.h"
#include "platform/consent/ConsentManager.h"
#include "platform/consent/RightToBeForgottenProgression.h"
#include "platform/crash/LogUploadManager.h"
#include "platform/signin/GameCenterService.h"
#include "platform/signin/GooglePlayService.h"
#include "platform/tracking/FtueTrackingService.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progress/account/RightToBeForgottenProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "sdk/login/DeviceData.h"
#include "services/FtueTracking.h"
#include "services/GameServices.h"
#include "services/downloads/DownloadUtils.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/bundles/DownloadPopup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/OptionPopupMenu.h"
#include "ui/framework/QuitPopup.h"
#include "ui/input/GlobalInput.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix {

namespace {

// Percent-encodes text for a URL query: letters, digits and four marks pass, any other byte
// becomes % and two hex digits. A space (0x20) gives "%20", from 0x20 >> 4 = 2 and 0x20 & 15 = 0.
// Text beyond ASCII is encoded byte by byte, so a two-byte character gives six characters.
std::string EscapeQuery(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    // The byte must be unsigned: isalnum is undefined for most negative values, and a negative
    // shift would index outside the table.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
    }
    return escaped;
}

// Counted in bytes, as std::string does: "abc" is refused and "abcd" passes.
constexpr size_t kShortestEditorName = 4;

void SetActive(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

std::string WithoutColons(std::string text) {
    // The subtitle ends in a colon, plain or full-width, which a button has no use for.
    for (const std::string_view colon : {std::string_view("\xEF\xBC\x9A"), std::string_view(":")}) {
        // The search goes on from the same place after an erase, since the next character has
        // moved there: "a::b" becomes "ab". Each colon goes, not just the last.
        for (size_t at = text.find(colon); at != std::string::npos; at = text.find(colon, at)) {
            text.erase(at, colon.size());
        }
    }
    return text;
}

void ShowTwoStates(const Ref<engine::Toggle>& toggle, OptionalRef<Node>& on, OptionalRef<Node>& off) {
    const bool isOn = toggle->IsOn();
    if (on) {
        on->SetActive(isOn);
    }
    if (off) {
        off->SetActive(!isOn);
    }
}

}  // namespace

void SettingsMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, soundToggle, musicToggle, soundOn, soundOff, musicOn, musicOff, versionText, playerIdText,
                legalText, swipeToClose, optionPopupMenu, optionPopupTarget, googlePlayRoot, googlePlayConnectedAsText,
                googlePlayNotConnectedText, googlePlayConnectButton, googlePlayConnectingSpinner,
                googlePlayNotConnectedFrame, googlePlayConnectedFrame, gameCenterRoot, gameCenterConnectedAsText,
                gameCenterNotConnectedText, gameCenterConnectButton, gameCenterAchievementsButton,
                gameCenterConnectingSpinner, gameCenterNotConnectedFrame, gameCenterConnectedFrame, quitButtonRoot,
                deleteAccountRoot, deleteAccountButton, deleteAccountButtonText, cancelDeleteAccountButton,
                accountDisconnectButton, usernameInputText, devConnectRoot, downloadSection,
                referralProgramButtonContainer, referralProgramButtonText, referralRedDot, copyTextToClipboard,
                cheatRoot, topBarSpace, sections, moreBelow);
    GRIX_METHODS(archive, OnToggleSound, OnToggleMusic, OnGoogleConnect, OnGoogleDisconnect, OnGameCenterConnect,
                 OnGameCenterDisconnect, OnShowGameCenterAchievementsUi, OnEditorGoogleConnect,
                 OnEditorGameCenterConnect, OnConnectOptionsButton, OnReferralButton, OnWebForum, OnWebSupport,
                 OnFacebook, OnPrivacyPolicy, OnTermsOfUse, OnPrivacySettings, OnQuitPressed, OnDeleteAccountPressed,
                 OnCancelDeleteAccountBeingProcessed, OnVersionClicked, Cheat_CheatProgress, Cheat_NextDay, Back);
}

void SettingsMenu::Init(MenuSystems& registry, const ActiveBuildSettings* activeBuild, SoundPlayer* sounds,
                        const BuildSettings* build, GameServices* services, Settings* localSettings,
                        UserProgression* progression, const GameConfig& config, LogUploadManager* logUploads,
                        ConsentManager* consent, GameCenterConnectMenuFlow* gameCenterFlow) {
    menuSystems = &registry;
    activeBuildSettings = activeBuild;
    soundPlayer = sounds;
    buildSettings = build;
    gameServices = services;
    settings = localSettings;
    userProgression = progression;
    if (userProgression != nullptr && userProgression->rtbf) {
        // The request's button comes back when the server refuses it.
        userProgression->rtbf->onRequestRefused.Subscribe(this, [this] { Refresh(); });
    }
    gameConfig = &config;
    logUploadManager = logUploads;
    consentManager = consent;
    gameCenterConnectMenuFlow = gameCenterFlow;
    // Without build settings there is no lock, and taps on the version do nothing.
    if (buildSettings != nullptr) {
        lock = std::make_unique<DebugSettingsMenuLock>(*buildSettings);
    }
    swipeToClose->onClose = [this] { Back(); };
    // Each change by the player goes to the sound player and then through Refresh, which sets the
    // toggles silently so as not to come back here.
    soundToggle->onValueChanged.Subscribe(this, [this](bool /*isOn*/) { OnToggleSound(); });
    musicToggle->onValueChanged.Subscribe(this, [this](bool /*isOn*/) { OnToggleMusic(); });
    if (optionPopupMenu) {
        optionPopupMenu->Init(registry, *this);
    }
    const DeviceData::Platform platform = DeviceData::GetPlatform();
    // The platform decides these once; in the editor OnFrame overrides the two service blocks by
    // which service is connected.
    gameCenterRoot->SetActive(platform == DeviceData::Platform::iOS);
    googlePlayRoot->SetActive(platform == DeviceData::Platform::Android);
    quitButtonRoot->SetActive(platform == DeviceData::Platform::Android || engine::EditorMode::IsEnabled());
    // Every platform offers the deletion: a player must be able to ask for it wherever they play.
    deleteAccountRoot->SetActive(true);
    if (referralRedDot) {
        referralRedDot->Init(RedDot::RedDotLocation::ReferralProgram, true);
    }
    cheatRoot->SetActive(false);
}

// Without build settings the cheats stay hidden. Dev and Qa builds show them in any environment,
// another build type only in the one named beta.
bool SettingsMenu::CheatsShown() const {
    if (buildSettings == nullptr) {
        return false;
    }
    return buildSettings->buildType == BuildType::Dev || buildSettings->buildType == BuildType::Qa ||
           buildSettings->environment == "beta";
}

void SettingsMenu::Show(std::function<void()> onBackAction) {
    // Each showing replaces the callback, also with an empty one, in which case Back merely
    // closes.
    onBack = std::move(onBackAction);
    if (lock != nullptr) {
        // Taps are counted per showing: nine taps, a close and one more tap after reopening do not
        // add up to ten.
        lock->Reset();
    }
    // The node goes active before the panel opens and the modal registers, as Close takes an
    // inactive node for a closed menu.
    GetNode().SetActive(true);
    if (optionPopupMenu) {
        optionPopupMenu->Hide();
    }
    swipeToClose->Open(true, false);
    Refresh();
    if (soundPlayer != nullptr) {
        soundPlayer->OnScreenMove();
        soundPlayer->OnSettingsMenuOpen();
    }
    downloadSection->Show();
    // The disconnect button and the developer connect row start hidden, and OnFrame shows them if
    // the connection state calls for it.
    accountDisconnectButton->GetNode().SetActive(false);
    cheatRoot->SetActive(CheatsShown());
    SetActive(devConnectRoot, false);
    // The panel starts below the top bar's band, wherever it was opened from: over the world the top bar stands
    // there, above this group, and from a battle's pause the notices do, as the answer to Connect, which would cover
    // the title and the close otherwise.
    SetActive(topBarSpace, true);
    menuSystems->modalManager.ShowDirection(*this, std::string(kTrackingId), kModalDepth, false, Direction::Down,
                                            ModalGroup::SlideDowns);
}

// Reads its values anew from their sources, so it may be called after any event; the handlers
// below call it rather than change the texts themselves.
void SettingsMenu::Refresh() {
    if (soundPlayer != nullptr) {
        // Set silently: an ordinary set would report a change, and the handler for that calls
        // Refresh again. Without a sound player the toggles keep their position and only the
        // pictures follow them.
        soundToggle->SetOnSilently(soundPlayer->GetSoundEnabled());
        musicToggle->SetOnSilently(soundPlayer->GetMusicEnabled());
    }
    ShowTwoStates(soundToggle, soundOn, soundOff);
    ShowTwoStates(musicToggle, musicOn, musicOff);
    RefreshDeleteAccount();
    const std::string userId = gameServices != nullptr ? gameServices->GetLoginUser().userId : std::string();
    playerIdText->SetText(LocalizationUtil::GetString2("ui/player_id").Replace("player_id", userId).ToString());
    if (copyTextToClipboard) {
        copyTextToClipboard->Show(userId);
    }
    versionText->SetText(VersionLine());
    legalText->SetText(LocalizationUtil::GetString2("ui/legal_notice")
                           .Replace("current_year", TimeManager::CurrentClientTimeUtc().Year())
                           .ToString());
    RefreshReferral();
}

// With the referral programme hidden by the config, the button is left only to players who have
// already referred someone, so it borrows the subtitle of that list.
std::string SettingsMenu::ReferralButtonText() const {
    if (gameConfig->featureToggleHideReferralProgram) {
        return WithoutColons(LocalizationUtil::GetString("term:referral/your_referred_players_subtitle"));
    }
    return LocalizationUtil::GetString("term:buttons/referral_program");
}

// Hiding the programme spares those who already have referred players: they keep the button, while
// a player with none, or with no progression at hand, loses it.
bool SettingsMenu::ReferralButtonShown() const {
    if (!gameConfig->featureToggleHideReferralProgram) {
        return true;
    }
    return userProgression != nullptr && userProgression->userProgressionData.referral.HasChildren();
}

void SettingsMenu::RefreshReferral() {
    if (referralRedDot) {
        referralRedDot->UpdateAmount();
    }
    referralProgramButtonText->SetText(ReferralButtonText());
    referralProgramButtonContainer->SetActive(ReferralButtonShown());
}

// A live build gives "v: 1.2.3". Elsewhere the environment's name leads and, outside the editor,
// branch and build number follow: "staging v: 1.2.3-main[77]". Missing settings count as live, so
// `settings` is not null wherever the environment's name is read. Without active build settings
// the line ends after "v: ".
std::string SettingsMenu::VersionLine() const {
    std::string line;
    const bool live = settings == nullptr || settings->IsLiveEnvironment(buildSettings);
    if (!live) {
        line = settings->GetEnvironmentName(buildSettings) + " ";
    }
    line += "v: ";
    if (activeBuildSettings != nullptr) {
        line += activeBuildSettings->GameVersion();
        if (!live && !engine::EditorMode::IsEnabled()) {
            line += "-" + activeBuildSettings->branch + "[" + activeBuildSettings->jenkinsBuildNumber + "]";
        }
    }
    return line;
}

// Both buttons and the text follow one stored state, so they cannot disagree: while a request is
// pending the delete button is inert and says so, and the cancel button shows. Missing progression
// counts as no request.
void SettingsMenu::RefreshDeleteAccount() {
    const bool pending =
        userProgression != nullptr && userProgression->userProgressionData.rtbf.state == RtbfState::REQUESTED;
    cancelDeleteAccountButton->SetActive(pending);
    deleteAccountButton->SetInteractable(!pending);
    deleteAccountButtonText->SetText(
        LocalizationUtil::GetString(pending ? "term:buttons/user_removal_being_processed" : "buttons/forget_user"));
}

void SettingsMenu::OnFrame() {
    if (menuSystems == nullptr) {
        return;
    }
    MessagePopup* message = menuSystems->GetMessagePopup(false);
    QuitPopup* quit = menuSystems->GetQuitPopup(false);
    // While a message or quit popup is open, a swipe must not close the menu under it. The getters
    // may give null, which counts as not open.
    swipeToClose->SetEnabled(!(message != nullptr && message->IsOpen()) && !(quit != nullptr && quit->IsOpen()));
    if (menuSystems->services.globalInput != nullptr) {
        menuSystems->services.globalInput->DisableKeyboardInput();
    }
    const bool online = IsOnline();
    // Both blocks write to the same disconnect button. Outside the editor at most one is active;
    // in the editor both can be, and then Game Center, updated last, decides.
    if (googlePlayRoot->IsActive()) {
        UpdateGooglePlayBlock(online);
    }
    if (gameCenterRoot->IsActive()) {
        UpdateGameCenterBlock(online);
    }
    // With no block active nothing else updates the disconnect button, so it is hidden here.
    if (!googlePlayRoot->IsActive() && !gameCenterRoot->IsActive()) {
        accountDisconnectButton->GetNode().SetActive(false);
    }
    if (engine::EditorMode::IsEnabled() && gameServices != nullptr) {
        // In the editor the connected service, not the platform, picks the block, and the connect
        // row shows while neither is linked. This runs after the updates above, so the block of a
        // new connection is filled in on the next frame.
        const bool gameCenter = gameServices->gameCenterService && gameServices->gameCenterService->IsConnected();
        const bool googlePlay = gameServices->googlePlayService && gameServices->googlePlayService->IsConnected();
        gameCenterRoot->SetActive(gameCenter);
        googlePlayRoot->SetActive(googlePlay);
        SetActive(devConnectRoot, !gameCenter && !googlePlay);
    }
    if (lock != nullptr) {
        lock->Update();
    }
    UpdateMoreBelow();
}

void SettingsMenu::UpdateMoreBelow() {
    // Within a small step of the end, which rounding and the spring's last frames leave.
    constexpr float kNearTheEnd = 0.01f;
    if (!sections || !moreBelow) {
        return;
    }
    // Both tests are needed: a list shorter than its viewport has nothing below, wherever it
    // stands. With content 1200 and viewport 800, position 0.5 shows the hint and 0.005 hides it;
    // with content 700 it stays hidden.
    const bool scrolls = sections->Content().Size().y > sections->Viewport().Size().y;
    moreBelow->SetActive(scrolls && sections->VerticalPosition() > kNearTheEnd);
}

bool SettingsMenu::IsOnline() const {
    return gameServices != nullptr && gameServices->IsConnected();
}

// Redraws the whole block from the service's state, so no one has to announce a change. A missing
// service counts as neither connecting nor connected, which leaves the connect button visible. In
// the text, connected goes before connecting.
void SettingsMenu::UpdateGooglePlayBlock(bool online) {
    GooglePlayService* service = gameServices != nullptr ? gameServices->googlePlayService.get() : nullptr;
    const bool connecting = service != nullptr && service->IsConnecting();
    const bool connected = service != nullptr && service->IsConnected();
    googlePlayConnectButton->SetInteractable(!connecting && online);
    googlePlayConnectButton->GetNode().SetActive(!connected);
    accountDisconnectButton->SetInteractable(service != nullptr && !service->IsDisconnecting() && online);
    // Unlinking must be allowed by the config as well; offline the button shows but cannot be
    // pressed.
    accountDisconnectButton->GetNode().SetActive(gameConfig->showDisconnectButtonInSettings && connected);
    googlePlayConnectingSpinner->SetActive(connecting);
    if (connected) {
        googlePlayConnectedAsText->SetText(LocalizationUtil::GetString2("term:ui/connected_to_service_as")
                                               .Replace("user_name", service->GetGoogleUsername())
                                               .ToString());
    } else if (connecting) {
        googlePlayConnectedAsText->SetText(LocalizationUtil::GetString("term:ui/connecting_to_service"));
    } else {
        googlePlayConnectedAsText->SetText("");
    }
    googlePlayConnectedAsText->GetNode().SetActive(connecting || connected);
    googlePlayNotConnectedText->SetActive(!(connecting || connected));
    SetActive(googlePlayConnectedFrame, connected);
    SetActive(googlePlayNotConnectedFrame, !connected);
}

// Works like the Google Play block, but on a state with more steps: Connecting locks the button
// and shows the spinner, while Authenticating only changes the text. Any state but Idle hides the
// not-connected text, even before the link exists.
void SettingsMenu::UpdateGameCenterBlock(bool online) {
    GameCenterService* service = gameServices != nullptr ? gameServices->gameCenterService.get() : nullptr;
    const GameCenterConnectState state = service != nullptr ? service->GetConnectState() : GameCenterConnectState::Idle;
    const bool connected = service != nullptr && service->IsConnected();
    gameCenterConnectButton->SetInteractable(state != GameCenterConnectState::Connecting && online);
    gameCenterConnectButton->GetNode().SetActive(!connected);
    accountDisconnectButton->SetInteractable(service != nullptr && !service->IsDisconnecting() && online);
    accountDisconnectButton->GetNode().SetActive(gameConfig->showDisconnectButtonInSettings && connected);
    gameCenterAchievementsButton->SetActive(connected);
    gameCenterConnectingSpinner->SetActive(state == GameCenterConnectState::Connecting);
    if (connected) {
        gameCenterConnectedAsText->SetText(LocalizationUtil::GetString2("term:ui/connected_to_service_as")
                                               .Replace("user_name", service->GetUsername())
                                               .ToString());
    } else if (state == GameCenterConnectState::Connecting) {
        gameCenterConnectedAsText->SetText(LocalizationUtil::GetString("term:ui/connecting_to_service"));
    } else if (state == GameCenterConnectState::Authenticating) {
        gameCenterConnectedAsText->SetText(LocalizationUtil::GetString("term:ui/authenticating_with_service"));
    }
    const bool busy = connected || state != GameCenterConnectState::Idle;
    gameCenterConnectedAsText->GetNode().SetActive(busy);
    gameCenterNotConnectedText->SetActive(!busy);
    SetActive(gameCenterConnectedFrame, connected);
    SetActive(gameCenterNotConnectedFrame, !connected);
}

// The state comes from the sliding panel, which Show opens and Close hides, so there is no second
// record of it to keep in step.
AModal::OpenState SettingsMenu::GetOpenState() const {
    return swipeToClose->GetOpenState();
}

void SettingsMenu::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    Back();
}

void SettingsMenu::Back() {
    Close();
    if (onBack) {
        // A copy is called because the callback may show this menu again, and Show overwrites
        // `onBack`; the function would otherwise be replaced while it runs.
        std::function<void()> back = onBack;
        back();
    }
}

void SettingsMenu::Close() {
    // A second call while the panel is still hiding, such as a back key after a swipe, must not
    // close the modal or tell the sound player again.
    if (!GetNode().IsActive() || swipeToClose->IsHiding()) {
        return;
    }
    swipeToClose->Hide(true);
    CloseModal();
    if (soundPlayer != nullptr) {
        soundPlayer->OnPopupClose();
    }
}

void SettingsMenu::OnToggleSound() {
    if (soundPlayer != nullptr) {
        // The new value is sent on first, as Refresh reads it back from the sound player and would
        // otherwise undo the tap.
        soundPlayer->SetSoundEnabled(soundToggle->IsOn());
    }
    Refresh();
}

void SettingsMenu::OnToggleMusic() {
    if (soundPlayer != nullptr) {
        soundPlayer->SetMusicEnabled(musicToggle->IsOn());
    }
    Refresh();
}

// Cancelling runs nothing: the decline callback is left empty, so whatever was open underneath
// stays open.
void SettingsMenu::Confirm(std::string_view term, std::function<void()> onOk) {
    menuSystems->GetMessagePopup()->Show(LocalizationUtil::GetString(term), true, std::move(onOk), {}, true,
                                         "buttons/ok", "buttons/cancel");
}

void SettingsMenu::Notice(std::string_view term) {
    menuSystems->GetMessagePopup()->Show(LocalizationUtil::GetString(term), false, {}, {}, true, "buttons/ok");
}

void SettingsMenu::OnGoogleConnect() {
    if (gameServices != nullptr && gameServices->googlePlayService) {
        // No answer is awaited here: OnFrame polls the service and shows the connecting and
        // connected states.
        gameServices->googlePlayService->Authenticate({});
    }
}

void SettingsMenu::OnConnectOptionsButton() {
    if (!optionPopupMenu) {
        return;
    }
    // Read once, when the options are built, and captured by value, so the option acts on the
    // service whose block showed at that time.
    const bool gameCenter = gameCenterRoot->IsActive();
    optionPopupMenu->Setup({{.label = LocalizationUtil::GetString("term:buttons/disconnect"),
                             .onClick = Bind(this,
                                             [this, gameCenter](CostButton& /*button*/) {
                                                 if (gameCenter) {
                                                     OnGameCenterDisconnect();
                                                 } else {
                                                     OnGoogleDisconnect();
                                                 }
                                             })}},
                           optionPopupTarget ? optionPopupTarget->Position() : GetNode().Position());
    optionPopupMenu->Show();
}

void SettingsMenu::OnGoogleDisconnect() {
    // Agreeing starts the unlink and closes the option popup without waiting; the outcome comes
    // through the callback as a notice of its own. Cancelling leaves the options open.
    Confirm("term:system/system_disconnect_from_google_play", Bind(this, [this] {
                if (gameServices != nullptr && gameServices->googlePlayService) {
                    gameServices->googlePlayService->Disconnect(Bind(this, [this](const MaybeError& error) {
                        Notice(error ? "system/system_disconnect_account_failed"
                                     : "term:system/system_disconnected_from_google_play");
                    }));
                }
                if (optionPopupMenu) {
                    optionPopupMenu->Hide();
                }
            }));
}

void SettingsMenu::OnGameCenterConnect() {
    if (gameCenterConnectMenuFlow != nullptr) {
        // The empty callback replaces any left from an earlier connect, so here only the flow's
        // own notices tell the result. The canvas serves the popups it makes while loading.
        gameCenterConnectMenuFlow->Connect({}, &menuSystems->canvasTransform);
    }
}

void SettingsMenu::OnGameCenterDisconnect() {
    Confirm("term:system/system_disconnect_from_game_center", Bind(this, [this] {
                if (gameCenterConnectMenuFlow != nullptr) {
                    gameCenterConnectMenuFlow->Disconnect();
                }
                if (optionPopupMenu) {
                    optionPopupMenu->Hide();
                }
            }));
}

void SettingsMenu::OnShowGameCenterAchievementsUi() {
    if (gameServices != nullptr && gameServices->gameCenterService) {
        gameServices->gameCenterService->ShowAchievementsUi();
    }
}

void SettingsMenu::OnEditorGoogleConnect() {
    const std::string name = usernameInputText ? usernameInputText->Text() : std::string();
    if (name.size() < kShortestEditorName) {
        if (NotificationView* view = menuSystems->NotificationView()) {
            view->ShowDevInfoNotification("Name is too short", 2);
        }
        return;
    }
    if (gameServices != nullptr && gameServices->googlePlayService) {
        gameServices->googlePlayService->GoogleConnect(name, name, "", {}, true);
    }
}

void SettingsMenu::OnEditorGameCenterConnect() {
    if (gameCenterConnectMenuFlow != nullptr) {
        // The flow checks the editor mode and the name's length, so an absent field may be passed
        // on as an empty name.
        gameCenterConnectMenuFlow->Cheat_Connect(usernameInputText ? usernameInputText->Text() : std::string());
    }
}

void SettingsMenu::OnReferralButton() {
    if (ReferralProgramMenu* referral = menuSystems->GetReferralProgramMenu()) {
        referral->Show();
    }
}

// Tracking and opening wait for the player's OK, so a cancelled prompt counts as no visit. The
// address is worked out by the caller and moved into the closure, as the prompt outlives this
// call. With an empty address the visit is tracked but no browser opens. `track` names the method
// to call on the tracking service, which lets the link buttons share this path.
void SettingsMenu::OpenLink(std::string_view term, std::string url, void (FtueTrackingService::*track)()) {
    Confirm(term, Bind(this, [this, url = std::move(url), track] {
                if (FtueTrackingService* tracking = FtueTrackingOf(gameServices)) {
                    (tracking->*track)();
                }
                if (!url.empty()) {
                    engine::Browser::OpenUrl(url);
                }
            }));
}

void SettingsMenu::OnWebForum() {
    OpenLink("term:ui/leave_to_discord", gameConfig->urls ? gameConfig->urls->forumUrl : std::string(),
             &FtueTrackingService::TrackViewWebPage);
}

void SettingsMenu::OnFacebook() {
    OpenLink("term:ui/leave_to_facebook",
             activeBuildSettings != nullptr ? activeBuildSettings->facebookUrl : std::string(),
             &FtueTrackingService::TrackViewFacebookPage);
}

void SettingsMenu::OnPrivacyPolicy() {
    OpenLink("term:ui/leave_to_privacy_policy",
             gameConfig->urls ? UrlWithLanguage(gameConfig->urls->privacyUrl) : std::string(),
             &FtueTrackingService::TrackViewPrivacyPolicyPage);
}

void SettingsMenu::OnTermsOfUse() {
    OpenLink("term:ui/leave_to_terms_of_use",
             gameConfig->urls ? UrlWithLanguage(gameConfig->urls->termsOfServiceUrl) : std::string(),
             &FtueTrackingService::TrackViewTermsOfUsePage);
}

// Adds details of the player and the device to the support address. For version 1.2.3 on a device
// called "Model 7" at hero level 12, the query holds "&version=1.2.3&device=Model%207" and ends in
// "&level=12". Without a user ID none of them is added; without progression the level is 0.
std::string SettingsMenu::SupportUrl() const {
    std::string url = gameConfig->urls ? UrlWithLanguage(gameConfig->urls->supportUrl) : std::string();
    const std::string userId = gameServices != nullptr ? gameServices->GetLoginUser().userId : std::string();
    if (!userId.empty()) {
        url += "?userId=" + userId;
        url += "&version=" + EscapeQuery(activeBuildSettings != nullptr ? activeBuildSettings->GameVersion() : "");
        url += "&device=" + EscapeQuery(DeviceData::GetModel());
        url += "&os=" + EscapeQuery(DeviceData::GetOs());
        url += "&level=" +
               std::to_string(userProgression != nullptr ? userProgression->userProgressionData.hero.level : 0);
    }
    return url;
}

void SettingsMenu::OnWebSupport() {
    // Not sent through OpenLink, because the address is built only on OK, with the hero level of
    // that moment, and the uploads go with it.
    Confirm("term:ui/leave_to_support", Bind(this, [this] {
                if (FtueTrackingService* tracking = FtueTrackingOf(gameServices)) {
                    tracking->TrackOpenHelpCenter();
                }
                const std::string url = SupportUrl();
                if (logUploadManager != nullptr) {
                    // The uploads are started before the browser opens, as on a phone that sends
                    // the game to the background.
                    logUploadManager->UploadLogs("OPENING_SUPPORT", LogMetadata::UploadType::Manual);
                    logUploadManager->UploadUserProgression();
                    logUploadManager->UploadActiveReplay();
                }
                if (!url.empty()) {
                    engine::Browser::OpenUrl(url);
                }
            }));
}

void SettingsMenu::OnPrivacySettings() {
    if (consentManager != nullptr) {
        consentManager->ShowConsentScreen({});
    }
}

void SettingsMenu::OnQuitPressed() {
    Refresh();
    if (QuitPopup* quit = menuSystems->GetQuitPopup()) {
        quit->Show({});
    }
}

void SettingsMenu::OnDeleteAccountPressed() {
    const std::string text = LocalizationUtil::GetString("term:support/user_removal_process_information") + "\n\n" +
                             LocalizationUtil::GetString("term:support/user_removal_process_footer") + "\n";
    menuSystems->GetMessagePopup()->Show(text, true,
                                         Bind(this,
                                              [this] {
                                                  if (userProgression != nullptr && userProgression->rtbf) {
                                                      userProgression->rtbf->RequestAccountDeletion();
                                                  }
                                                  // Draws the state after the request; a refusal by
                                                  // the server is drawn by the subscription made in
                                                  // Init.
                                                  Refresh();
                                              }),
                                         {}, true, "term:buttons/user_removal_confirm_process_proceed",
                                         "buttons/user_removal_confirm_process_back");
}

void SettingsMenu::OnCancelDeleteAccountBeingProcessed() {
    if (userProgression != nullptr && userProgression->rtbf) {
        userProgression->rtbf->CancelAccountDeletionByPlayer();
    }
    Refresh();
}

void SettingsMenu::OnVersionClicked() {
    if (lock == nullptr) {
        return;
    }
    // The callback may run at once or many frames later, after a password typed on the keyboard.
    lock->TryUnlock(Bind(this, [this] {
        std::vector<const ZTAssetBundleInfo*> bundles;
        std::vector<const DownloadGroupConfig*> groups;
        // The debug menu's own bundles come first. With some missing and a download popup at hand,
        // the menu opens from the popup's callback; otherwise it opens right away.
        if (DownloadUtils::HasThingsToDownload({DownloadGroupId::Debug}, bundles, groups)) {
            if (DownloadPopup* popup = menuSystems->GetDownloadPopup()) {
                popup->Show(bundles, Bind(this, &SettingsMenu::OpenDebugSettingsMenu), groups, "", false, nullptr,
                            false, {});
                return;
            }
        }
        OpenDebugSettingsMenu();
    }));
}

// The debug menu gets a callback that shows the settings again with the original back action,
// captured here because Show replaces `onBack`. An opener set from outside goes before the
// registry's menu, and if neither exists the settings stay open.
void SettingsMenu::OpenDebugSettingsMenu() {
    std::function<void()> back = onBack;
    std::function<void()> reopen = Bind(this, [this, back] { Show(back); });
    if (openDebugSettingsMenu) {
        openDebugSettingsMenu(std::move(reopen));
    } else if (DebugSettingsMenu* debugMenu = menuSystems->GetDebugSettingsMenu()) {
        debugMenu->Show(std::move(reopen));
    } else {
        return;
    }
    // Close rather than Back: Back would run the caller's callback as if the player had left the
    // settings.
    Close();
}

void SettingsMenu::Cheat_CheatProgress() {
    if (userProgression == nullptr || !userProgression->debugProgression) {
        return;
    }
    UserProgression* progression = userProgression;
    // An anonymous user is given a start state first, and the cheat runs from its answer, with or
    // without an error. The closure captures the progression and not this menu, so it does not
    // need the menu to be there by then.
    if (gameServices != nullptr && gameServices->GetLoginUser().userType == UserType::Anonymous) {
        progression->Debug_SetStartState(
            [progression](const MaybeError& /*error*/) { progression->debugProgression->CheatAll(5, 5, false); }, true);
        return;
    }
    progression->debugProgression->CheatAll(5, 5, false);
}

void SettingsMenu::Cheat_NextDay() {
    if (userProgression == nullptr || !userProgression->debugProgression) {
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    // Noon tomorrow by the server's UTC clock: midnight today plus 12 hours plus a day. At 20:00
    // the jump is 16 hours, 57600 seconds; at 09:00 it is 27 hours, 97200 seconds. It is always
    // longer than 12 hours and ends well inside the next day.
    const DateTime target = (now.Date() + TimeSpan::FromHours(12)).AddDays(1);
    userProgression->debugProgression->TimeTravel(static_cast<int64_t>(std::llround((target - now).TotalSeconds())));
}

}  // namespace grix
