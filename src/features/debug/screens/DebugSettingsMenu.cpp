/*
 * Builds the debug settings menu from cloned template nodes and keeps what it shows current. Init
 * stores the services, fills the template's two pages, appends the bundle and info tabs and
 * selects the first tab; the other methods rely on the pointers it stores. Tabs are matched purely
 * by position, so the button at one index opens the page at the same index. Values reach the
 * screen by two routes: Show rereads toggles, inputs and bundle text once for each opening, while
 * OnFrame refreshes counters, tab buttons and the info text as long as the menu runs.
 */
#include "features/debug/screens/DebugSettingsMenu.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "core/assets/AssetBundleAssetCache.h"
#include "core/assets/AssetBundleManager.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/device/Clipboard.h"
#include "engine/device/EditorMode.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/Layout.h"
#include "features/debug/screens/DebugMenuServices.h"
#include "features/debug/screens/DebugSettingsLiveEventsSection.h"
#include "features/debug/screens/DebugSettingsMenuBlocks.h"
#include "features/debug/screens/DebugSettingsProductsSection.h"
#include "features/debug/screens/DebugStatsOverlay.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "sdk/login/DeviceData.h"
#include "services/DebugData.h"
#include "services/GameServices.h"
#include "services/LogUploadService.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/NotificationView.h"
#include "ui/input/GlobalInput.h"
#include "ui/widgets/UIUtils.h"
#include "ui/widgets/inputs/ToggleButton.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

// With four columns, the info page's four copy buttons, at indexes 0 to 3, take up one row.
constexpr float kCopySectionColumns = 4;
constexpr float kCopyCellWidth = 220;
constexpr float kCopyCellHeight = 100;
constexpr float kInfoSeconds = 2;
// Errors stay up five times as long as plain notices, 10 seconds against 2, to leave time to read
// the message.
constexpr float kErrorSeconds = 10;
constexpr float kDelaySeconds = 2;

// Fetches the component that a cloned template must carry. A null node and a missing component end
// in the same exception, so callers run this before they touch the node themselves; `what` only
// names the piece in the message.
template <class T>
T& Made(Node* node, std::string_view what) {
    T* component = node != nullptr ? node->GetComponent<T>() : nullptr;
    if (component == nullptr) {
        throw std::runtime_error(fmt::format("the debug settings menu's template has no {}", what));
    }
    return *component;
}

}  // namespace

// Pulls the present value into the widget, since the setting may have changed elsewhere while the
// menu was closed. An entry without a button or a getter is skipped.
void DebugSettingsMenu::ToggleContainer::OnShow() const {
    if (toggleButton != nullptr && getter) {
        toggleButton->SetValue(getter());
    }
}

void DebugSettingsMenu::ToggleContainer::SetValue(bool value) const {
    if (toggleButton != nullptr) {
        toggleButton->SetValue(value);
    }
}

void DebugSettingsMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, tabButtonContainer, tabPageContainer, generalContent, debugContent, experimentsList,
                featureToggleTemplate, experimentRowTemplate, tabTemplate, tabButtonTemplate, sectionTemplate,
                buttonTemplate, valueWidgetTemplate, textTemplate, productsSection, liveEventsSection, syncButton,
                loginButton, newUserButton, registerButton, socialLoginButton, accountNameInput, currentUserText,
                storedUsersDropdown, gameSpeedInput, gameSpeedText, requestSizeInput, responseSizeInput, timeoutInput,
                timeoutToggle, canAgeToggle, copyUserIdInput, copyUserEnvironmentDropdown, copyUserModelVersionInput,
                copyUserDataVersionInput, topBarSpace);
    GRIX_METHODS(archive, OnBackButton, OnSyncButton, OnLogin, OnNewUser, OnRegisterUser, OnFbLogin, OnResetButton,
                 OnDeleteSelectedStoredRegisteredUser, OnDeleteAllStoredRegisteredUser, OnStoredRegisteredUserSelected,
                 OnIncreaseGameSpeed, OnDecreaseGameSpeed, OnToggleRender, OnToggleRenderUICamera, OnToggleDebugShader,
                 OnNetworkSendButton, OnNetworkTimeoutToggle, OnNetworkCanAgeToggle, OnCopyFromUserIdButton,
                 OnRefreshExperiments, OnGameCenterDisconnect, OnResetAbilityDustFtue, OnToggleSbVisible,
                 OnBigManagedAllocButton, GoToSettings, OnVersionClicked);
}

