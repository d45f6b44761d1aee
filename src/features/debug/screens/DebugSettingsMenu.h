#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "sdk/web/Error.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Button;
class Dropdown;
class Label;
class Shader;
class TextField;
class Toggle;
}  // namespace grix::engine

namespace grix {

class ActiveBuildSettings;
class BuildSettings;
class DebugSettingsLiveEventsSection;
class DebugSettingsMenuButton;
class DebugSettingsMenuSection;
class DebugSettingsMenuTab;
class DebugSettingsMenuValueWidget;
class DebugSettingsProductsSection;
class GameConfig;
class GameServices;
class MenuSystems;
class PosterSection;
class QuestsTab;
class Settings;
class ToggleButtonWithHighlight;
class UserProgression;
class UserProgressionData;
struct DebugMenuServices;
struct LoginUser;

/// The developers' settings menu: a row of tabs over pages of switches and buttons for cheats, accounts, live events,
/// offers, logs and stress tests. Reached from the settings screen's version text through the debug lock; made by the
/// registry on first request and initialised once.
class DebugSettingsMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using VoidFunction = std::function<void()>;

    static constexpr std::string_view uiTrackingId = "DebugSettingsMenu";

    /// Raised by the "Exception" button, so that crash reporting has something to record.
    class ManuallyTriggeredDebugException : public std::runtime_error {
    public:
        ManuallyTriggeredDebugException() : std::runtime_error("Manually triggered debug exception") {}
    };

    /// A toggle with what it reads, so that every opening shows the value as it stands.
    struct ToggleContainer {
        using BoolGetter = std::function<bool()>;

        ToggleButtonWithHighlight* toggleButton = nullptr;
        BoolGetter getter;

        void OnShow() const;
        void SetValue(bool value) const;
    };

    void Describe(Archive& archive) override;

    void Init(MenuSystems& registry, GameServices& services, UserProgression& progression, Settings& localSettings,
              const BuildSettings& build, const ActiveBuildSettings& activeBuild, const GameConfig& config,
              const DebugMenuServices& debugServices);
    /// `onCloseAction` is kept for later openings that pass none.
    void Show(VoidFunction onCloseAction);
    void Back();
    void OnBackButton() { Back(); }
    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen(bool ignoreHidden) const override;
    bool IsOpen() const override { return IsOpen(false); }

    /// The frame-rate overlay; needs no menu. Only one overlay shows at a time.
    static void ShowFps(bool show);
    static void ShowDeviceInfo(bool show);
    static bool IsShowingFps();
    static bool IsShowingDeviceInfo();

    DebugSettingsMenuTab& AddTab(const std::string& tabName);
    DebugSettingsMenuSection& AddSection(const std::string& sectionHeader, Node& parentTransform, int numColumns,
                                         float cellSizeX, float cellSizeY);
    DebugSettingsMenuButton& AddButton(const std::string& text, int buttonIndex, Node& parentTransform,
                                       std::function<void(DebugSettingsMenuButton&)> onPressCallback);
    DebugSettingsMenuValueWidget& AddValueWidget(const std::string& text, int value, int buttonIndex,
                                                 Node& parentTransform,
                                                 std::function<void(DebugSettingsMenuValueWidget&, bool)> onPress);
    engine::Label& AddText(const std::string& textString, Node& parentTransform);
    ToggleContainer& AddDebugToggle(const std::string& name, std::optional<bool> defaultValue,
                                    ToggleContainer::BoolGetter getter, std::function<void(bool)> onToggle,
                                    Node& parent);

    void OnTabClicked(int tabIndex);
    void OnTabClickedButton(engine::Button& clickedButton);
    void RebuildLayout(int tabIndex);
    void RefreshInfoTab();
    void CopyToClipboard(const std::string& text);
    /// Two seconds later, unless the menu closes first.
    void DelayedInvokeCallback(VoidFunction callback);
    void OnLogUploadResult(bool success, const MaybeError& error);

    // The account page.
    std::string StoredRegisteredUsersPrefsKey() const;
    void InitStoredRegisteredUsersDropdown();
    void TryToStoreRegisteredUser(const std::string& user);
    void SelectUserInStoredRegisteredUsersDropdown(const std::string& pgUsername);
    const std::vector<std::string>& StoredRegisteredUsers() const { return storedRegisteredUsers; }
    void OnSyncButton();
    void OnLogin();
    void OnNewUser();
    void OnRegisterUser();
    void OnFbLogin();
    void OnResetButton();
    void OnDeleteSelectedStoredRegisteredUser();
    void OnDeleteAllStoredRegisteredUser();
    void OnStoredRegisteredUserSelected(int option);
    void UpdateUserTab();

