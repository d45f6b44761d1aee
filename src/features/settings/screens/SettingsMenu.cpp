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
#include "engine/ui/controls/Toggle.h"
#include "features/debug/logic/DebugProgression.h"
#include "platform/consent/ConsentManager.h"
#include "platform/consent/RightToBeForgottenProgression.h"
#include "platform/crash/LogUploadManager.h"
#include "platform/tracking/FtueTrackingService.h"
#include "platform/tracking/GameTrackingServices.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/account/RightToBeForgottenProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "sdk/login/DeviceData.h"
#include "services/GameServices.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/QuitPopup.h"
#include "ui/widgets/popups/SwipeToClose.h"

namespace grix {

namespace {

std::string ReplaceLang(std::string url) {
    std::string code = Localization::CurrentLanguageCode();
    for (char& c : code) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    constexpr std::string_view kLang = "{lang}";
    for (size_t at = url.find(kLang); at != std::string::npos; at = url.find(kLang, at + code.size())) {
        url.replace(at, kLang.size(), code);
    }
    return url;
}

std::string EscapeQuery(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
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
                legalText, swipeToClose, quitButtonRoot, deleteAccountRoot, deleteAccountButton,
                deleteAccountButtonText, cancelDeleteAccountButton, cheatRoot);
    GRIX_METHODS(archive, OnToggleSound, OnToggleMusic, OnWebForum, OnWebSupport, OnFacebook, OnPrivacyPolicy,
                 OnTermsOfUse, OnPrivacySettings, OnQuitPressed, OnDeleteAccountPressed,
                 OnCancelDeleteAccountBeingProcessed, OnVersionClicked, Cheat_CheatProgress, Cheat_NextDay, Back);
}

void SettingsMenu::Init(MenuSystems& registry, const ActiveBuildSettings* activeBuild, SoundPlayer* sounds,
                        const BuildSettings* build, GameServices* services, Settings* localSettings,
                        UserProgression* progression, const GameConfig& config, LogUploadManager* logUploads,
                        ConsentManager* consent) {
    menuSystems = &registry;
    activeBuildSettings = activeBuild;
    soundPlayer = sounds;
    buildSettings = build;
    gameServices = services;
    settings = localSettings;
    userProgression = progression;
    gameConfig = &config;
    logUploadManager = logUploads;
    consentManager = consent;
    if (buildSettings != nullptr) {
        lock = std::make_unique<DebugSettingsMenuLock>(*buildSettings);
    }
    swipeToClose->onClose = [this] { Back(); };
    soundToggle->onValueChanged.Subscribe(this, [this](bool /*isOn*/) { OnToggleSound(); });
    musicToggle->onValueChanged.Subscribe(this, [this](bool /*isOn*/) { OnToggleMusic(); });
    quitButtonRoot->SetActive(DeviceData::GetPlatform() == DeviceData::Platform::Android ||
                              engine::EditorMode::IsEnabled());
    // Every platform offers the deletion: a player must be able to ask for it wherever they play.
    deleteAccountRoot->SetActive(true);
    cheatRoot->SetActive(false);
}

bool SettingsMenu::CheatsShown() const {
    if (buildSettings == nullptr) {
        return false;
    }
    return buildSettings->buildType == BuildType::Dev || buildSettings->buildType == BuildType::Qa ||
           buildSettings->environment == "beta";
}

void SettingsMenu::Show(std::function<void()> onBackAction) {
    onBack = std::move(onBackAction);
    if (lock != nullptr) {
        lock->Reset();
    }
    GetNode().SetActive(true);
    swipeToClose->Open(true, false);
    Refresh();
    if (soundPlayer != nullptr) {
        soundPlayer->OnScreenMove();
        soundPlayer->OnSettingsMenuOpen();
    }
    cheatRoot->SetActive(CheatsShown());
    menuSystems->modalManager.ShowDirection(*this, std::string(kTrackingId), kModalDepth, false, Direction::Down,
                                            ModalGroup::SlideDowns);
}

void SettingsMenu::Refresh() {
    if (soundPlayer != nullptr) {
        soundToggle->SetOnSilently(soundPlayer->GetSoundEnabled());
        musicToggle->SetOnSilently(soundPlayer->GetMusicEnabled());
    }
    ShowTwoStates(soundToggle, soundOn, soundOff);
    ShowTwoStates(musicToggle, musicOn, musicOff);
    RefreshDeleteAccount();
    const std::string userId = gameServices != nullptr ? gameServices->GetLoginUser().userId : std::string();
    playerIdText->SetText(LocalizationUtil::GetString2("ui/player_id").Replace("player_id", userId).ToString());
    versionText->SetText(VersionLine());
    legalText->SetText(LocalizationUtil::GetString2("ui/legal_notice")
                           .Replace("current_year", TimeManager::CurrentClientTimeUtc().Year())
                           .ToString());
}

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

void SettingsMenu::RefreshDeleteAccount() {
    const bool pending =
        userProgression != nullptr && userProgression->userProgressionData.rtbf.state == RtbfState::REQUESTED;
    cancelDeleteAccountButton->SetActive(pending);
    deleteAccountButton->SetInteractable(!pending);
    deleteAccountButtonText->SetText(
        LocalizationUtil::GetString(pending ? "buttons/user_removal_being_processed" : "buttons/forget_user"));
}

void SettingsMenu::OnFrame() {
    AModal::OnFrame();
    if (menuSystems == nullptr) {
        return;
    }
    MessagePopup* message = menuSystems->GetMessagePopup(false);
    QuitPopup* quit = menuSystems->GetQuitPopup(false);
    swipeToClose->SetEnabled(!(message != nullptr && message->IsOpen()) && !(quit != nullptr && quit->IsOpen()));
}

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
        std::function<void()> back = onBack;
        back();
    }
}