// The arguments are kept as plain pointers, so they must outlive the menu. `services_` goes to
// `gameServices`; within this body `services` is the member that holds the debug services. All
// pointers are set before any page is built, because the page builders and the callbacks they
// register read them.
void DebugSettingsMenu::Init(MenuSystems& registry, GameServices& services_, UserProgression& progression,
                             Settings& localSettings, const BuildSettings& build,
                             const ActiveBuildSettings& activeBuild, const GameConfig& config,
                             const DebugMenuServices& debugServices) {
    menuSystems = &registry;
    gameServices = &services_;
    userProgression = &progression;
    userProgressionData = &progression.userProgressionData;
    settings = &localSettings;
    buildSettings = &build;
    activeBuildSettings = &activeBuild;
    gameConfig = &config;
    services = &debugServices;

    // Covers only the tab buttons already in the template. It has to run before AddTab, which
    // subscribes its own button; run afterwards, it would subscribe the added buttons a second
    // time.
    for (Node* tabButton : tabButtonContainer->Children()) {
        if (auto* button = tabButton->GetComponent<engine::Button>()) {
            button->onClick.Subscribe(this, [this, button] { OnTabClickedButton(*button); });
        }
    }

    InitGeneralTab(*generalContent);
    InitDebugTab(*debugContent);

    DebugSettingsMenuTab& bundleTab = AddTab("Bundle");
    assetBundleDebugText = &AddText(AssetBundleManager::GetAssetBundleDebugString(), bundleTab.Content());
    AddInfoTab();

    productsSection->Init(*menuSystems, *gameServices, *userProgression);
    liveEventsSection->Init(*menuSystems, *userProgression);
    // The upload service is optional; without it no result notices appear.
    if (services->logUploadService != nullptr) {
        services->logUploadService->onLogUploadResult.Subscribe(this, &DebugSettingsMenu::OnLogUploadResult);
    }

    // Selecting comes after the last AddTab, so that the appended pages are switched off too and a
    // single page remains visible.
    OnTabClicked(0);
    InitStoredRegisteredUsersDropdown();
}

// Opens the menu and brings its contents up to date first. A non-empty action replaces the stored
// one and also makes the opening animated; an empty one leaves the earlier action in place and
// opens without animation.
void DebugSettingsMenu::Show(VoidFunction onCloseAction) {
    if (!engine::EditorMode::IsEnabled()) {
        GrixLogger::LogDebug("Entering debug menu.");
    }
    const bool animate = static_cast<bool>(onCloseAction);
    if (onCloseAction) {
        onClose = std::move(onCloseAction);
    }
    // Toggles are reread at every opening, as nothing in OnFrame refreshes them.
    for (const ToggleContainer& container : settingToggles) {
        container.OnShow();
    }
    UpdateEnvironments();
    UpdateLanguages();
    if (gameSpeedInput) {
        gameSpeedInput->SetTextSilently(fmt::format("{}", settings->GetCustomGameSpeedValue()));
    }
    visible = true;
    // The bundle text is renewed only here, so it shows the state at opening and does not follow
    // changes while the menu stays open.
    if (assetBundleDebugText != nullptr) {
        assetBundleDebugText->SetText(AssetBundleManager::GetAssetBundleDebugString());
    }
    if (timeoutToggle) {
        timeoutToggle->SetOnSilently(networkTimeout);
    }
    if (canAgeToggle) {
        canAgeToggle->SetOnSilently(networkCanAge);
    }
    // The spacer has to match the top bar before the layout is rebuilt at the end, or the page
    // would be laid out for the wrong height.
    const TopBar* topBar = MenuOf(menuSystems->topBar, false);
    if (topBarSpace) {
        topBarSpace->SetActive(topBar != nullptr && topBar->IsOpen());
    }
    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), 0, false, animate, false, false,
                                   ModalGroup::SlideUps);
    RebuildLayout(0);
}

// Runs the stored close action, if there is one, and then closes. The action is kept, so a later
// opening without one of its own uses it again.
void DebugSettingsMenu::Back() {
    if (onClose) {
        // A copy is called because the action may open this menu again with another action, which
        // would overwrite `onClose` while it is still running.
        VoidFunction callback = onClose;
        callback();
    }
    Close();
}

// The press is always marked as consumed, since this menu handles it itself by going back.
void DebugSettingsMenu::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    Back();
}

