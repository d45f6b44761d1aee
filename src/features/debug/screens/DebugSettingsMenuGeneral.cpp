/*
 * Builds the general tab of the settings menu: language, environment and game config choices,
 * switches for local settings, and two grids of debug and test actions. InitGeneralTab must run
 * first, because the update and refresh methods work on the sections it stores. Those methods
 * match buttons to their data by position, so the order of children in a section matters. Most
 * actions take effect at the press or after a confirmation, but the continuing memory tests just
 * set flags, which RunMemoryTests acts on each time it is called. Message and Confirm are the
 * common ways to the popup.
 */
#include <csignal>
#include <cstdlib>
#include <exception>

#include <fmt/format.h>

#include "core/assets/AssetBundleManager.h"
#include "core/engine/Performance.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/debug/screens/DebugMenuServices.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/debug/screens/DebugSettingsMenuBlocks.h"
#include "features/debug/screens/PlayerTemplatesMenu.h"
#include "features/energy/logic/EnergyProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/qatools/screens/PublicReplaysMenu.h"
#include "features/rating/logic/AppStoreLinks.h"
#include "platform/ads/AdsManager.h"
#include "platform/consent/RightToBeForgottenProgression.h"
#include "platform/notifications/LocalNotificationManager.h"
#include "progress/UserProgressionData.h"
#include "progress/account/TermsOfServiceProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/services/UserServiceDtos.h"
#include "services/GameServices.h"
#include "services/developer/DebugTimeout.h"
#include "services/developer/StressTests.h"
#include "services/downloads/DownloadUtils.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/bundles/DownloadPopup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"