void SettingsMenu::Close() {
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

void SettingsMenu::Confirm(std::string_view term, std::function<void()> onOk) {
    menuSystems->GetMessagePopup()->Show(LocalizationUtil::GetString(term), true, std::move(onOk), {}, true,
                                         "buttons/ok", "buttons/cancel");
}

void SettingsMenu::OpenLink(std::string_view term, std::string url, void (FtueTrackingService::*track)()) {
    Confirm(term, Bind(this, [this, url = std::move(url), track] {
                if (gameServices != nullptr && gameServices->gameTrackingServices != nullptr) {
                    if (FtueTrackingService* tracking = gameServices->gameTrackingServices->ftueTrackingService.get()) {
                        (tracking->*track)();
                    }
                }
                if (!url.empty()) {
                    engine::Browser::OpenUrl(url);
                }
            }));
}

void SettingsMenu::OnWebForum() {
    OpenLink("ui/leave_to_discord", gameConfig->urls ? gameConfig->urls->forumUrl : std::string(),
             &FtueTrackingService::TrackViewWebPage);
}

void SettingsMenu::OnFacebook() {
    OpenLink("ui/leave_to_facebook", activeBuildSettings != nullptr ? activeBuildSettings->facebookUrl : std::string(),
             &FtueTrackingService::TrackViewFacebookPage);
}

void SettingsMenu::OnPrivacyPolicy() {
    OpenLink("ui/leave_to_privacy_policy", gameConfig->urls ? ReplaceLang(gameConfig->urls->privacyUrl) : std::string(),
             &FtueTrackingService::TrackViewPrivacyPolicyPage);
}

void SettingsMenu::OnTermsOfUse() {
    OpenLink("ui/leave_to_terms_of_use",
             gameConfig->urls ? ReplaceLang(gameConfig->urls->termsOfServiceUrl) : std::string(),
             &FtueTrackingService::TrackViewTermsOfUsePage);
}

std::string SettingsMenu::SupportUrl() const {
    std::string url = gameConfig->urls ? ReplaceLang(gameConfig->urls->supportUrl) : std::string();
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
    Confirm("ui/leave_to_support", Bind(this, [this] {
                if (gameServices != nullptr && gameServices->gameTrackingServices != nullptr) {
                    if (FtueTrackingService* tracking = gameServices->gameTrackingServices->ftueTrackingService.get()) {
                        tracking->TrackOpenHelpCenter();
                    }
                }
                const std::string url = SupportUrl();
                if (logUploadManager != nullptr) {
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
    const std::string text = LocalizationUtil::GetString("support/user_removal_process_information") + "\n\n" +
                             LocalizationUtil::GetString("support/user_removal_process_footer") + "\n";
    menuSystems->GetMessagePopup()->Show(text, true,
                                         Bind(this,
                                              [this] {
                                                  if (userProgression != nullptr && userProgression->rtbf) {
                                                      userProgression->rtbf->RequestAccountDeletion();
                                                  }
                                                  Refresh();
                                              }),
                                         {}, true, "buttons/user_removal_confirm_process_proceed",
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
    lock->TryUnlock(Bind(this, [this] {
        if (!openDebugSettingsMenu) {
            return;
        }
        // TODO(DebugSettingsMenu): first the download popup for the Debug content group when it has bundles missing.
        std::function<void()> back = onBack;
        openDebugSettingsMenu(Bind(this, [this, back] { Show(back); }));
        Close();
    }));
}

void SettingsMenu::Cheat_CheatProgress() {
    if (userProgression == nullptr || !userProgression->debugProgression) {
        return;
    }
    UserProgression* progression = userProgression;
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
    const DateTime target = (now.Date() + TimeSpan::FromHours(12)).AddDays(1);
    userProgression->debugProgression->TimeTravel(static_cast<int64_t>(std::llround((target - now).TotalSeconds())));
}

}  // namespace grix