// Stops the menu's routines before hiding, so work started from an open menu does not go on behind
// a closed one. It does not run the close action; only Back does that.
void DebugSettingsMenu::Close() {
    StopAllRoutines();
    UIUtils::Hide(this, true, false, false);
    visible = false;
}

// Needs both conditions: `visible` drops as soon as Close has run, and an inactive parent makes
// the menu count as closed even while the flag is set. The argument has no influence.
bool DebugSettingsMenu::IsOpen(bool /*ignoreHidden*/) const {
    return GetNode().IsActiveInHierarchy() && visible;
}

// Switching off selects the mode None rather than removing just the frame rate, so ShowFps(false)
// also ends a device-info overlay.
void DebugSettingsMenu::ShowFps(bool show) {
    DebugStatsOverlay::Show(show ? DebugStatsOverlay::Mode::FrameRate : DebugStatsOverlay::Mode::None);
}

void DebugSettingsMenu::ShowDeviceInfo(bool show) {
    DebugStatsOverlay::Show(show ? DebugStatsOverlay::Mode::DeviceInfo : DebugStatsOverlay::Mode::None);
}

bool DebugSettingsMenu::IsShowingFps() {
    return DebugStatsOverlay::Shown() == DebugStatsOverlay::Mode::FrameRate;
}

bool DebugSettingsMenu::IsShowingDeviceInfo() {
    return DebugStatsOverlay::Shown() == DebugStatsOverlay::Mode::DeviceInfo;
}

// Clones a button and a page, one into each container, and so keeps the two lists in step; adding
// to only one of them would shift which page a button opens. The page is not switched on or off
// here: that happens at the next OnTabClicked.
DebugSettingsMenuTab& DebugSettingsMenu::AddTab(const std::string& tabName) {
    Node* buttonNode = RenderUtil::InstantiateBlueprint(tabButtonTemplate.Get(), tabButtonContainer.Get());
    auto& button = Made<engine::Button>(buttonNode, "tab button");
    buttonNode->SetActive(true);
    if (auto* label = buttonNode->GetComponentInChildren<engine::Label>(true)) {
        label->SetText(tabName);
    }
    // The button itself is captured, not an index, so the tab is worked out from its position at
    // the time of the click.
    button.onClick.Subscribe(this, [this, &button] { OnTabClickedButton(button); });
    Node* page = RenderUtil::InstantiateBlueprint(tabTemplate.Get(), tabPageContainer.Get());
    auto& tab = Made<DebugSettingsMenuTab>(page, "tab page");
    tab.Init();
    return tab;
}

DebugSettingsMenuSection& DebugSettingsMenu::AddSection(const std::string& sectionHeader, Node& parentTransform,
                                                        int numColumns, float cellSizeX, float cellSizeY) {
    Node* node = RenderUtil::InstantiateBlueprint(sectionTemplate.Get(), &parentTransform);
    auto& section = Made<DebugSettingsMenuSection>(node, "section");
    node->SetActive(true);
    section.Init(sectionHeader, numColumns, cellSizeX, cellSizeY);
    return section;
}

// The index is passed on to the button, whose callback receives the button itself; one callback
// can therefore serve several buttons.
DebugSettingsMenuButton& DebugSettingsMenu::AddButton(const std::string& text, int buttonIndex, Node& parentTransform,
                                                      std::function<void(DebugSettingsMenuButton&)> onPressCallback) {
    Node* node = RenderUtil::InstantiateBlueprint(buttonTemplate.Get(), &parentTransform);
    auto& button = Made<DebugSettingsMenuButton>(node, "button");
    node->SetActive(true);
    button.Init(text, buttonIndex, std::move(onPressCallback));
    return button;
}

DebugSettingsMenuValueWidget& DebugSettingsMenu::AddValueWidget(
    const std::string& text, int value, int buttonIndex, Node& parentTransform,
    std::function<void(DebugSettingsMenuValueWidget&, bool)> onPress) {
    Node* node = RenderUtil::InstantiateBlueprint(valueWidgetTemplate.Get(), &parentTransform);
    auto& widget = Made<DebugSettingsMenuValueWidget>(node, "value widget");
    node->SetActive(true);
    widget.Init(text, value, buttonIndex, std::move(onPress));
    return widget;
}

engine::Label& DebugSettingsMenu::AddText(const std::string& textString, Node& parentTransform) {
    Node* node = RenderUtil::InstantiateBlueprint(textTemplate.Get(), &parentTransform);
    auto& label = Made<engine::Label>(node, "text");
    node->SetActive(true);
    label.SetText(textString);
    return label;
}