namespace grix {
namespace {

// Layout of one section. Columns times cell width stays at 900 or less in the grids below: 3 times
// 300 for languages, 5 times 160 for environments, 4 times 220 for the button grids.
struct SectionGrid {
    const char* header;
    int columns;
    float cellWidth;
    float cellHeight;
};

constexpr SectionGrid kLanguage{"Language", 3, 300, 100};
constexpr SectionGrid kEnvironment{"Environment", 5, 160, 100};
constexpr SectionGrid kGameConfigs{"GameConfigs", 4, 220, 100};
constexpr SectionGrid kToggles{"Toggles", 1, 900, 70};
constexpr SectionGrid kDebug{"Debug", 4, 220, 100};
constexpr SectionGrid kTest{"Test", 4, 220, 100};

// Managed sizes are given in megabytes and unmanaged ones in bytes. The big pair is the same
// amount, as 1200 times 1,048,576 is 1,258,291,200, and so is the continuous pair at 2 MB.
constexpr int kBigManagedMb = 1200;
constexpr int64_t kBigUnmanagedBytes = 1'258'291'200;
constexpr int kContinuousManagedMb = 2;
constexpr int64_t kContinuousUnmanagedBytes = 2'097'152;
constexpr int64_t kBytesPerMb = 1'048'576;
/// The memory-exhaustion test takes this much in one frame, and stops for good at its cap or at the first refusal.
constexpr int kInfiniteAllocBlocksPerFrame = 16;
// Counts blocks, not megabytes. Starting from an empty pool, 1 MB blocks at 16 per call reach this
// cap after 256 calls, with 4096 MB held.
constexpr int kInfiniteAllocMaxBlocks = 4096;
constexpr float kStressNoticeSeconds = 5;
// Handed to the config loader by both the override toggle and the config buttons, so both give the
// same origin for a reload.
constexpr const char* kDebugSettingsContext = "debug settings";

DebugSettingsMenuSection& MakeSection(DebugSettingsMenu& menu, Node& parent, const SectionGrid& grid) {
    return menu.AddSection(grid.header, parent, grid.columns, grid.cellWidth, grid.cellHeight);
}

/// Two lists of variations are the same when both are empty or missing, or equal name for name.
bool SameVariations(const std::optional<std::vector<std::string>>& overrides, const std::vector<std::string>& config) {
    // A missing override and an empty one are folded into one case before anything is compared.
    const bool noOverride = !overrides || overrides->empty();
    if (noOverride || config.empty()) {
        // At least one side is empty here, so they match just when both are: no override against
        // an empty config is true, no override against one variation is false.
        return noOverride && config.empty();
    }
    // Vector equality respects order, so the names a, b do not match b, a.
    return *overrides == config;
}

// A config without variations reads Default; one with a and b reads "a, b".
std::string VariationsLabel(const std::vector<std::string>& variations) {
    return variations.empty() ? std::string("Default") : fmt::format("{}", fmt::join(variations, ", "));
}

}  // namespace

// The language and environment sections are created empty and filled by UpdateLanguages and
// UpdateEnvironments, which need the pointers stored here. The other sections get their content
// right away.
void DebugSettingsMenu::InitGeneralTab(Node& tabContent) {
    languagesSection = &MakeSection(*this, tabContent, kLanguage);
    environmentsSection = &MakeSection(*this, tabContent, kEnvironment);
    AddGameConfigs(tabContent);
    AddGeneralToggles(tabContent);
    AddGeneralDebugButtons(tabContent);
    AddGeneralTestButtons(tabContent);
}

// Rebuilds the language buttons from scratch, one per language in list order. The code that
// enables and disables them depends on that order.
void DebugSettingsMenu::UpdateLanguages() {
    // Old buttons have to go first; otherwise the new ones would follow them and positions would
    // no longer match the languages.
    languagesSection->DestroyContent();
    const std::vector<Localization::Language>& languages = Localization::GetAllLanguages();
    for (size_t i = 0; i < languages.size(); ++i) {
        const Localization::Language& language = languages[i];
        // The first language in the list is taken as the default, giving a label such as "Default
        // English (en)"; the others have just name and code.
        const std::string label = i == 0 ? fmt::format("Default {} ({})", language.name, language.code)
                                         : fmt::format("{} ({})", language.name, language.code);
        AddButton(label, static_cast<int>(i), languagesSection->Content(),
                  [this, name = language.name](DebugSettingsMenuButton& pressed) {
                      // Has to come before the loop, which compares each language with the current
                      // one to decide which buttons can be pressed.
                      Localization::SetCurrentLanguage(name);
                      const std::vector<Node*> buttons = languagesSection->Content().Children();
                      const std::vector<Localization::Language>& all = Localization::GetAllLanguages();
                      // Button b belongs to language b. Stopping at the shorter of the two lists
                      // avoids reading past either if their lengths differ.
                      for (size_t b = 0; b < buttons.size() && b < all.size(); ++b) {
                          if (auto* button = buttons[b]->GetComponent<DebugSettingsMenuButton>()) {
                              // Two conditions disable a button: it was just pressed, or its
                              // language is the current one. The pressed button is thus disabled
                              // even if the current language does not read as changed yet.
                              button->button->SetInteractable(button != &pressed &&
                                                              all[b].name != Localization::CurrentLanguage());
                          }
                      }
                  });
    }
    // Sets the initial state after building. No button has been pressed here, so the current
    // language alone decides.
    const std::vector<Node*> buttons = languagesSection->Content().Children();
    for (size_t b = 0; b < buttons.size() && b < languages.size(); ++b) {
        if (auto* button = buttons[b]->GetComponent<DebugSettingsMenuButton>()) {
            button->button->SetInteractable(languages[b].name != Localization::CurrentLanguage());
        }
    }
}

// Rebuilds one button per configured environment, in the order of the build settings, which
// RefreshEnvironmentAndConfigButtons counts on.
void DebugSettingsMenu::UpdateEnvironments() {
    environmentsSection->DestroyContent();
    int index = 0;
    for (const EnvironmentConfiguration& environment : buildSettings->environments) {
        // Default marks the environment the build was set up with. That can differ from the one in
        // use, which the refresh method disables.
        const std::string label = environment.environmentName == buildSettings->environment
                                      ? "Default\n" + environment.environmentName
                                      : environment.environmentName;
        // The environment is captured by value, so the callback keeps its name and URL part
        // without depending on the loop variable.
        AddButton(label, index++, environmentsSection->Content(), [this, environment](DebugSettingsMenuButton&) {
            gameServices->Debug_ChangeEnvironment(environment.environmentName, environment.environmentUrlPart);
            // The account fields are refreshed in a delayed callback and not inside the press
            // handler, after the switch has been requested.
            DelayedInvokeCallback([this] { AfterEnvironmentSwitch(); });
        });
    }
}

// Brings the account name field and the dropdown in line with the login user of the environment
// just chosen.
void DebugSettingsMenu::AfterEnvironmentSwitch() {
    const std::string name = gameServices->GetLoginUser().pgUsername;
    accountNameInput->SetTextSilently(name);
    // The dropdown is filled before the name is selected, since the selection has to find the name
    // among the new entries.
    InitStoredRegisteredUsersDropdown();
    SelectUserInStoredRegisteredUsersDropdown(name);
}

void DebugSettingsMenu::AddGameConfigs(Node& tabContent) {
    gameConfigsSection = &MakeSection(*this, tabContent, kGameConfigs);
    // Added first and therefore child 0 of the section. RefreshEnvironmentAndConfigButtons relies
    // on this and looks for config i at child i + 1.
    AddDebugToggle(
        "Override GameConfig?", false, [this] { return settings->ShouldOverrideGameConfig(); },
        [this](bool on) {
            // Stored before the reload is asked for, so that the loader can already see the new
            // setting.
            settings->SetShouldOverrideGameConfig(on);
            if (services->loadGameConfigIfUpdated) {
                services->loadGameConfigIfUpdated(kDebugSettingsContext);
            }
        },
        gameConfigsSection->Content());
    // Without a config list the section holds the override toggle and nothing more.
    if (services->multiConfig == nullptr) {
        return;
    }
    int index = 0;
    for (const GameConfigMetadataDto& config : services->multiConfig->gameConfigs) {
        AddButton(VariationsLabel(config.variations), index++, gameConfigsSection->Content(),
                  [this, variations = config.variations](DebugSettingsMenuButton&) {
                      // Keeps its own copy of the variations and stores them before the reload, in
                      // the same order as the toggle above.
                      settings->SetGameConfigOverride(variations);
                      if (services->loadGameConfigIfUpdated) {
                          services->loadGameConfigIfUpdated(kDebugSettingsContext);
                      }
                  });
    }
}

// Updates which environment and config can be pressed, without rebuilding the buttons. It expects
// both sections to exist and their children to be in creation order.
void DebugSettingsMenu::RefreshEnvironmentAndConfigButtons() {
    const std::string current = settings->GetEnvironmentName(buildSettings);
    const std::vector<Node*> environmentButtons = environmentsSection->Content().Children();
    for (size_t i = 0; i < environmentButtons.size() && i < buildSettings->environments.size(); ++i) {
        if (auto* button = environmentButtons[i]->GetComponent<DebugSettingsMenuButton>()) {
            // The environment in use cannot be chosen again; the others stay available.
            button->button->SetInteractable(buildSettings->environments[i].environmentName != current);
        }
    }
    if (services->multiConfig == nullptr) {
        return;
    }
    const std::vector<Node*> configButtons = gameConfigsSection->Content().Children();
    const auto& configs = services->multiConfig->gameConfigs;
    const std::optional<std::vector<std::string>>& overrides = settings->GetGameConfigOverride();
    // The shift by one skips the override toggle. With three configs there are four children, and
    // i runs from 0 to 2 over children 1 to 3.
    for (size_t i = 0; i < configs.size() && i + 1 < configButtons.size(); ++i) {
        if (auto* button = configButtons[i + 1]->GetComponent<DebugSettingsMenuButton>()) {
            // With no override stored, all config buttons are disabled. With an override of a, the
            // config whose variations are just a is disabled and the others can be pressed; an
            // empty override disables the config without variations.
            button->button->SetInteractable(overrides.has_value() && !SameVariations(overrides, configs[i].variations));
        }
    }
}

void DebugSettingsMenu::AddGeneralToggles(Node& tabContent) {
    Node& content = MakeSection(*this, tabContent, kToggles).Content();
    Settings& local = *settings;
    // Each row pairs a getter with the setter of the same setting through member function
    // pointers, so a new switch needs a row and no further code.
    const struct {
        const char* label;
        bool (Settings::*get)() const;
        void (Settings::*set)(bool);
    } toggles[] = {
        {"Show cheats", &Settings::IsCheatMode, &Settings::SetCheatMode},
        {"Time travel controls", &Settings::IsShowTimeTravelControls, &Settings::SetShowTimeTravelControls},
        {"Memory test controls", &Settings::IsShowMemoryTestControls, &Settings::SetShowMemoryTestControls},
        {"Auto upgrade creatures", &Settings::IsAutoUpgradeUnits, &Settings::SetAutoUpgradeUnits},
        {"Low memory device", &Settings::IsForceLowMemoryDevice, &Settings::SetForceLowMemoryDevice},
        {"Has Received Low Mem Warn", &Settings::IsForceHasReceivedLowMemoryWarning,
         &Settings::SetForceHasReceivedLowMemoryWarning},
        {"Record loot events to disk", &Settings::IsLootRecordingEnabled, &Settings::SetLootRecordingEnabled},
    };
    for (const auto& toggle : toggles) {
        // The pointers are copied into the callbacks because the table is local. The settings
        // object is held by reference and must outlive the toggles.
        AddDebugToggle(
            toggle.label, false, [&local, get = toggle.get] { return (local.*get)(); },
            [&local, set = toggle.set](bool on) { (local.*set)(on); }, content);
    }
}

void DebugSettingsMenu::AddGeneralDebugButtons(Node& tabContent) {
    Node& content = MakeSection(*this, tabContent, kDebug).Content();
    UserProgression& progression = *userProgression;
    // Makes an action that shows a fixed text when run. It keeps the pointer and not a copy of the
    // characters, so the argument must outlive the button, as a string literal does.
    const auto notify = [this](const char* text) { return [this, text] { Notify(text); }; };
    const std::vector<std::pair<std::string, std::function<void()>>> buttons = {
        {"Mega cheat",
         [this, &progression] {
             // The same cheat as Cheat complete, followed by loading the world if that hook is
             // set.
             progression.debugProgression->CheatAll(5, 5, false);
             if (services->loadWorld) {
                 services->loadWorld();
             }
         }},
        {"Cheat equip!", [&progression] { progression.debugProgression->CheatGetAllEquipment(); }},
        {"Replays",
         [this] {
             // The replays menu receives a callback that brings this menu back, and this menu
             // closes once the other has been asked to show.
             OpenFromOtherMenu([this](VoidFunction back) {
                 if (PublicReplaysMenu* replays = menuSystems->GetPublicReplaysMenu()) {
                     replays->Show(std::move(back));
                 }
             });
         }},
        {"Player Templates",
         [this] {
             OpenFromOtherMenu([this](VoidFunction back) {
                 if (PlayerTemplatesMenu* templates = menuSystems->GetPlayerTemplatesMenu()) {
                     templates->Show(std::move(back));
                 }
             });
         }},
        {"Cheat add currencies",
         [&progression, done = notify("Added extra currencies")] {
             progression.itemProgression->Cheat_AddCurrencies();
             done();
         }},
        {"Cheat clear currencies",
         [&progression, done = notify("Cleared currencies")] {
             progression.itemProgression->Cheat_ClearCurrencies();
             done();
         }},
        {"Cheat add conversion currency",
         [&progression, done = notify("Added conversion currencies")] {
             progression.itemProgression->Cheat_AddConversionCurrency();
             done();
         }},
        {"Cheat clear energy", [&progression] { progression.energyProgression->Cheat_ClearAllEnergy(); }},
        {"Cheat FTUE", [&progression] { progression.Cheat_Ftue(); }},
        {"Cheat complete", [&progression] { progression.debugProgression->CheatAll(5, 5, false); }},
        {"Exception",
         [this] {
             // The throw sits in the confirmation's callback, so cancelling leaves the app
             // running.
             Confirm("This will trigger an exception which should close the app and send a crash report.",
                     [] { throw ManuallyTriggeredDebugException(); });
         }},
        {"Track Error",
         [this] {
             Confirm(
                 "This will trigger a TrackedError report. The app should continue (editor should error-pause) "
                 "but a new event should be visible on Crashlytics.",
                 [this] { TrackError(); });
         }},
        {"crash: AccessViolation", [this] { CrashTest("AccessViolation"); }},
        {"crash: FatalError", [this] { CrashTest("FatalError"); }},
        {"crash: Abort", [this] { CrashTest("Abort"); }},
        {"Big managed alloc", [this] { AddManagedBlock(kBigManagedMb); }},
        {"Big unmanaged alloc", [this] { RequestUnmanagedBlock(kBigUnmanagedBytes); }},
        {"Infinite loop managed alloc", [this] { infiniteAlloc = true; }},
        {"Continuous managed alloc", [this] { doManagedAlloc = true; }},
        {"Continuous unmanaged alloc", [this] { doUnmanagedAlloc = true; }},
        {"Log total memory",
         [] { GrixLogger::LogDebug(fmt::format("Process Used: {}", Performance::GetTotalAllocatedMb())); }},
        {"Download Music", [this] { DownloadMusic(); }},
        {"Timeout loop",
         [this] {
             if (gameServices->debugTimeout) {
                 gameServices->debugTimeout->Debug_TestTimeoutLoop();
             }
         }},
        {"500 loop",
         [this] {
             if (services->longPollerStressTest != nullptr) {
                 // Toggle returns a bool, which goes into the notice as True or False; the other
                 // stress tests below do the same.
                 const bool on = services->longPollerStressTest->Toggle();
                 SwitchStressNotice("500 loop: ", on);
             }
         }},
        {"Sync error loop",
         [this] {
             if (services->syncErrorStressTest != nullptr) {
                 SwitchStressNotice("Sync error stress test: ", services->syncErrorStressTest->Toggle());
             }
         }},
        {"Server exception loop",
         [this] {
             if (services->serverExceptionStressTest != nullptr) {
                 SwitchStressNotice("Server exception stress test: ", services->serverExceptionStressTest->Toggle());
             }
         }},
        {"Full sync stress test",
         [this] {
             if (services->fullSyncStressTest != nullptr) {
                 SwitchStressNotice("Full sync stress test: ", services->fullSyncStressTest->Toggle());
             }
         }},
    };
    // Numbering starts at 0 again for this section, unlike the debug tab, where one index runs
    // through several grids.
    int index = 0;
    for (const auto& [label, action] : buttons) {
        AddButton(label, index++, content, [action](DebugSettingsMenuButton&) { action(); });
    }
}

void DebugSettingsMenu::AddGeneralTestButtons(Node& tabContent) {
    Node& content = MakeSection(*this, tabContent, kTest).Content();
    UserProgression& progression = *userProgression;
    const std::vector<std::pair<std::string, std::function<void()>>> buttons = {
        {"Gift",
         [this, &progression] {
             progression.inboxProgression->Cheat_AddGift();
             Notify("Added a gift");
         }},
        {"AppStart: Recommend Update", [this] { TestAppStart("recommend_client_update", {}); }},
        {"AppStart: Force Update", [this] { TestAppStart("force_client_update", {}); }},
        {"AppStart: Banned", [this] { TestAppStart("user_banned", {}); }},
        {"AppStart: Message", [this] { TestAppStart({}, "Just a custom message"); }},
        {"Rate app", [this] { AppStoreLinks::OpenStoreRateApp(activeBuildSettings->store, *gameConfig); }},
        {"Rate app old iOS", [] { AppStoreLinks::OpenStoreRateAppOldIos(); }},
        {"Notifications",
         [this] {
             if (services->localNotificationManager != nullptr) {
                 services->localNotificationManager->TestLocalNotifications();
             }
         }},
        {"RightToBeForgotten", [&progression] { progression.rtbf->Cheat_RequestRightToBeForgotten(); }},
        {"Reset ToS/PP",
         [this] {
             // A reference, so the changes land in the progression data itself and are covered by
             // the save at the end.
             TermsOfServiceProgressionData& terms = userProgressionData->tos;
             terms.acceptedTermsVersion = 0;
             terms.acceptedKoreanTermsVersion = 0;
             terms.acceptedKoreanPrivacyVersion = 0;
             terms.showTransferMessage = false;
             userProgressionData->SaveNow();
         }},
        {"Reset Transfer Msg",
         [this] {
             // Counterpart of the previous button, which sets this flag to false; here the
             // accepted versions are left alone.
             userProgressionData->tos.showTransferMessage = true;
             userProgressionData->SaveNow();
         }},
        {"Ad: Validate",
         [this] {
             if (menuSystems->services.adsManager != nullptr) {
                 menuSystems->services.adsManager->Validate();
             }
         }},
        {"Ad: Show Video",
         [this] {
             AdsManager* ads = menuSystems->services.adsManager;
             // The null test comes first and guards the call. A missing ads manager and a missing
             // video lead to the same message.
             if (ads != nullptr && ads->IsVideoAvailable(true)) {
                 ads->ShowVideo({}, {}, {}, "debug_triggered");
             } else {
                 Message("No Video Ad available");
             }
         }},
        {"Toggle Bug Report", [this] { settings->ToggleShowReportBugButton(); }},
        {"Tracking Consent",
         [this] {
             if (services->testAppTrackingConsent) {
                 services->testAppTrackingConsent();
             }
         }},
        {"Go to app settings (iOS)", [] {}},
        {"Clear DLC Bundles",
         [this] {
             AssetBundleManager::DeleteAllDownloadedBundles();
             Notify("Cleared Downloaded content");
         }},
    };
    int index = 0;
    for (const auto& [label, action] : buttons) {
        AddButton(label, index++, content, [action](DebugSettingsMenuButton&) { action(); });
    }
}

// Writes the state as a word after the given text, for example "500 loop: True", and shows it for
// 5 seconds if there is a notification view.
void DebugSettingsMenu::SwitchStressNotice(const std::string& text, bool on) {
    if (NotificationView* notifications = menuSystems->NotificationView()) {
        notifications->ShowNotification(text + (on ? "True" : "False"), kStressNoticeSeconds, true, true);
    }
}

// Hands the other menu a callback that shows this one again, then closes this one. The callback
// captures this menu, so the menu object must still exist when the other menu calls it.
void DebugSettingsMenu::OpenFromOtherMenu(const std::function<void(VoidFunction)>& show) {
    show([this] { Show({}); });
    Close();
}

// The action is passed to the popup and not run here. If there is no popup it is dropped, so
// nothing that asks for confirmation happens without one.
void DebugSettingsMenu::Confirm(const std::string& text, VoidFunction onOk) {
    if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
        popup->Show(text, true, std::move(onOk), {}, true, "term:buttons/ok", "term:buttons/cancel");
    }
}

