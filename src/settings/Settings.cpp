/*
 * Holds the persistent settings in `settingsData` and saves them as a whole to one file.
 * CreateAndLoad reads and migrates the file, then pushes the values into the static switches of
 * other systems, which do not read the settings themselves. Feature toggles live in memory as a
 * set; Save turns it into a map of names and Load turns that back. Many setters compare before
 * they save, and some raise an event so that listeners such as the logging follow.
 */
#include "settings/Settings.h"

#include <cmath>
#include <utility>

#include "base/Numbers.h"
#include "base/Strings.h"
#include "content/GameConfig.h"
#include "core/assets/AssetBundleManager.h"
#include "core/collections/ListExtensions.h"
#include "core/engine/RenderUtil.h"
#include "core/events/GlobalEvents.h"
#include "core/files/SaveLoad.h"
#include "core/logging/GrixLogger.h"
#include "core/text/Localization.h"
#include "engine/device/EditorMode.h"
#include "engine/device/ScreenSaver.h"
#include "engine/scene/EngineLog.h"
#include "sdk/MultiConfigDataDto.h"
#include "settings/BuildSettings.h"
#include "settings/SettingsFile.h"
#include "settings/SplashScreenSettings.h"

namespace grix {

// Static, so listeners can subscribe without having a Settings object, and they hear of changes
// made through any instance.
StaticEvent<bool> Settings::onPoolingEnabledChanged;
StaticEvent<bool> Settings::onSaveProfilerDataEnabledChanged;
StaticEvent<bool> Settings::onCheatModeEnabledChanged;

std::unique_ptr<Settings> Settings::CreateAndLoad() {
    auto settings = std::make_unique<Settings>();
    settings->Load();

    // Rewriting the file clears out the names of toggles that no longer exist.
    if (!settings->settingsData.featureToggles.empty()) {
        settings->Save();
    }
    // Outside the editor, cheats do not survive a restart. The file is written and the event
    // raised only if the stored flag was on.
    if (!engine::EditorMode::IsEnabled()) {
        settings->SetCheatMode(false);
    }

    // Set directly, since SetTranslationsDisabled would also write the file.
    Localization::switches.disableTranslations = settings->IsTranslationsDisabled();
    // The client's start-up shows the frame-rate overlay by IsShowFps(), once it has a screen.
    settings->UpdateToggles();
    return settings;
}

void Settings::Load() {
    settingsData = SaveLoad::LoadOrCreateJson<SettingsData>(kSettingsFilename, wasCreated);
    // Must come before the toggles are read below, so that they are taken from migrated data.
    SettingsDataMigrator::Migrate(settingsData);

    // Being named is what turns a toggle on; the stored flag is not looked at.
    const auto& stored = settingsData.featureTogglesSerialized;
    // Walks the enum and not the stored names, so a name without a matching toggle is passed over.
    for (const FeatureToggle toggle : EnumValues<FeatureToggle>()) {
        if (stored && stored->contains(EnumName(toggle))) {
            settingsData.featureToggles.insert(toggle);
        }
    }
}

void Settings::Save() {
    GlobalEvents::ShowSaveNotification("Save settings");

    // `emplace` replaces the old map with an empty one, so toggles that were switched off, and
    // unknown names, vanish from the file.
    OrderedMap<std::string, bool>& toggles = settingsData.featureTogglesSerialized.emplace();
    for (const FeatureToggle toggle : settingsData.featureToggles) {
        toggles[EnumName(toggle)] = true;
    }
    // The data can be stamped as current because Load has already migrated it.
    settingsData.version = SettingsData::kCurrentVersion;
    SettingsFile::Save(kSettingsFilename, settingsData);
}

// Returns whether the flag changed, so that a caller can raise its event only for a real change.
bool Settings::Set(bool& flag, bool value) {
    if (flag == value) {
        return false;
    }
    SetAndSave(flag, value);
    return true;
}

// Saves even if the value is the same; Set is the variant that checks first.
void Settings::SetAndSave(bool& flag, bool value) {
    flag = value;
    Save();
}

// DisableEffects is answered from a copy that only UpdateCachedSettings refreshes, so a change to
// it shows here after that call. The other toggles are read live from the set.
bool Settings::GetFeatureToggle(FeatureToggle toggle) const {
    return toggle == FeatureToggle::DisableEffects ? disableEffectsCached : IsOn(toggle);
}

void Settings::AddFeatureToggle(FeatureToggle toggle) {
    // `second` is true only if the toggle was not in the set yet, so adding it again does not
    // write the file.
    if (settingsData.featureToggles.insert(toggle).second) {
        Save();
    }
}

void Settings::RemoveFeatureToggle(FeatureToggle toggle) {
    if (settingsData.featureToggles.erase(toggle) > 0) {
        Save();
    }
}

void Settings::SetFeatureToggle(FeatureToggle toggle, bool enabled) {
    if (enabled) {
        AddFeatureToggle(toggle);
    } else {
        RemoveFeatureToggle(toggle);
    }
    // AddFeatureToggle and RemoveFeatureToggle change just the stored set. This call carries the
    // change into the systems that keep their own switch.
    UpdateToggles();
}

void Settings::UpdateToggles() const {
    AssetBundleManager::debugLog = IsOn(FeatureToggle::LogAssetBundleLoading);
    RenderUtil::disableEffects = IsOn(FeatureToggle::DisableEffects);
    // Inverted: the toggle names what is disabled, the call takes what is enabled.
    engine::EngineLog::SetConsoleEnabled(!IsOn(FeatureToggle::DisableAllLogging));
    Localization::switches.disableLocalization = IsOn(FeatureToggle::DisableLocalization);
    Localization::switches.fadeLocalizedText = IsOn(FeatureToggle::FadeLocalizedText);
}

void Settings::UpdateCachedSettings() {
    disableEffectsCached = IsOn(FeatureToggle::DisableEffects);
}

bool Settings::ShouldLogForCategory(std::string_view category) const {
    const auto& ignored = settingsData.ignoreLogCategories;
    // An unset list means the defaults, while an empty list means that nothing is ignored and
    // every category logs.
    return !Contains(ignored ? *ignored : GetDefaultLoggingFlags(), category);
}

void Settings::SetLogEnabledForCategory(std::string_view category, bool enabled) {
    // Besides saving a write, this keeps a name from being added to the list twice.
    if (ShouldLogForCategory(category) == enabled) {
        return;
    }

    auto& ignored = settingsData.ignoreLogCategories;
    if (!ignored) {
        // The first change starts from a copy of the defaults. Switching Saving on with no list
        // stored copies the four default names and erases one, so the other three stay ignored;
        // without the copy they would all start to log.
        ignored = GetDefaultLoggingFlags();
    }
    if (enabled) {
        std::erase(*ignored, category);
    } else {
        ignored->emplace_back(category);
    }

    onSetLogEnabledForCategory(category, enabled);
    Save();
}

const std::vector<std::string>& Settings::GetDefaultLoggingFlags() {
    static const std::vector<std::string> defaultIgnoredLogCategories = {
        EnumName(CommonLogCategory::Tracking), EnumName(CommonLogCategory::TrackingEvent),
        EnumName(LogCategory::Saving), EnumName(LogTopic::Notifications)};
    return defaultIgnoredLogCategories;
}

void Settings::SetShouldLogToDisk(bool value) {
    if (settingsData.logToDisk == value) {
        return;
    }
    settingsData.logToDisk = value;
    onSetShouldLogToDisk(value);
    Save();
}

std::string Settings::GetEnvironmentName(const BuildSettings* buildSettings) const {
    // Without build settings the name is empty, which makes IsLiveEnvironment false.
    if (buildSettings == nullptr) {
        return {};
    }
    return buildSettings->GetEnvironmentConfiguration(settingsData.environment).environmentName;
}

bool Settings::IsLiveEnvironment(const BuildSettings* buildSettings) const {
    // Matches a part of the name in any case, so "Live2" counts as live as well.
    return ContainsIgnoreCase(GetEnvironmentName(buildSettings), "live");
}

void Settings::SetSimulatedPlatformServices(SimulatedPlatformServices value) {
    if (settingsData.simulatedPlatformServices != value) {
        settingsData.simulatedPlatformServices = value;
        Save();
    }
}

void Settings::SetEnvironment(const BuildSettings* buildSettings, std::string_view name) {
    if (buildSettings == nullptr) {
        return;
    }

    // The default is stored as no choice, so that a later build can change it.
    const std::string oldName = GetEnvironmentName(buildSettings);
    settingsData.environment = name == buildSettings->environment ? std::string_view() : name;
    // `oldName` had to be read before the assignment, because GetEnvironmentName now resolves the
    // new choice.
    GrixLogger::LogDebug("Switched environment from: {} to {}", oldName, GetEnvironmentName(buildSettings));
    Save();
}

void Settings::SetGameSpeed(int gameSpeed) {
    // `std::exchange` stores the new speed and returns the old one, so the comparison is with the
    // previous value: going from 1 to 2 saves, from 2 to 2 does not.
    if (std::exchange(settingsData.gameSpeedSetting, gameSpeed) != gameSpeed) {
        Save();
    }
}

void Settings::SetCustomGameSpeed(float speed) {
    // The check for finite values is needed because NaN compares false with everything and
    // infinity is above the minimum, so both would pass the second test. The minimum itself is
    // refused too.
    if (!std::isfinite(speed) || speed <= kMinCustomGameSpeed) {
        GrixLogger::LogError("Tried to set custom game speed to: {}", NumberToString(speed));
        return;
    }
    if (std::exchange(settingsData.customGameSpeed, speed) != speed) {
        Save();
    }
}

// `overrideSetting` replaces the stored setting for this call only. kCustomGameSpeedSetting is a
// marker that selects the stored custom speed; other values are looked up in the game config.
float Settings::GetGameSpeedValue(const GameConfig& gameConfig, std::optional<int> overrideSetting) const {
    const int setting = overrideSetting.value_or(settingsData.gameSpeedSetting);
    return setting == kCustomGameSpeedSetting ? settingsData.customGameSpeed : gameConfig.GetGameSpeed(setting);
}

ExperimentsOverrides* Settings::GetExperimentsOverrides() {
    // Null while no overrides are held; ToggleExperimentOverride creates them. Changes made
    // through the pointer reach the file only if the caller passes a save action.
    return settingsData.experimentsOverrides ? &*settingsData.experimentsOverrides : nullptr;
}

bool Settings::ToggleExperimentOverride(std::string_view experimentId, int groupIndex) {
    auto& overrides = settingsData.experimentsOverrides;
    if (!overrides) {
        overrides.emplace();
    }

    const auto save = [this] { Save(); };
    // Any override of this experiment is removed, whatever its group: with group 1 forced, a call
    // with group 2 removes it and returns false, and a second call forces group 2. Either way the
    // file is saved once.
    if (overrides->RemoveExperimentOverride(experimentId, save)) {
        return false;
    }
    overrides->SetExperimentOverride(experimentId, groupIndex, save);
    return true;
}

void Settings::SetShouldOverrideGameConfig(bool shouldOverride) {
    if (shouldOverride) {
        // Variations that are already set are kept. Otherwise an empty list is stored, which
        // differs from `nullopt`, the state of no override.
        SetGameConfigOverride(GetGameConfigOverride().value_or(std::vector<std::string>()));
    } else {
        SetGameConfigOverride(std::nullopt);
    }
}

const std::optional<std::vector<std::string>>& Settings::GetGameConfigOverride() const {
    return settingsData.gameConfigOverrideVariations;
}

void Settings::SetGameConfigOverride(std::optional<std::vector<std::string>> variations) {
    settingsData.gameConfigOverrideVariations = std::move(variations);
    Save();
}

void Settings::RemoveInvalidGameConfigOverride(const MultiConfigDataDto& multiConfig) {
    // The test on the left must stay first, since the override may be dereferenced only when it
    // holds a value. An override that matches no config is dropped and the change saved.
    if (ShouldOverrideGameConfig() && multiConfig.GetGameConfig(*GetGameConfigOverride()) == nullptr) {
        SetGameConfigOverride(std::nullopt);
    }
}

bool Settings::IsRegisteredForNotifications() const {
    // True once either answer is recorded: No differs from None, so a refusal counts as well.
    return settingsData.registeredForNotifications != NotificationStatus::None;
}

void Settings::SetRegisteredForNotifications(bool accepted) {
    settingsData.registeredForNotifications = accepted ? NotificationStatus::Yes : NotificationStatus::No;
    Save();
}

void Settings::SetLastMemoryWarning(DateTime time) {
    settingsData.lastMemoryWarning = time;
    Save();
}

void Settings::SetAllowSleep(bool allow) {
    // Inverted, and not stored in the settings, so it has to be called again in each run.
    engine::ScreenSaver::SetKeepAwake(!allow);
}

void Settings::SetSoundEnabled(bool value) {
    Set(settingsData.soundEnabled, value);
    // Passed on even if the stored flag did not change, so the splash screen's setting is brought
    // into line by each call.
    SplashScreenSettings::SetSoundEnabled(value);
}

void Settings::SetCheatMode(bool value) {
    // Listeners are told only of a real change, and after it has been saved.
    if (Set(settingsData.cheats, value)) {
        onCheatModeEnabledChanged(value);
    }
}

void Settings::SetPlayerImmortal(bool value) {
    // Outside the editor the call is ignored and the stored flag stays as it is.
    if (engine::EditorMode::IsEnabled()) {
        Set(settingsData.playerImmortal, value);
    }
}

void Settings::SetBothImmortal(bool value) {
    // Each flag is compared and saved on its own, so changing both writes the file twice.
    Set(settingsData.playerImmortal, value);
    Set(settingsData.opponentImmortal, value);
}

void Settings::SetTranslationsDisabled(bool value) {
    // The live switch is set along with the stored flag, because the localisation reads its own
    // copy.
    Localization::switches.disableTranslations = value;
    SetAndSave(settingsData.disableTranslations, value);
}

void Settings::SetEffectPoolLoggingEnabled(bool value) {
    if (engine::EditorMode::IsEnabled()) {
        Set(settingsData.effectPoolLoggingEnabled, value);
    }
}

void Settings::SetPoolingDisabled(bool value) {
    settingsData.disablePooling = value;
    onPoolingEnabledChanged(value);
}

void Settings::SetLogProfilerDataEnabled(bool value) {
    // Does not save, and tells listeners on each call, changed or not.
    settingsData.saveProfilerData = value;
    onSaveProfilerDataEnabledChanged(value);
}

}  // namespace grix
