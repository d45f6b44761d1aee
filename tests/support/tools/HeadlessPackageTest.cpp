/*
 * Prepares the headless game for bot battles and runs batches of them from a configuration text.
 * Set-up moves the process into the test's temporary folder, where the configuration is then
 * written and read by its bare name, and tear-down moves it back.
 */
#include "support/tools/HeadlessPackageTest.h"

#include "content/LogicTypes.h"
#include "core/assets/GrixAssets.h"
#include "progression/HeadlessGlobals.h"
#include "support/TestLog.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterComponent.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {

void HeadlessPackageTest::SetUp() {
    RegisterLogicTypes();
    GrixAssets::InitHeadless();
    TestLog::AllowErrors("no possible moves");
    if (drops == RefusedDrops::Allowed) {
        // The search now and then proposes a drop on an occupied cell, which the battle refuses and the recording
        // keeps.
        TestLog::AllowErrors("Dropping a unit at (");
    }
    // Remembered before the switch, since tear-down has no other record of it.
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    root = &HeadlessGlobals::GetHeadless();
    ASSERT_NE(root->gameConfig, nullptr);
    ASSERT_NE(root->universe, nullptr);
}

void HeadlessPackageTest::TearDown() {
    // The temporary folder is a member and goes only after this, when it is no longer the working
    // folder.
    std::filesystem::current_path(previous);
}

std::vector<LevelTestResult> HeadlessPackageTest::PlayBotRuns(const std::string& botRunConfig) {
    constexpr const char* kConfigFile = "bot_run_config.json";
    folder.Write(kConfigFile, botRunConfig);
    GameTesterComponent component;
    component.Start2(kConfigFile);
    const GameTester* tester = component.GetGameTester();
    // No tester means that the configuration was not accepted; the component's text gives the
    // reason.
    if (tester == nullptr) {
        ADD_FAILURE() << component.Text();
        return {};
    }
    return tester->GetResults();
}

}  // namespace grix