    // The template's own controls.
    void OnIncreaseGameSpeed();
    void OnDecreaseGameSpeed();
    void OnToggleRender(const std::string& layer);
    void OnToggleRenderUICamera(const std::string& layer);
    void OnToggleDebugShader();
    void OnNetworkSendButton();
    void OnNetworkTimeoutToggle(bool value) { networkTimeout = value; }
    void OnNetworkCanAgeToggle(bool value) { networkCanAge = value; }
    void OnCopyFromUserIdButton();
    void OnRefreshExperiments();
    void OnGameCenterDisconnect();
    void OnResetAbilityDustFtue();
    void OnToggleSbVisible();
    void OnBigManagedAllocButton();
    void GoToSettings() {}
    void OnVersionClicked() {}

    /// The player state held in the raw answer of the admin service: the JSON of its one property, or none when the
    /// answer is not such an object. Escaped text in it stays as it was.
    static std::optional<std::string> HeroStateFromRawResponse(const std::string& rawResponse);

    // Read by tests and the tour.
    const std::vector<ToggleContainer>& SettingToggles() const { return settingToggles; }
    DebugSettingsMenuSection* LanguagesSection() const { return languagesSection; }
    DebugSettingsMenuSection* EnvironmentsSection() const { return environmentsSection; }
    DebugSettingsMenuSection* GameConfigsSection() const { return gameConfigsSection; }
    DebugSettingsMenuTab* Page(int index) const;
    int MemoryBlocks() const { return static_cast<int>(memoryPool.size()); }
    bool IsUpdateDisabled() const { return disableUpdate; }

    Ref<Node> tabButtonContainer;
    Ref<Node> tabPageContainer;
    Ref<Node> generalContent;
    Ref<Node> debugContent;
    Ref<Node> experimentsList;
    Ref<Node> featureToggleTemplate;
    Ref<Node> experimentRowTemplate;
    Ref<Node> tabTemplate;
    Ref<Node> tabButtonTemplate;
    Ref<Node> sectionTemplate;
    Ref<Node> buttonTemplate;
    Ref<Node> valueWidgetTemplate;
    Ref<Node> textTemplate;
    Ref<DebugSettingsProductsSection> productsSection;
    Ref<DebugSettingsLiveEventsSection> liveEventsSection;

    // The account page.
    Ref<engine::Button> syncButton;
    Ref<engine::Button> loginButton;
    Ref<engine::Button> newUserButton;
    Ref<engine::Button> registerButton;
    Ref<engine::Button> socialLoginButton;
    Ref<engine::TextField> accountNameInput;
    Ref<engine::Label> currentUserText;
    Ref<engine::Dropdown> storedUsersDropdown;

    // The template's own controls.
    OptionalRef<engine::TextField> gameSpeedInput;
    OptionalRef<engine::Label> gameSpeedText;
    OptionalRef<engine::TextField> requestSizeInput;
    OptionalRef<engine::TextField> responseSizeInput;
    OptionalRef<engine::TextField> timeoutInput;
    OptionalRef<engine::Toggle> timeoutToggle;
    OptionalRef<engine::Toggle> canAgeToggle;
    OptionalRef<engine::TextField> copyUserIdInput;
    OptionalRef<engine::Dropdown> copyUserEnvironmentDropdown;
    OptionalRef<engine::TextField> copyUserModelVersionInput;
    OptionalRef<engine::TextField> copyUserDataVersionInput;
    /// The top bar's height at the top of the page, shown while the top bar is open: this menu's group stands below
    /// the top bar's, so without it the bar covers the title and the tabs.
    OptionalRef<Node> topBarSpace;
    /// The replacement shader of the debug rendering; none leaves the switch without effect.
    const engine::Shader* debugShader = nullptr;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    // The general page.
    void InitGeneralTab(Node& tabContent);
    void UpdateLanguages();
    void UpdateEnvironments();
    void AddGameConfigs(Node& tabContent);
    void AddGeneralToggles(Node& tabContent);
    void AddGeneralDebugButtons(Node& tabContent);
    void AddGeneralTestButtons(Node& tabContent);
    void RefreshEnvironmentAndConfigButtons();
    void Confirm(const std::string& text, VoidFunction onOk);
    void Message(const std::string& text);
    void CrashTest(const std::string& category);
    void TrackError();
    void AddManagedBlock(int megabytes);
    void RequestUnmanagedBlock(int64_t bytes);
    void RunMemoryTests();
    void DownloadMusic();
    void SwitchStressNotice(const std::string& text, bool on);
    void TestAppStart(const std::string& status, const std::string& message);
    void AfterEnvironmentSwitch();
    void OpenFromOtherMenu(const std::function<void(VoidFunction)>& show);

