/*
 * Lists the settings record's fields for the archive and stamps the record with the current
 * version. Fields that begin as zero, false, empty or absent go through GRIX_FIELDS, while those
 * that begin otherwise go through FieldStartingAt with their starting value.
 */
#include "settings/SettingsData.h"

#include "base/Archive.h"

namespace grix {

void SettingsData::Describe(Archive& archive) {
    // The set `featureToggles` is not listed, only its serialized form, so a change to the set has
    // to be carried over to `featureTogglesSerialized` before it can reach the file.
    GRIX_FIELDS(archive, version, gameSpeedSetting, registeredForNotifications, lastMemoryWarning, environment,
                bugReporterAlias, ignoreLogCategories, experimentsOverrides, gameConfigOverrideVariations,
                featureTogglesSerialized);
    // The last argument repeats the member's initializer in the header, here 1.0f. The two have to
    // be changed together, since only what differs from a new record is written.
    archive.FieldStartingAt("customGameSpeed", customGameSpeed, 1.0f);

    GRIX_FIELDS(archive, expandGuildActivity);
    archive.FieldStartingAt("soundEnabled", soundEnabled, true);
    archive.FieldStartingAt("musicEnabled", musicEnabled, true);
    archive.FieldStartingAt("backgroundDlc", backgroundDlc, true);
    archive.FieldStartingAt("backgroundDlcWifiOnly", backgroundDlcWifiOnly, true);
    archive.FieldStartingAt("expandGuildChallengeActivity", expandGuildChallengeActivity, true);

    GRIX_FIELDS(archive, cheats, playerImmortal, opponentImmortal, devLocationsEnabled, autoUpgradeUnits, forceTracking,
                showCompletedTutorials, skipCheatWhenCheatWinningInGame, suppressTutorials);
    archive.FieldStartingAt("cheatTutorials", cheatTutorials, true);

    GRIX_FIELDS(archive, forceLowMemoryDevice, forceHasReceivedLowMemoryWarning, regionKorea, alwaysReportOnline,
                alwaysReportOffline, simulatedPlatformServices);

    GRIX_FIELDS(archive, showWorldLocationNames, forceShowCutScenes, showTimeTravelControls, showMemoryTestControls,
                showSaveNotifications, showTrackingNotifications, notifyOnError, soundInfoEnabled, showFps,
                showWhatsBlockingTaps, showEffectsMenues, disableTranslations);

    GRIX_FIELDS(archive, recordLoot, effectPoolLoggingEnabled);
    archive.FieldStartingAt("logToDisk", logToDisk, true);
    archive.FieldStartingAt("logMemoryUsagePeriodically", logMemoryUsagePeriodically, true);

    GRIX_FIELDS(archive, disablePooling, saveProfilerData, showReportBug, showMenuHistory, posterSectionHideOffers,
                posterSectionHideEvents, posterSectionHideReminders, posterSectionHideRavez, popupsHideOffers,
                popupsHideEvents, popupsHideFestival, popupsHideDailyReward);
}

void SettingsDataMigrator::Migrate(SettingsData& settingsData) {
    // A new record has version 0, so after this it holds 1. A step that depends on the old version
    // has to run before this line.
    settingsData.version = SettingsData::kCurrentVersion;
}

}  // namespace grix
