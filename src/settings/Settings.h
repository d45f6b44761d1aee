#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "settings/SettingsData.h"

namespace grix {

class BuildSettings;
class GameConfig;
struct MultiConfigDataDto;

/// The player's options on this device and the developers' switches, kept in "settings.json". There is one for the run,
/// made before the composition root. Unless it says otherwise, a setter writes the file at once. Main thread only.
class Settings {
public:
    using SettingsData = grix::SettingsData;
    using FeatureToggle = grix::FeatureToggle;
    using NotificationStatus = grix::NotificationStatus;

    static constexpr std::string_view kSettingsFilename = "settings.json";
    static constexpr float kMinCustomGameSpeed = 0.01f;

    /// The game speed setting that stands for the custom speed.
    static constexpr int kCustomGameSpeedSetting = -1;

    /// All defaults, without reading the file.
    Settings() = default;
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    /// Reads the file and puts it into effect, as at the start of a run.
    static std::unique_ptr<Settings> CreateAndLoad();
    void Load();

    /// A write that fails is not reported: the next save writes everything again.
    void Save();

    /// Sets a flag of `settingsData`, and saves if that changed it. Returns whether it did.
    bool Set(bool& flag, bool value);

    /// For DisableEffects, which is asked very often, the answer is that of the last UpdateCachedSettings.
    bool GetFeatureToggle(FeatureToggle toggle) const;
    void AddFeatureToggle(FeatureToggle toggle);
    void RemoveFeatureToggle(FeatureToggle toggle);
    void SetFeatureToggle(FeatureToggle toggle, bool enabled);

    /// Passes the toggles on to the lower layers, which cannot ask for them.
    void UpdateToggles() const;

    /// Called every frame.
    void UpdateCachedSettings();

    // A category is the name of any log category or topic.
    bool ShouldLogForCategory(std::string_view category) const;
    bool ShouldLogForCategory(NamedEnum auto category) const { return ShouldLogForCategory(EnumName(category)); }
    void SetLogEnabledForCategory(std::string_view category, bool enabled);

    void SetLogEnabledForCategory(NamedEnum auto category, bool enabled) {
        SetLogEnabledForCategory(EnumName(category), enabled);
    }

    /// The categories that are off until someone changes one.
    static const std::vector<std::string>& GetDefaultLoggingFlags();

    /// The chosen back end while the build still lists it, or else the build's default.
    std::string GetEnvironmentName(const BuildSettings* buildSettings) const;
    bool IsLiveEnvironment(const BuildSettings* buildSettings) const;
    void SetEnvironment(const BuildSettings* buildSettings, std::string_view name);

    int GetGameSpeed() const { return settingsData.gameSpeedSetting; }
    void SetGameSpeed(int gameSpeed);
    float GetCustomGameSpeedValue() const { return settingsData.customGameSpeed; }
    void SetCustomGameSpeed(float speed);

    /// The factor on battle time, for the stored setting or another.
    float GetGameSpeedValue(const GameConfig& gameConfig, std::optional<int> overrideSetting = {}) const;

    /// Null until the first override is made.
    ExperimentsOverrides* GetExperimentsOverrides();

    /// Forces a group, or lifts the experiment's override if it has one. Returns whether it has one afterwards.
    bool ToggleExperimentOverride(std::string_view experimentId, int groupIndex);

    bool ShouldOverrideGameConfig() const { return settingsData.gameConfigOverrideVariations.has_value(); }
    void SetShouldOverrideGameConfig(bool shouldOverride);
    const std::optional<std::vector<std::string>>& GetGameConfigOverride() const;
    void SetGameConfigOverride(std::optional<std::vector<std::string>> variations);

    /// Drops an override for which this build has no config.
    void RemoveInvalidGameConfigOverride(const MultiConfigDataDto& multiConfig);

    /// Whether the player has been asked, whatever the answer.
    bool IsRegisteredForNotifications() const;
    void SetRegisteredForNotifications(bool accepted);

    DateTime GetLastMemoryWarning() const { return settingsData.lastMemoryWarning; }
    void SetLastMemoryWarning(DateTime time);

    static void SetAllowSleep(bool allow);

    // The player's options.
    bool GetSoundEnabled() const { return settingsData.soundEnabled; }
    void SetSoundEnabled(bool value);
    bool GetMusicEnabled() const { return settingsData.musicEnabled; }
    void SetMusicEnabled(bool value) { Set(settingsData.musicEnabled, value); }
    bool GetBackgroundDlcEnabled() const { return settingsData.backgroundDlc; }
    void SetBackgroundDlcEnabled(bool value) { Set(settingsData.backgroundDlc, value); }
    bool GetBackgroundDlcWifiOnly() const { return settingsData.backgroundDlcWifiOnly; }
    void SetBackgroundDlcWifiOnly(bool value) { Set(settingsData.backgroundDlcWifiOnly, value); }
    bool IsExpandGuildActivity() const { return settingsData.expandGuildActivity; }
    void SetExpandGuildActivity(bool value) { SetAndSave(settingsData.expandGuildActivity, value); }
    bool IsExpandGuildChallengeActivity() const { return settingsData.expandGuildChallengeActivity; }
    void SetExpandGuildChallengeActivity(bool value) { SetAndSave(settingsData.expandGuildChallengeActivity, value); }