    // The debug page.
    void InitDebugTab(Node& tabContent);
    void AddDebugButtons(DebugSettingsMenuSection& section, int& index);
    /// In the editor only: every product of the content and of the back end's offers, into the tools' output.
    void OutputProductValues();
    void AddClearFtueButtons(Node& tabContent, int& index);
    /// The quests tab's debug actions, on the quest overview once it has been opened.
    void AddQuestButtons(Node& tabContent, int& index);
    QuestsTab* OpenQuestsTab();
    /// The live-event posters of the game-modes screen, once the main navigation has made it.
    PosterSection* GameModesPosters() const;
    void AddFeatureToggles(Node& tabContent);
    void AddServerToggles(Node& tabContent);
    void AddDebugToggles(Node& tabContent);
    void AddHideToggles(Node& tabContent);
    /// The log switches' two sections, of categories and of topics.
    void AddLogSections(Node& tabContent);
    /// One switch for every value of the enumeration T, in its order.
    template <class T>
    void AddLogToggles(Node& loggingContent);
    template <class T>
    void AddLogToggle(T category, Node& togglesContent);
    void UploadUniverse();
    void OnUploadLogsButton();
    void DisableAll();
    void StartCampaignBot();
    void TestQuestNotifications();
    void ListSystemFonts();
    void ShowSegmentationData();
    void RemoveFtueSteps(const std::vector<std::string>& steps, bool lockPair);

    // The info page.
    void AddInfoTab();

    void Notify(const std::string& text);
    const LoginUser* CurrentLoginUser() const;

    MenuSystems* menuSystems = nullptr;
    GameServices* gameServices = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    Settings* settings = nullptr;
    const BuildSettings* buildSettings = nullptr;
    const ActiveBuildSettings* activeBuildSettings = nullptr;
    const GameConfig* gameConfig = nullptr;
    const DebugMenuServices* services = nullptr;

    VoidFunction onClose;
    std::vector<ToggleContainer> settingToggles;
    std::optional<ToggleContainer> deviceInfoToggleContainer;
    DebugSettingsMenuSection* languagesSection = nullptr;
    DebugSettingsMenuSection* environmentsSection = nullptr;
    DebugSettingsMenuSection* gameConfigsSection = nullptr;
    DebugSettingsMenuValueWidget* loadThreadsWidget = nullptr;
    DebugSettingsMenuValueWidget* allocateMemoryWidget = nullptr;
    DebugSettingsMenuValueWidget* allocTestWidget = nullptr;
    engine::Label* assetBundleDebugText = nullptr;
    engine::Label* assetInfoDebugText = nullptr;
    DebugSettingsMenuButton* copyUserIDButton = nullptr;
    DebugSettingsMenuButton* copyDeviceIDButton = nullptr;
    DebugSettingsMenuButton* copyGameConfigIDButton = nullptr;
    DebugSettingsMenuButton* copyDebugInfoButton = nullptr;
    std::vector<std::string> storedRegisteredUsers;
    bool visible = false;
    bool disableUpdate = false;
    bool infiniteAlloc = false;
    bool doManagedAlloc = false;
    bool doUnmanagedAlloc = false;
    bool debugRenderToggle = false;
    bool sbVisible = false;
    int sbAnim = 0;
    int sbStyle = 0;
    bool networkTimeout = false;
    bool networkCanAge = false;
    int exceptionCount = 0;

    /// Held by the memory tests for the rest of the run, whichever menu made them.
    static inline std::vector<std::vector<uint8_t>> memoryPool;
    static inline std::vector<std::unique_ptr<uint8_t[]>> memoryPool2;
};

}  // namespace grix
