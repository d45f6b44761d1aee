/*
 * Fills tabs of the debug menu with switches for feature flags, progression cheats, settings and
 * log output. Each section method asks AddSection for a titled block and adds its switches to that
 * block's content node. Feature switches are built here from a blueprint, while the rest go
 * through AddDebugToggle with a pair of callbacks, one to read the value and one to apply it.
 * Those callbacks reach the settings and progression objects directly, so both must be set before
 * the sections are built and must outlive the switches.
 */
#include <algorithm>

#include "base/Enum.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/LogTags.h"
#include "core/text/StringExtension.h"
#include "engine/scene/Node.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/debug/screens/DebugSettingsMenuBlocks.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "settings/SettingsData.h"
#include "ui/widgets/inputs/ToggleButton.h"

namespace grix {
namespace {

// One row of a switch table: a caption plus the pair of Settings members behind it. The pointer
// types are exact, so a setting fits only if its getter is a const member returning bool and its
// setter takes a single bool. Anything with a side effect, such as the FPS switch, has to be added
// by hand.
struct SettingsToggle {
    const char* label;
    bool (Settings::*get)() const;
    void (Settings::*set)(bool);
};

/// Whether a log switch starts off: only the names that the settings leave out by default.
bool LoggedByDefault(std::string_view name) {
    // A name found in this list gives false and a name absent from it gives true. With a list
    // holding only "A", "A" gives false and "B" gives true; an empty list gives true for every
    // name.
    const std::vector<std::string>& ignored = Settings::GetDefaultLoggingFlags();
    return std::ranges::find(ignored, name) == ignored.end();
}

}  // namespace

void DebugSettingsMenu::AddFeatureToggles(Node& tabContent) {
    Node& content = AddSection("Feature Toggles", tabContent, 2, 450, 70).Content();
    // Walks the enum itself, so a new FeatureToggle value that EnumValues reports gets its switch
    // without a change here.
    for (const FeatureToggle toggle : EnumValues<FeatureToggle>()) {
        Node* node = RenderUtil::InstantiateBlueprint(featureToggleTemplate.Get(), &content);
        auto* button = node != nullptr ? node->GetComponent<ToggleButtonWithHighlight>() : nullptr;
        // A missing blueprint instance or a missing button component costs only this one switch;
        // the loop goes on with the next value.
        if (button == nullptr) {
            continue;
        }
        node->SetActive(true);
        // The current state is read once, here, and passed as a plain bool, unlike the getter
        // callbacks used by the other sections. The loop variable is captured by value because the
        // callback runs long after the loop has ended.
        button->Init(StringExtension::CamelCaseToSpace(EnumName(toggle)), settings->GetFeatureToggle(toggle),
                     [this, toggle](bool on) { settings->SetFeatureToggle(toggle, on); });
        button->SetHighlightValue(true);
    }
}

void DebugSettingsMenu::AddServerToggles(Node& tabContent) {
    Node& content = AddSection("Server Toggles", tabContent, 2, 450, 70).Content();
    // Binds to the DebugProgression object itself, not to the pointer that leads to it. The
    // callbacks below therefore keep using this same object even if
    // userProgression->debugProgression is later pointed elsewhere.
    DebugProgression& debug = *userProgression->debugProgression;
    AddDebugToggle(
        "No scheduled events", false, [&debug] { return debug.GetNoLiveEventScheduling(); },
        [&debug](bool on) { debug.SetNoLiveEventsScheduling(on); }, content);
    AddDebugToggle(
        "No offers", false, [&debug] { return debug.GetNoOffers(); }, [&debug](bool on) { debug.SetNoOffers(on); },
        content);
}

void DebugSettingsMenu::AddDebugToggles(Node& tabContent) {
    Node& content = AddSection("Toggles", tabContent, 2, 450, 70).Content();
    Settings& local = *settings;
    // The switches are split into two tables so that the two hand-written ones, FPS and device
    // info, land between them. Table order is the order in which switches are added.
    const SettingsToggle before[] = {
        {"Player Immortal", &Settings::IsPlayerImmortal, &Settings::SetPlayerImmortal},
        {"Dev locations", &Settings::IsDevLocationsEnabled, &Settings::SetDevLocationsEnabled},
        {"Show location names", &Settings::GetShowWorldLocationNames, &Settings::SetShowWorldLocationNames},
        {"Show saves", &Settings::IsShowSaveNotifications, &Settings::SetShowSaveNotifications},
        {"Suppress tutorials", &Settings::IsSuppressingTutorials, &Settings::SetDisableTutorials},
        {"Show completed tutorials", &Settings::IsShowCompletedTutorials, &Settings::SetShowCompletedTutorials},
        {"Cheat tutorials", &Settings::IsCheatTutorials, &Settings::SetCheatTutorials},
        {"Show tracking", &Settings::IsShowTrackingNotifications, &Settings::SetShowTrackingNotifications},
        {"Notify on error", &Settings::IsNotifyOnError, &Settings::SetNotifyOnError},
        {"Force tracking when cheat", &Settings::IsForceTracking, &Settings::SetForceTracking},
        {"Enable effect pool logging", &Settings::IsEffectPoolLoggingEnabled, &Settings::SetEffectPoolLoggingEnabled},
        {"Force show cut scenes", &Settings::IsForceShowCutScenesVisible, &Settings::SetForceShowCutScenesVisible},
    };
    // The member pointers are copied into the callbacks because the tables are local arrays that
    // are gone once this method returns. Capturing the local reference is fine by contrast, since
    // it names the Settings object and not a stack variable.
    const auto add = [this, &local, &content](const SettingsToggle& toggle) {
        AddDebugToggle(
            toggle.label, false, [&local, get = toggle.get] { return (local.*get)(); },
            [&local, set = toggle.set](bool on) { (local.*set)(on); }, content);
    };
    for (const SettingsToggle& toggle : before) {
        add(toggle);
    }

    AddDebugToggle(
        "Show FPS", false, [&local] { return local.IsShowFps(); },
        [this, &local](bool on) {
            // Stores the choice and then applies it through ShowFps, as the setter alone is not
            // relied on to change the display.
            local.SetShowFps(on);
            ShowFps(on);
            // Turning FPS on sets the device info switch to false; turning FPS off leaves it
            // alone. The member is read when the callback runs, not when it is created, which is
            // why this code can refer to a switch that is added only afterwards. The check covers
            // a call made before that assignment.
            if (on && deviceInfoToggleContainer) {
                deviceInfoToggleContainer->SetValue(false);
            }
        },
        content);
    // The returned switch is kept so that the FPS callback can reset it. Its getter is a constant
    // false because this choice is not stored in Settings, so nothing here carries it over to a
    // newly built menu.
    deviceInfoToggleContainer =
        AddDebugToggle("Show Device info", false, [] { return false; }, [](bool on) { ShowDeviceInfo(on); }, content);

    const SettingsToggle after[] = {
        {"Disable translations", &Settings::IsTranslationsDisabled, &Settings::SetTranslationsDisabled},
        {"Region Korea", &Settings::IsRegionKorea, &Settings::SetRegionKorea},
        {"Show sound info", &Settings::IsSoundInfoEnabled, &Settings::SetSoundInfoEnabled},
        {"Don't report cheat in game", &Settings::IsSkipCheatWhenCheatWinningInGame,
         &Settings::SetSkipCheatWhenCheatWinningInGame},
        {"Always report online", &Settings::IsAlwaysReportOnline, &Settings::SetAlwaysReportOnline},
        {"Always report offline", &Settings::IsAlwaysReportOffline, &Settings::SetAlwaysReportOffline},
        {"What's blocking Taps", &Settings::IsShowTaps, &Settings::SetShowTaps},
        {"Show Effect menus", &Settings::IsShowEffectsMenu, &Settings::SetShowEffectMenus},
        {"Log mem usage", &Settings::IsLogMemoryUsage, &Settings::SetLogMemoryUsage},
        {"Disable pooling", &Settings::IsPoolingDisabled, &Settings::SetPoolingDisabled},
        {"Show Menu History Panel", &Settings::IsShowMenuHistory, &Settings::SetShowMenuHistory},
    };
    for (const SettingsToggle& toggle : after) {
        add(toggle);
    }
}

void DebugSettingsMenu::AddHideToggles(Node& tabContent) {
    Settings& local = *settings;
    // Takes a span so that tables of any length can share one builder. The span is read only
    // during the call, and each callback copies its member pointer, so the local tables need not
    // outlive this method.
    const auto addSection = [this, &local, &tabContent](const char* header, std::span<const SettingsToggle> toggles) {
        Node& content = AddSection(header, tabContent, 4, 220, 100).Content();
        for (const SettingsToggle& toggle : toggles) {
            AddDebugToggle(
                toggle.label, false, [&local, get = toggle.get] { return (local.*get)(); },
                [&local, set = toggle.set](bool on) { (local.*set)(on); }, content);
        }
    };
    const SettingsToggle posters[] = {
        {"Hide Offer Posters", &Settings::IsPosterSectionHideOffers, &Settings::SetPosterSectionHideOffers},
        {"Hide Event Posters", &Settings::IsPosterSectionHideEvents, &Settings::SetPosterSectionHideEvents},
        {"Hide Reminder Posters", &Settings::IsPosterSectionHideReminders, &Settings::SetPosterSectionHideReminders},
        {"Hide Ravez Poster", &Settings::IsPosterSectionHideRavez, &Settings::SetPosterSectionHideRavez},
    };
    const SettingsToggle popups[] = {
        {"Hide Offer Popups", &Settings::IsPopupsHideOffers, &Settings::SetPopupsHideOffers},
        {"Hide Event Popups", &Settings::IsPopupsHideEvents, &Settings::SetPopupsHideEvents},
        {"Hide Festival Popups", &Settings::IsPopupsHideFestival, &Settings::SetPopupsHideFestival},
        {"Hide Daily Reward", &Settings::IsPopupsHideDailyReward, &Settings::SetPopupsHideDailyReward},
    };
    addSection("Hide Posters", posters);
    addSection("Hide Popups", popups);
}

void DebugSettingsMenu::AddLogSections(Node& tabContent) {
    Node& categories = AddSection("Log categories", tabContent, 3, 300, 70).Content();
    // Common and game-specific enums share one section, with the common names added first.
    AddLogToggles<CommonLogCategory>(categories);
    AddLogToggles<LogCategory>(categories);
    AddDebugToggle(
        "Log to disk", true, [this] { return settings->ShouldLogToDisk(); },
        [this](bool on) { settings->SetShouldLogToDisk(on); }, categories);

    Node& topics = AddSection("Log topics", tabContent, 3, 300, 70).Content();
    // Topics use the same template as categories, and therefore the same per-name store in
    // Settings. A topic and a category with an identical enumerator name would read and write one
    // shared flag.
    AddLogToggles<CommonLogTopic>(topics);
    AddLogToggles<LogTopic>(topics);
}

// Defined in this source file, so it can be instantiated only from here; a call from another file
// would need the definition moved to a header.
template <class T>
void DebugSettingsMenu::AddLogToggles(Node& loggingContent) {
    for (const T category : EnumValues<T>()) {
        AddLogToggle(category, loggingContent);
    }
}

template <class T>
void DebugSettingsMenu::AddLogToggle(T category, Node& togglesContent) {
    // An owned string, copied into both callbacks, keeps the key valid after this call. The key is
    // the bare enumerator name: for a value named Foo the caption reads "LOG Foo", while Settings
    // is asked about "Foo". Renaming an enumerator thus changes the key its flag is looked up by.
    const std::string name(EnumName(category));
    AddDebugToggle(
        "LOG " + name, LoggedByDefault(name), [this, name] { return settings->ShouldLogForCategory(name); },
        [this, name](bool on) { settings->SetLogEnabledForCategory(name, on); }, togglesContent);
}

}  // namespace grix