    // Cheats.
    bool IsCheatMode() const { return settingsData.cheats; }
    void SetCheatMode(bool value);
    bool IsPlayerImmortal() const { return settingsData.playerImmortal; }
    /// Works only in the editor.
    void SetPlayerImmortal(bool value);
    bool IsOpponentImmortal() const { return settingsData.opponentImmortal; }
    void SetBothImmortal(bool value);
    bool IsDevLocationsEnabled() const { return settingsData.devLocationsEnabled; }
    void SetDevLocationsEnabled(bool value) { Set(settingsData.devLocationsEnabled, value); }
    bool IsAutoUpgradeUnits() const { return settingsData.autoUpgradeUnits; }
    void SetAutoUpgradeUnits(bool value) { Set(settingsData.autoUpgradeUnits, value); }
    bool IsForceTracking() const { return settingsData.forceTracking; }
    void SetForceTracking(bool value) { Set(settingsData.forceTracking, value); }
    bool IsShowCompletedTutorials() const { return settingsData.showCompletedTutorials; }
    void SetShowCompletedTutorials(bool value) { Set(settingsData.showCompletedTutorials, value); }
    bool IsSkipCheatWhenCheatWinningInGame() const { return settingsData.skipCheatWhenCheatWinningInGame; }
    void SetSkipCheatWhenCheatWinningInGame(bool value) {
        SetAndSave(settingsData.skipCheatWhenCheatWinningInGame, value);
    }
    bool IsSuppressingTutorials() const { return settingsData.suppressTutorials; }
    void SetDisableTutorials(bool value) { Set(settingsData.suppressTutorials, value); }
    bool IsCheatTutorials() const { return settingsData.cheatTutorials; }
    void SetCheatTutorials(bool value) { Set(settingsData.cheatTutorials, value); }

    // Pretended conditions.
    bool IsForceLowMemoryDevice() const { return settingsData.forceLowMemoryDevice; }
    void SetForceLowMemoryDevice(bool value) { Set(settingsData.forceLowMemoryDevice, value); }
    bool IsForceHasReceivedLowMemoryWarning() const { return settingsData.forceHasReceivedLowMemoryWarning; }
    void SetForceHasReceivedLowMemoryWarning(bool value) { Set(settingsData.forceHasReceivedLowMemoryWarning, value); }
    bool IsRegionKorea() const { return settingsData.regionKorea; }
    void SetRegionKorea(bool value) { SetAndSave(settingsData.regionKorea, value); }
    bool IsAlwaysReportOnline() const { return settingsData.alwaysReportOnline; }
    void SetAlwaysReportOnline(bool value) { SetAndSave(settingsData.alwaysReportOnline, value); }
    bool IsAlwaysReportOffline() const { return settingsData.alwaysReportOffline; }
    void SetAlwaysReportOffline(bool value) { SetAndSave(settingsData.alwaysReportOffline, value); }
    SimulatedPlatformServices GetSimulatedPlatformServices() const { return settingsData.simulatedPlatformServices; }
    void SetSimulatedPlatformServices(SimulatedPlatformServices value);

    // Debug views.
    bool GetShowWorldLocationNames() const { return settingsData.showWorldLocationNames; }
    void SetShowWorldLocationNames(bool value) { Set(settingsData.showWorldLocationNames, value); }
    bool IsForceShowCutScenesVisible() const { return settingsData.forceShowCutScenes; }
    void SetForceShowCutScenesVisible(bool value) { SetAndSave(settingsData.forceShowCutScenes, value); }
    bool IsShowTimeTravelControls() const { return settingsData.showTimeTravelControls; }
    void SetShowTimeTravelControls(bool value) { Set(settingsData.showTimeTravelControls, value); }
    bool IsShowMemoryTestControls() const { return settingsData.showMemoryTestControls; }
    void SetShowMemoryTestControls(bool value) { Set(settingsData.showMemoryTestControls, value); }
    bool IsShowSaveNotifications() const { return settingsData.showSaveNotifications; }
    void SetShowSaveNotifications(bool value) { Set(settingsData.showSaveNotifications, value); }
    bool IsShowTrackingNotifications() const { return settingsData.showTrackingNotifications; }
    void SetShowTrackingNotifications(bool value) { Set(settingsData.showTrackingNotifications, value); }
    bool IsNotifyOnError() const { return settingsData.notifyOnError; }
    void SetNotifyOnError(bool value) { Set(settingsData.notifyOnError, value); }
    bool IsSoundInfoEnabled() const { return settingsData.soundInfoEnabled; }
    bool GetSoundInfoEnabled() const { return settingsData.soundInfoEnabled; }
    void SetSoundInfoEnabled(bool value) { Set(settingsData.soundInfoEnabled, value); }
    bool IsShowFps() const { return settingsData.showFps; }
    void SetShowFps(bool value) { SetAndSave(settingsData.showFps, value); }
    bool IsShowTaps() const { return settingsData.showWhatsBlockingTaps; }
    void SetShowTaps(bool value) { SetAndSave(settingsData.showWhatsBlockingTaps, value); }
    bool IsShowEffectsMenu() const { return settingsData.showEffectsMenues; }
    void SetShowEffectMenus(bool value) { SetAndSave(settingsData.showEffectsMenues, value); }
    bool IsTranslationsDisabled() const { return settingsData.disableTranslations; }
    void SetTranslationsDisabled(bool value);

