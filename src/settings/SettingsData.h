#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "settings/ExperimentsOverrides.h"

namespace grix {

class Archive;

/// The player's answer to the request for notifications; None until asked.
GRIX_ENUM(NotificationStatus, None, Yes, No);

/// What the stand-ins for a phone's outside services (ads, platform sign-in) answer on a desktop, for developers.
GRIX_ENUM(SimulatedPlatformServices, Unavailable, Succeed, Fail);

/// Developer switches that the debug settings list by name, and that are saved by name.
GRIX_ENUM(FeatureToggle, MapDummyPlayers, TcBonusLevels, FakeOldSeasons, ConstantDlc, FakePvpLeaderboards,
          ClearDlcOnAppStart, AutoPlay, OfferTester, NotifyFilteredLog, LogAssetBundleLoading, DisableLowMemMenuCleanup,
          DontLoadAllAssets, ShowAllOffersInDebugTab, DownloadTranslations, UseExistingPaymentsEvent = 15,
          AlwaysGC = 17, DisableAllLogging, DisableEffects, DisableLocalization, FadeLocalizedText, DisableWorldMap,
          GCBeforePerformanceTracking, Use3DAvatars, TurboSpeed, HeroGearV2, Inventory, SaveEveryFrame,
          DebugLingerInEmptyDuringLoading, DisableGuildChallengeLevel);

/// The record in "settings.json", owned by Settings. Only what differs from a new record is written.
struct SettingsData {
    static constexpr int kCurrentVersion = 1;

    int version = 0;

    /// An index into the content's game speeds, or -1 for `customGameSpeed`.
    int gameSpeedSetting = 0;
    float customGameSpeed = 1.0f;
    NotificationStatus registeredForNotifications = NotificationStatus::None;
    DateTime lastMemoryWarning;

    /// The back end chosen in a developer build; empty for the build's default.
    std::string environment;
    std::optional<std::string> bugReporterAlias;

    /// Absent while the default categories are the ones that are off.
    std::optional<std::vector<std::string>> ignoreLogCategories;
    std::optional<ExperimentsOverrides> experimentsOverrides;

    /// Absent leaves the choice to the server; an empty list forces the config without variations.
    std::optional<std::vector<std::string>> gameConfigOverrideVariations;

    /// The toggles that are on. They are saved as `featureTogglesSerialized`.
    std::set<FeatureToggle> featureToggles;
    std::optional<OrderedMap<std::string, bool>> featureTogglesSerialized;

    // The player's options.
    bool soundEnabled = true;
    bool musicEnabled = true;
    bool backgroundDlc = true;
    bool backgroundDlcWifiOnly = true;
    bool expandGuildActivity = false;
    bool expandGuildChallengeActivity = true;

    // Cheats.
    bool cheats = false;
    bool playerImmortal = false;
    bool opponentImmortal = false;
    bool devLocationsEnabled = false;
    bool autoUpgradeUnits = false;
    bool forceTracking = false;
    bool showCompletedTutorials = false;
    bool skipCheatWhenCheatWinningInGame = false;
    bool suppressTutorials = false;
    bool cheatTutorials = true;

    // Pretended conditions.
    bool forceLowMemoryDevice = false;
    bool forceHasReceivedLowMemoryWarning = false;
    bool regionKorea = false;
    bool alwaysReportOnline = false;
    bool alwaysReportOffline = false;
    SimulatedPlatformServices simulatedPlatformServices = SimulatedPlatformServices::Unavailable;

    // Debug views.
    bool showWorldLocationNames = false;
    bool forceShowCutScenes = false;
    bool showTimeTravelControls = false;
    bool showMemoryTestControls = false;
    bool showSaveNotifications = false;
    bool showTrackingNotifications = false;
    bool notifyOnError = false;
    bool soundInfoEnabled = false;
    bool showFps = false;
    bool showWhatsBlockingTaps = false;
    bool showEffectsMenues = false;
    bool disableTranslations = false;

    // Recording and logging.
    bool recordLoot = false;
    bool logToDisk = true;
    bool logMemoryUsagePeriodically = true;
    bool effectPoolLoggingEnabled = false;

    // Switches that reach the file only with the next save of something else.
    bool disablePooling = false;
    bool saveProfilerData = false;
    bool showReportBug = false;
    bool showMenuHistory = false;
    bool posterSectionHideOffers = false;
    bool posterSectionHideEvents = false;
    bool posterSectionHideReminders = false;
    bool posterSectionHideRavez = false;
    bool popupsHideOffers = false;
    bool popupsHideEvents = false;
    bool popupsHideFestival = false;
    bool popupsHideDailyReward = false;

    void Describe(Archive& archive);
};

namespace SettingsDataMigrator {

/// Brings a record of any version to the current one. No version so far has needed a step of its own.
void Migrate(SettingsData& settingsData);

}  // namespace SettingsDataMigrator
}  // namespace grix