// Adds a switch and records it for rereading at every opening. The getter is called straight away,
// so it must not be empty. The returned reference points into a vector and may dangle once another
// toggle is added; copy the container if it has to be kept.
DebugSettingsMenu::ToggleContainer& DebugSettingsMenu::AddDebugToggle(const std::string& name,
                                                                      std::optional<bool> defaultValue,
                                                                      ToggleContainer::BoolGetter getter,
                                                                      std::function<void(bool)> onToggle,
                                                                      Node& parent) {
    Node* node = RenderUtil::InstantiateBlueprint(featureToggleTemplate.Get(), &parent);
    auto& toggle = Made<ToggleButtonWithHighlight>(node, "feature toggle");
    node->SetActive(true);
    toggle.Init(name, getter(), std::move(onToggle));
    // The highlight marks a departure from the default: a default of true highlights false, a
    // default of false highlights true, and no default means no highlight.
    toggle.SetHighlightValue(defaultValue ? std::optional(!*defaultValue) : std::nullopt);
    // The getter is moved only now, after its first call above.
    settingToggles.push_back({.toggleButton = &toggle, .getter = std::move(getter)});
    return settingToggles.back();
}

// Shows one page and disables its button, so the open tab cannot be clicked again. With index 2,
// page 2 is active and button 2 is not interactable, while the others are the reverse. An index
// beyond the pages leaves them all hidden.
void DebugSettingsMenu::OnTabClicked(int tabIndex) {
    const std::vector<Node*> pages = tabPageContainer->Children();
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i]->SetActive(static_cast<int>(i) == tabIndex);
    }
    const std::vector<Node*> buttons = tabButtonContainer->Children();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (auto* button = buttons[i]->GetComponent<engine::Button>()) {
            button->SetInteractable(static_cast<int>(i) != tabIndex);
        }
    }
    RebuildLayout(tabIndex);
}

// The sibling index counts every child of the container, so anything that is not a tab button
// placed among them would shift the mapping to pages.
void DebugSettingsMenu::OnTabClickedButton(engine::Button& clickedButton) {
    OnTabClicked(clickedButton.GetNode().SiblingIndex());
}

// Lays out the same parts whichever tab is given. The info text is checked for null because it
// exists only once AddInfoTab has made it.
void DebugSettingsMenu::RebuildLayout(int /*tabIndex*/) {
    engine::Layout::RebuildNow(*generalContent);
    engine::Layout::RebuildNow(*debugContent);
    if (assetInfoDebugText != nullptr) {
        engine::Layout::RebuildNow(assetInfoDebugText->GetNode());
    }
}

// Returns null for an index out of range, and also for a page node that has no tab component.
DebugSettingsMenuTab* DebugSettingsMenu::Page(int index) const {
    const std::vector<Node*> pages = tabPageContainer->Children();
    if (index < 0 || index >= static_cast<int>(pages.size())) {
        return nullptr;
    }
    return pages[index]->GetComponent<DebugSettingsMenuTab>();
}

void DebugSettingsMenu::AddInfoTab() {
    DebugSettingsMenuTab& tab = AddTab("Info");
    DebugSettingsMenuSection& section =
        AddSection("Copy to Clipboard", tab.Content(), kCopySectionColumns, kCopyCellWidth, kCopyCellHeight);
    // Takes a function rather than a finished string, so each click copies the value of that
    // moment, such as the user id after a change of account. `section` is captured by reference
    // only for use within this method; the button's own callback holds just the menu and the text
    // function.
    const auto addCopy = [this, &section](int index, const std::string& label, std::function<std::string()> text) {
        Node* node = RenderUtil::InstantiateBlueprint(buttonTemplate.Get(), &section.Content());
        auto& button = Made<DebugSettingsMenuButton>(node, "button");
        node->SetActive(true);
        button.Init(label, index,
                    [this, text = std::move(text)](DebugSettingsMenuButton&) { CopyToClipboard(text()); });
        return &button;
    };
    copyUserIDButton = addCopy(0, "Copy UserID", [this] { return gameServices->GetLoginUser().userId; });
    copyDeviceIDButton = addCopy(1, "Copy DeviceID", [] { return DeviceData::GetDeviceId(); });
    // Without a client API the copied text is empty, but the copy still takes place and is
    // announced.
    copyGameConfigIDButton = addCopy(2, "Copy GameConfigID", [this] {
        return menuSystems->services.clientApi != nullptr ? menuSystems->services.clientApi->GetGameConfigHash()
                                                          : std::string();
    });
    copyDebugInfoButton = addCopy(3, "Copy All", [this] {
        return services->debugData != nullptr ? services->debugData->GetDebugString() : std::string();
    });
    // Starts out empty; RefreshInfoTab fills it once the page can be seen.
    assetInfoDebugText = &AddText({}, tab.Content());
    RefreshInfoTab();
}