// Shows a text with nothing to decide; without a popup the text is lost silently. The debug tab
// reports its results through this too.
void DebugSettingsMenu::Message(const std::string& text) {
    if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
        popup->Show(text);
    }
}

// The category serves as the wording of the question and as the choice of how the process ends.
void DebugSettingsMenu::CrashTest(const std::string& category) {
    Confirm(fmt::format("This will trigger a {} which should close the app and send a crash report.", category),
            [category] {
                // Logged before the crash, as the code after it is not expected to run.
                GrixLogger::LogError(fmt::format("Crash test: {}", category));
                if (category == "AccessViolation") {
                    // Raises the signal itself without touching bad memory. Should a handler
                    // return from it, control goes on to the abort below.
                    std::raise(SIGSEGV);
                } else if (category == "FatalError") {
                    // Ends the process through the terminate handler and does not return.
                    std::terminate();
                }
                // Reached by Abort and by any category not named above, so a confirmed test does
                // not simply carry on.
                std::abort();
            });
}

void DebugSettingsMenu::TrackError() {
    // The counter makes successive reports distinguishable: at 3 the text is "Manually
    // Triggered3", and the next press sends 4.
    GrixCrashlytics::TrackError("Test Event", fmt::format("Manually Triggered{}", exceptionCount));
    ++exceptionCount;
}

