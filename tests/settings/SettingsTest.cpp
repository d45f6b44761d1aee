/*
 * Checks that player and platform settings keep their values across saves and loads of
 * settings.json and platform.json. Most tests change an object through its setters, then read the
 * stored text or call CreateAndLoad for a second object, which shows whether the change reached
 * the file or only memory. The environment and game speed tests instead resolve a value from the
 * settings and a configuration that the test fills in.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "content/GameConfig.h"
#include "core/files/SaveLoad.h"
#include "core/logging/LogTags.h"
#include "core/text/Localization.h"
#include "engine/device/EditorMode.h"
#include "sdk/MultiConfigDataDto.h"
#include "settings/BuildSettings.h"
#include "settings/PlatformSettings.h"
#include "settings/Settings.h"
#include "settings/SplashScreenSettings.h"
#include "support/TestLog.h"

namespace grix {
namespace {

using testing::ElementsAre;
using testing::Optional;

std::string SettingsText() {
    return SaveLoad::LoadOrGetDefaultString("settings.json", "no file");
}

TEST(Settings, WriteOnlyWhatDiffersFromTheDefaults) {
    SplashScreenSettings::Load();
    const auto settings = Settings::CreateAndLoad();
    EXPECT_TRUE(settings->wasCreated);
    EXPECT_EQ(SettingsText(), "no file");

    settings->SetSoundEnabled(false);
    EXPECT_EQ(SettingsText(), R"({"version":1,"featureTogglesSerialized":{},"soundEnabled":false})");
    EXPECT_FALSE(Settings::CreateAndLoad()->GetSoundEnabled());
    EXPECT_FALSE(SplashScreenSettings::Load().soundEnabled);

    // Back at its default, soundEnabled leaves the file, though the version and the empty toggles
    // stay.
    settings->SetSoundEnabled(true);
    EXPECT_EQ(SettingsText(), R"({"version":1,"featureTogglesSerialized":{}})");
}

TEST(Settings, SomeSwitchesWaitForTheNextSave) {
    Settings settings;
    settings.SetPopupsHideOffers(true);
    EXPECT_FALSE(Settings::CreateAndLoad()->IsPopupsHideOffers());

    // This call brings the earlier popup change into the file, yet a fresh load still reports the
    // player as registered.
    settings.SetRegisteredForNotifications(false);
    EXPECT_TRUE(Settings::CreateAndLoad()->IsPopupsHideOffers());
    EXPECT_TRUE(Settings::CreateAndLoad()->IsRegisteredForNotifications());
}

TEST(Settings, StartUpCleansTheTogglesAndEndsCheatModeOutsideTheEditor) {
    // Loading drops the toggle Gone, turns DisableLocalization from false to true, and writes the
    // result back without the cheats.
    const char* stored = R"({"cheats":true,"featureTogglesSerialized":{"DisableLocalization":false,"Gone":true}})";
    SaveLoad::SaveString("settings.json", stored);

    EXPECT_FALSE(Settings::CreateAndLoad()->IsCheatMode());
    EXPECT_TRUE(Localization::switches.disableLocalization);
    EXPECT_EQ(SettingsText(), R"({"version":1,"featureTogglesSerialized":{"DisableLocalization":true}})");

    engine::EditorMode::SetEnabled(true);
    // The first load rewrote the file, so the cheats must be stored again for the editor's case.
    SaveLoad::SaveString("settings.json", stored);
    EXPECT_TRUE(Settings::CreateAndLoad()->IsCheatMode());
}

TEST(Settings, EffectsComeBackWhenTheLastToggleGoes) {
    Settings settings;
    // The second pass clears the only toggle that was set, so the refresh must also cope with none
    // being left.
    for (const bool disabled : {true, false}) {
        settings.SetFeatureToggle(FeatureToggle::DisableEffects, disabled);
        settings.UpdateCachedSettings();
        EXPECT_EQ(settings.GetFeatureToggle(FeatureToggle::DisableEffects), disabled);
    }
}

TEST(Settings, SurviveACorruptFileAndAFailedWrite) {
    // This requires one error that names the file and allows more, so the failed write below may
    // log one too.
    TestLog::ExpectError("settings.json");
    SaveLoad::SaveString("settings.json", R"({"musicEnabled":)");
    const auto settings = Settings::CreateAndLoad();
    EXPECT_TRUE(settings->wasCreated);

    // A folder at the file's path makes the write fail, and the setter must still change the value
    // in memory.
    std::filesystem::create_directory(PathHelper::GetPersistentDataPath() / "settings.json");
    settings->SetMusicEnabled(false);
    EXPECT_FALSE(settings->GetMusicEnabled());
}

TEST(Settings, TheFirstLogSwitchStartsFromTheDefaults) {
    Settings().SetLogEnabledForCategory(LogTopic::Ads, false);

    // Switching off one category stores the whole list: the four defaults first, then Ads at the
    // end.
    EXPECT_THAT(Settings::CreateAndLoad()->settingsData.ignoreLogCategories,
                Optional(ElementsAre("Tracking", "TrackingEvent", "Saving", "Notifications", "Ads")));
}

TEST(Settings, TheEnvironmentFollowsTheBuildUnlessAListedOneIsChosen) {
    BuildSettings build;
    build.environment = "dev";
    build.environments = {{"dev", "d"}, {"EU-Live", "eu"}};
    Settings settings;

    settings.SetEnvironment(&build, "EU-Live");
    EXPECT_TRUE(settings.IsLiveEnvironment(&build));
    EXPECT_TRUE(TestLog::Contains("Switched environment from: dev to EU-Live"));

    // Names are compared with their case, so eu-live matches no entry and the build's dev applies
    // again.
    settings.SetEnvironment(&build, "eu-live");
    EXPECT_EQ(settings.GetEnvironmentName(&build), "dev");

    // Choosing the build's own environment must not pin it: once the build says next, so do the
    // settings.
    settings.SetEnvironment(&build, "dev");
    build.environment = "next";
    EXPECT_EQ(settings.GetEnvironmentName(&build), "next");
}

TEST(Settings, TheGameSpeedComesFromTheContentOrTheCustomValue) {
    TestLog::ExpectError("Tried to set custom game speed to: 0.01");
    GameConfig config;
    config.gameSpeeds = {1.0f, 1.5f};
    Settings settings;

    // The content has only two speeds, so index 7 yields the last one, 1.5.
    settings.SetGameSpeed(7);
    settings.SetCustomGameSpeed(0.011f);
    // 0.01 is refused with an error, which leaves 0.011 in place; index -1 below asks for that
    // custom value.
    settings.SetCustomGameSpeed(0.01f);

    EXPECT_EQ(settings.GetGameSpeedValue(config), 1.5f);
    EXPECT_EQ(settings.GetGameSpeedValue(config, -1), 0.011f);
}

TEST(Settings, OverridesSurviveARestartUntilTheyAreInvalid) {
    Settings before;
    EXPECT_TRUE(before.ToggleExperimentOverride("a", 2));
    EXPECT_TRUE(before.ToggleExperimentOverride("b", 0));
    // A second toggle removes the override even with another number: a held 2, and passing 1
    // clears it.
    EXPECT_FALSE(before.ToggleExperimentOverride("a", 1));
    before.SetShouldOverrideGameConfig(true);
    EXPECT_EQ(ToJson(JsonValue::Parse(SettingsText())["experimentsOverrides"]),
              R"({"experimentOverrides":[{"experimentId":"b"}]})");

    const auto settings = Settings::CreateAndLoad();
    const MultiConfigDataDto onlyDefault{.gameConfigs = {{}}};
    settings->RemoveInvalidGameConfigOverride(onlyDefault);
    EXPECT_TRUE(settings->ShouldOverrideGameConfig());

    // The list has no config named gone, so the override is dropped, and the fresh load shows that
    // this was saved.
    settings->SetGameConfigOverride(std::vector<std::string>{"gone"});
    settings->RemoveInvalidGameConfigOverride(onlyDefault);
    EXPECT_FALSE(Settings::CreateAndLoad()->ShouldOverrideGameConfig());
}

TEST(PlatformSettings, ReportAnInstallOnce) {
    PlatformSettings settings = PlatformSettings::CreateAndLoad(true);
    EXPECT_EQ(SaveLoad::Load("platform.json"), R"({"install":true})");

    EXPECT_TRUE(settings.ShouldTrackAppInstall());
    EXPECT_FALSE(PlatformSettings::CreateAndLoad(true).ShouldTrackAppInstall());

    SaveLoad::Delete("platform.json");
    EXPECT_FALSE(PlatformSettings::CreateAndLoad(false).ShouldTrackAppInstall());
}

TEST(PlatformSettings, RememberAnswersThatAreAllZero) {
    PlatformSettings first;
    // On fresh settings -1 is no change but 0 is one, so a stored 0 must stay distinct from no
    // answer.
    EXPECT_FALSE(first.ShouldTrackAttStatusChange(-1));
    EXPECT_TRUE(first.ShouldTrackAttStatusChange(0));
    EXPECT_TRUE(first.UpdateUserCentricsConsentSettings(false, false, false, false));

    PlatformSettings second = PlatformSettings::CreateAndLoad(false);
    EXPECT_FALSE(second.ShouldTrackAttStatusChange(0));
    EXPECT_FALSE(second.UpdateUserCentricsConsentSettings(false, false, false, false));
    EXPECT_TRUE(second.UpdateUserCentricsConsentSettings(false, false, false, true));
}

}  // namespace
}  // namespace grix
