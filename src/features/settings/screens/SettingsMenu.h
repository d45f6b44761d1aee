#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "features/settings/screens/DebugSettingsMenuLock.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Button;
class Label;
class ScrollView;
class TextField;
class Toggle;
}  // namespace grix::engine

namespace grix {

class ActiveBuildSettings;
class BuildSettings;
class ConsentManager;
class CopyTextToClipboard;
class FtueTrackingService;
class GameCenterConnectMenuFlow;
class GameConfig;
class GameServices;
class LogUploadManager;
class MenuSystems;
class OptionPopupMenu;
class RedDot;
class Settings;
class SettingsMenuDownloadSection;
class SoundPlayer;
class SwipeToClose;
class UserProgression;

/// The player's settings, sliding down from the top: sound and music, the player id, the version, the outside links,
/// the referral programme, platform sign-in, privacy and consent, account deletion, the optional downloads and, in
/// developer and test builds, a row of cheats. A tap on the version is the road into the debug settings.
class SettingsMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "SettingsMenu";
    static constexpr int kModalDepth = 10;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const ActiveBuildSettings* activeBuildSettings, SoundPlayer* soundPlayer,
              const BuildSettings* buildSettings, GameServices* gameServices, Settings* settings,
              UserProgression* userProgression, const GameConfig& gameConfig, LogUploadManager* logUploadManager,
              ConsentManager* consentManager, GameCenterConnectMenuFlow* gameCenterConnectMenuFlow);

    /// `onBack` runs after the screen closed by going back; it may be empty.
    void Show(std::function<void()> onBack);
    void Refresh();
    void Back();

    OpenState GetOpenState() const override;
    ModalType GetModalType() const override { return ModalType::Cover; }
    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    void OnToggleSound();
    void OnToggleMusic();
    void OnGoogleConnect();
    void OnGoogleDisconnect();
    void OnGameCenterConnect();
    void OnGameCenterDisconnect();
    void OnShowGameCenterAchievementsUi();
    void OnEditorGoogleConnect();
    void OnEditorGameCenterConnect();
    void OnConnectOptionsButton();
    void OnReferralButton();
    void OnWebForum();
    void OnWebSupport();
    void OnFacebook();
    void OnPrivacyPolicy();
    void OnTermsOfUse();
    void OnPrivacySettings();
    void OnQuitPressed();
    void OnDeleteAccountPressed();
    void OnCancelDeleteAccountBeingProcessed();
    void OnVersionClicked();
    void Cheat_CheatProgress();
    void Cheat_NextDay();

    /// The support address with the player's details, as the support button opens it.
    std::string SupportUrl() const;
    /// The version line: the environment first off live, the branch and build number on a device.
    std::string VersionLine() const;
    /// The referral button's text, and whether it shows.
    std::string ReferralButtonText() const;
    bool ReferralButtonShown() const;
    DebugSettingsMenuLock* Lock() { return lock.get(); }
    /// What opens the debug settings menu once the lock lets the player in, in place of the registry's menu; tests
    /// set it.
    std::function<void(std::function<void()> onClose)> openDebugSettingsMenu;

    Ref<engine::Toggle> soundToggle;
    Ref<engine::Toggle> musicToggle;
    OptionalRef<Node> soundOn;
    OptionalRef<Node> soundOff;
    OptionalRef<Node> musicOn;
    OptionalRef<Node> musicOff;
    Ref<engine::Label> versionText;
    Ref<engine::Label> playerIdText;
    Ref<engine::Label> legalText;
    Ref<SwipeToClose> swipeToClose;
    OptionalRef<OptionPopupMenu> optionPopupMenu;
    OptionalRef<Node> optionPopupTarget;
    Ref<Node> googlePlayRoot;
    Ref<engine::Label> googlePlayConnectedAsText;
    Ref<Node> googlePlayNotConnectedText;
    Ref<engine::Button> googlePlayConnectButton;
    Ref<Node> googlePlayConnectingSpinner;
    OptionalRef<Node> googlePlayNotConnectedFrame;
    OptionalRef<Node> googlePlayConnectedFrame;
    Ref<Node> gameCenterRoot;
    Ref<engine::Label> gameCenterConnectedAsText;
    Ref<Node> gameCenterNotConnectedText;
    Ref<engine::Button> gameCenterConnectButton;
    Ref<Node> gameCenterAchievementsButton;
    Ref<Node> gameCenterConnectingSpinner;
    OptionalRef<Node> gameCenterNotConnectedFrame;
    OptionalRef<Node> gameCenterConnectedFrame;
    Ref<Node> quitButtonRoot;
    Ref<Node> deleteAccountRoot;
    Ref<engine::Button> deleteAccountButton;
    Ref<engine::Label> deleteAccountButtonText;
    Ref<Node> cancelDeleteAccountButton;
    Ref<engine::Button> accountDisconnectButton;
    OptionalRef<engine::TextField> usernameInputText;
    OptionalRef<Node> devConnectRoot;
    Ref<SettingsMenuDownloadSection> downloadSection;
    Ref<Node> referralProgramButtonContainer;
    Ref<engine::Label> referralProgramButtonText;
    OptionalRef<RedDot> referralRedDot;
    OptionalRef<CopyTextToClipboard> copyTextToClipboard;
    Ref<Node> cheatRoot;
    /// Room for the top bar, which is drawn over this screen where it shows.
    OptionalRef<Node> topBarSpace;
    /// The list of the settings, and the sign at its foot that shows while more of it lies below.
    OptionalRef<engine::ScrollView> sections;
    OptionalRef<Node> moreBelow;

protected:
    void OnFrame() override;

private:
    void Confirm(std::string_view term, std::function<void()> onOk);
    void Notice(std::string_view term);
    void OpenLink(std::string_view term, std::string url, void (FtueTrackingService::*track)());
    void RefreshDeleteAccount();
    void RefreshReferral();
    void UpdateMoreBelow();
    void UpdateGooglePlayBlock(bool online);
    void UpdateGameCenterBlock(bool online);
    void OpenDebugSettingsMenu();
    bool CheatsShown() const;
    bool IsOnline() const;

    MenuSystems* menuSystems = nullptr;
    const ActiveBuildSettings* activeBuildSettings = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const BuildSettings* buildSettings = nullptr;
    GameServices* gameServices = nullptr;
    Settings* settings = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    LogUploadManager* logUploadManager = nullptr;
    ConsentManager* consentManager = nullptr;
    GameCenterConnectMenuFlow* gameCenterConnectMenuFlow = nullptr;
    std::unique_ptr<DebugSettingsMenuLock> lock;
    std::function<void()> onBack;
};

}  // namespace grix