    // Recording and logging.
    bool IsLootRecordingEnabled() const { return settingsData.recordLoot; }
    void SetLootRecordingEnabled(bool value) { Set(settingsData.recordLoot, value); }
    bool ShouldLogToDisk() const { return settingsData.logToDisk; }
    void SetShouldLogToDisk(bool value);
    bool IsLogMemoryUsage() const { return settingsData.logMemoryUsagePeriodically; }
    void SetLogMemoryUsage(bool value) { SetAndSave(settingsData.logMemoryUsagePeriodically, value); }
    bool IsEffectPoolLoggingEnabled() const { return settingsData.effectPoolLoggingEnabled; }
    /// Works only in the editor.
    void SetEffectPoolLoggingEnabled(bool value);

    // Switches that reach the file only with the next save of something else.
    bool IsPoolingDisabled() const { return settingsData.disablePooling; }
    void SetPoolingDisabled(bool value);
    bool IsSaveProfilerDataEnabled() const { return settingsData.saveProfilerData; }
    void SetLogProfilerDataEnabled(bool value);
    void ToggleLogProfilerDataEnabled() { SetLogProfilerDataEnabled(!IsSaveProfilerDataEnabled()); }
    bool IsShowReportBugButton() const { return settingsData.showReportBug; }
    void SetShowReportBugButton(bool value) { settingsData.showReportBug = value; }
    void ToggleShowReportBugButton() { SetShowReportBugButton(!IsShowReportBugButton()); }
    bool IsShowMenuHistory() const { return settingsData.showMenuHistory; }
    void SetShowMenuHistory(bool value) { settingsData.showMenuHistory = value; }
    bool IsPosterSectionHideOffers() const { return settingsData.posterSectionHideOffers; }
    void SetPosterSectionHideOffers(bool value) { settingsData.posterSectionHideOffers = value; }
    bool IsPosterSectionHideEvents() const { return settingsData.posterSectionHideEvents; }
    void SetPosterSectionHideEvents(bool value) { settingsData.posterSectionHideEvents = value; }
    bool IsPosterSectionHideReminders() const { return settingsData.posterSectionHideReminders; }
    void SetPosterSectionHideReminders(bool value) { settingsData.posterSectionHideReminders = value; }
    bool IsPosterSectionHideRavez() const { return settingsData.posterSectionHideRavez; }
    void SetPosterSectionHideRavez(bool value) { settingsData.posterSectionHideRavez = value; }
    bool IsPopupsHideOffers() const { return settingsData.popupsHideOffers; }
    void SetPopupsHideOffers(bool value) { settingsData.popupsHideOffers = value; }
    bool IsPopupsHideEvents() const { return settingsData.popupsHideEvents; }
    void SetPopupsHideEvents(bool value) { settingsData.popupsHideEvents = value; }
    bool IsPopupsHideFestival() const { return settingsData.popupsHideFestival; }
    void SetPopupsHideFestival(bool value) { settingsData.popupsHideFestival = value; }
    bool IsPopupsHideDailyReward() const { return settingsData.popupsHideDailyReward; }
    void SetPopupsHideDailyReward(bool value) { settingsData.popupsHideDailyReward = value; }
    std::string GetBugReporterAlias() const { return settingsData.bugReporterAlias.value_or("Enter name.."); }
    void SetBugReporterAlias(std::string_view alias) { settingsData.bugReporterAlias = alias; }

    SettingsData settingsData;

    /// There was no readable file, which is how a new install is recognised.
    bool wasCreated = false;

    /// Selects one of the menus' allocation tests, 0 to 12. Not saved.
    int allocTester = 0;

    Event<std::string_view, bool> onSetLogEnabledForCategory;
    Event<bool> onSetShouldLogToDisk;

    /// Carries the new value of `disablePooling`, so true means that pooling is off.
    static StaticEvent<bool> onPoolingEnabledChanged;
    static StaticEvent<bool> onSaveProfilerDataEnabledChanged;
    static StaticEvent<bool> onCheatModeEnabledChanged;

private:
    void SetAndSave(bool& flag, bool value);
    bool IsOn(FeatureToggle toggle) const { return settingsData.featureToggles.contains(toggle); }

    bool disableEffectsCached = false;
};

}  // namespace grix