// Adds one filled block to memoryPool, where it stays until removed. If the memory is refused,
// std::bad_alloc leaves this method before the pool changes.
void DebugSettingsMenu::AddManagedBlock(int megabytes) {
    // Widened before multiplying, because from 2048 MB on the byte count no longer fits a 32-bit
    // int.
    std::vector<uint8_t> block(static_cast<size_t>(megabytes) * kBytesPerMb);
    for (size_t i = 0; i < block.size(); ++i) {
        // Writes to the whole block, with the values 0 to 255 repeating, so the memory is really
        // used and not just reserved.
        block[i] = static_cast<uint8_t>(i % 256);
    }
    // Moved and not copied; a copy would briefly need the block's size a second time.
    memoryPool.push_back(std::move(block));
}

// Takes memory outside the C++ containers and, unlike AddManagedBlock, does not write to it. The
// blocks are listed in memoryPool2, so the Memory widget neither counts nor frees them.
void DebugSettingsMenu::RequestUnmanagedBlock(int64_t bytes) {
    void* block = IosMemory::AllocateUnManaged(static_cast<size_t>(bytes));
    // Refusal shows as null and not as an exception; the list stays as it was and nothing is
    // logged.
    if (block == nullptr) {
        return;
    }
    memoryPool2.emplace_back(static_cast<uint8_t*>(block));
    GrixLogger::LogDebug(fmt::format("I now have {} arrays in total", memoryPool2.size()));
}

