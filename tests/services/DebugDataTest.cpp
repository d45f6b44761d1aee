/*
 * Builds the debug text from a prepared player, device and build, and checks which labelled lines
 * it holds. The stage owns everything that DebugData reads and makes a new DebugData for each
 * text, so a test can change a setting between two calls and compare the results.
 */
#include <gtest/gtest.h>

#include "progress/hero/HeroProgressionData.h"
#include "sdk/ClientAPI.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/login/DeviceData.h"
#include "services/DebugData.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestPlayer.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

// A label counts only at the start of the text or right after a newline, so the same words in the
// middle of a line do not match. A label passed with its value and a closing newline pins the
// whole line; a bare label leaves the value open.
bool HasLine(const std::string& text, std::string_view label) {
    return text.starts_with(label) || text.find("\n" + std::string(label)) != std::string::npos;
}

struct DebugDataStage {
    TestPlayer test;
    TestSdkClient sdk{RefusingUrl()};
    DeviceData deviceData{"1.0.0.1", Store::Google, "Grix", "0.0.11", "", "", ""};
    MultiConfigDataDto multiConfig;
    ActiveBuildSettings build = ActiveBuildSettings::Load();
    BuildSettings buildSettings = *ActiveBuildSettings::Load().buildSettings;

    DebugDataStage() {
        // Build is pointed at the stage's own copy of the settings, so a test can change the build
        // type without touching the loaded ones. The stage must stay where it is: a copied build
        // would still point into the first stage.
        build.buildSettings = &buildSettings;
        multiConfig.multiConfigHash = "CAFE";
        test.player.hero.name = "Asta";
    }

    std::string Text() {
        DebugData data(deviceData, build, test.settings, sdk.Api(), test.player, test.content, multiConfig);
        // The value sits just under three seconds to show that the text cuts down to whole
        // seconds: 2999 ms gives 2s, where rounding would give 3s.
        data.appStartDurationMs = [] { return int64_t{2999}; };
        return data.GetDebugString();
    }
};

TEST(DebugData, NamesTheBuildThePlayerAndTheDeviceAndLeavesOutWhatIsNotThere) {
    DebugDataStage stage;
    stage.buildSettings.buildType = BuildType::Qa;
    const std::string text = stage.Text();

    EXPECT_TRUE(HasLine(text, "Player name: Asta\n"));
    EXPECT_TRUE(HasLine(text, "API version: 0.0.11\n"));
    EXPECT_TRUE(HasLine(text, "Built-in MultiConfig: CAFE\n"));
    EXPECT_TRUE(HasLine(text, "Startup Time: 2s\n"));
    EXPECT_TRUE(HasLine(text, "Connected: False\n"));
    EXPECT_TRUE(HasLine(text, "Login type: "));
    EXPECT_TRUE(HasLine(text, "Device name: "));
    EXPECT_TRUE(HasLine(text, "Device id: "));
    EXPECT_TRUE(HasLine(text, "Cache folder: "));
    EXPECT_TRUE(HasLine(text, "ThreadPool: Min "));
    EXPECT_TRUE(HasLine(text, "Engine version: 1 (SDL "));
    // No platform account, no login name, no translation downloads, not on Android.
    for (const char* absent :
         {"Login name: ", "Google user id: ", "Google user name: ", "GameCenter user id: ", "GameCenter user name: ",
          "Downloaded Translation: ", "Android cpu architecture: ", "MISSING UNIVERSE!"}) {
        EXPECT_FALSE(HasLine(text, absent)) << absent;
    }

    // Nothing but the build type has changed since the first text, so the missing device name is
    // due to that alone.
    stage.buildSettings.buildType = BuildType::Live;
    EXPECT_FALSE(HasLine(stage.Text(), "Device name: "));
}

TEST(DebugData, AnEmptyValueWritesNoLine) {
    std::string text;
    DebugData::AppendLine(text, "Commit: ", "");
    DebugData::AppendLine(text, "Branch: ", "main");
    // The text starts with the second label, so the first call added nothing, not even a newline.
    // The newline at the end comes from AppendLine, as neither argument holds one.
    EXPECT_EQ(text, "Branch: main\n");
}

}  // namespace
}  // namespace grix