// Called every frame, so it leaves early unless the label is enabled and visible; the debug string
// is then not assembled while another tab is open.
void DebugSettingsMenu::RefreshInfoTab() {
    if (assetInfoDebugText == nullptr || services->debugData == nullptr) {
        return;
    }
    if (!assetInfoDebugText->GetNode().IsActiveInHierarchy() || !assetInfoDebugText->IsEnabled()) {
        return;
    }
    assetInfoDebugText->SetText(services->debugData->GetDebugString());
}

// The text reaches the clipboard even when there is no notification view to confirm it.
void DebugSettingsMenu::CopyToClipboard(const std::string& text) {
    engine::Clipboard::SetText(text);
    if (NotificationView* notifications = menuSystems->NotificationView()) {
        notifications->ShowDevInfoNotification("Copied to clipboard", kInfoSeconds);
    }
}

void DebugSettingsMenu::DelayedInvokeCallback(VoidFunction callback) {
    Schedule(kDelaySeconds, std::move(callback), "DelayedInvokeCallback");
}

// A failure may arrive without an error object, in which case a general text stands in for its
// message.
void DebugSettingsMenu::OnLogUploadResult(bool success, const MaybeError& error) {
    NotificationView* notifications = menuSystems->NotificationView();
    if (notifications == nullptr) {
        return;
    }
    if (success) {
        notifications->ShowQaInfoNotification("Log successfully uploaded!", kInfoSeconds);
    } else {
        notifications->ShowQaErrorNotification(error ? error->Message() : std::string("Log upload failed"),
                                               kErrorSeconds);
    }
}

void DebugSettingsMenu::Notify(const std::string& text) {
    if (NotificationView* notifications = menuSystems->NotificationView()) {
        notifications->ShowDevInfoNotification(text, kInfoSeconds);
    }
}

// Stores the signed-in name before selecting it, so that the selection can find a name that is new
// to the list. The input is set outside the condition, so an empty name clears it.
void DebugSettingsMenu::OnStart() {
    const std::string name = gameServices != nullptr ? gameServices->GetLoginUser().pgUsername : std::string();
    if (!name.empty()) {
        TryToStoreRegisteredUser(name);
        SelectUserInStoredRegisteredUsersDropdown(name);
    }
    accountNameInput->SetTextSilently(name);
}

// Does nothing before Init, when the pointers used below are still null, or while `disableUpdate`
// is set.
void DebugSettingsMenu::OnFrame() {
    if (disableUpdate || menuSystems == nullptr) {
        return;
    }
    // Repeated every frame while the menu runs, not just once at opening.
    if (menuSystems->services.globalInput != nullptr) {
        menuSystems->services.globalInput->DisableKeyboardInput();
    }
    UpdateUserTab();

    // The first tab always keeps its button; the others show only while the build settings allow
    // debug settings. Hidden buttons remain children of the container, so the positions that link
    // them to pages do not move.
    const std::vector<Node*> tabButtons = tabButtonContainer->Children();
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        tabButtons[i]->SetActive(i == 0 || buildSettings->IsDebugSettingsEnabled());
    }
    RefreshEnvironmentAndConfigButtons();

    if (loadThreadsWidget != nullptr) {
        loadThreadsWidget->SetValue(AssetBundleAssetCache::asyncLoadThreads);
    }
    // Shows the number of blocks held, not their size. The pool is static, so the count carries
    // over to a newly made menu.
    if (allocateMemoryWidget != nullptr) {
        allocateMemoryWidget->SetValue(static_cast<int>(memoryPool.size()));
    }
    if (allocTestWidget != nullptr) {
        allocTestWidget->SetValue(settings->allocTester);
    }
    if (gameSpeedText) {
        gameSpeedText->SetText(fmt::format("{:.1f}", settings->GetCustomGameSpeedValue()));
    }
    RefreshInfoTab();
    RunMemoryTests();
}

}  // namespace grix