// Does one step of each memory test whose flag is set. The flags are independent, so with both
// continuous tests on, a call adds 2 MB of each kind.
void DebugSettingsMenu::RunMemoryTests() {
    if (infiniteAlloc) {
        for (int i = 0; i < kInfiniteAllocBlocksPerFrame; ++i) {
            // Blocks from other buttons and from the Memory widget count towards the cap as well.
            // Starting at 4090 blocks, six more are added and the seventh pass clears the flag.
            if (static_cast<int>(memoryPool.size()) >= kInfiniteAllocMaxBlocks) {
                infiniteAlloc = false;
                break;
            }
            try {
                AddManagedBlock(1);
            } catch (const std::bad_alloc&) {
                // A refusal ends the test but keeps the blocks taken so far, so the app goes on
                // under memory pressure.
                infiniteAlloc = false;
                break;
            }
        }
    }
    // This flag and the next are not cleared here, so the amount grows with further calls: 60 of
    // them add 120 MB.
    if (doManagedAlloc) {
        AddManagedBlock(kContinuousManagedMb);
    }
    if (doUnmanagedAlloc) {
        RequestUnmanagedBlock(kContinuousUnmanagedBytes);
    }
}

void DebugSettingsMenu::DownloadMusic() {
    std::vector<const ZTAssetBundleInfo*> bundles;
    std::vector<const DownloadGroupConfig*> groups;
    // The call fills both lists and reports whether there is anything to fetch; the popup gets
    // these same lists.
    if (DownloadUtils::HasThingsToDownload({DownloadGroupId::Music}, bundles, groups)) {
        if (DownloadPopup* popup = menuSystems->GetDownloadPopup()) {
            popup->Show(bundles, {}, groups, "Music yo :)", false, nullptr, false, {});
            // The menu closes once the popup has been shown; without a popup it stays open.
            Close();
        }
        return;
    }
    Message("No music left to download");
}

// Feeds a made-up start response to the hook for completed app starts, so its reactions can be
// tried without the server sending such an answer.
void DebugSettingsMenu::TestAppStart(const std::string& status, const std::string& message) {
    if (!services->onAppStartCompleted) {
        return;
    }
    AppStartResponseDto response;
    // Status and message are the two fields set; the rest of the response keeps its defaults.
    response.status = status;
    response.customMessage = message;
    services->onAppStartCompleted(response);
}

}  // namespace grix
