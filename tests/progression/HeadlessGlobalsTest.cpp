/*
 * Builds the game's shared root of content, settings and player record with no window, and checks
 * what it holds. The fixture registers the logic types and initialises the assets headless first,
 * because the root is built from both on the first request. Later requests hand back the same
 * object, so a test that needs a fresh one has to reset it. The cases cover the plain sample
 * content, a downloaded config that is cut short, a forced variation and the state before any
 * set-up.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Universe.h"
#include "content/loading/MultiConfigLoader.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "progress/UserProgressionData.h"
#include "progression/GlobalData.h"
#include "progression/HeadlessGlobals.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/config/GameConfigDownloadStorage.h"
#include "sdk/config/GameConfigUpgrade.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/Settings.h"
#include "support/TestHook.h"
#include "support/TestLog.h"

namespace grix {
namespace {

// The root outlives the test that asked for it. Without this reset a later test would get a root
// built from the files and variation of an earlier one.
const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

class Headless : public testing::Test {
protected:
    void SetUp() override {
        RegisterLogicTypes();
        GrixAssets::InitHeadless();
        // The sample's catalogue holds no battles, so the content's units and levels stay unbound.
        for (const char* battleSlot : {"Failed to find level: ", "Can't find unit type with id: ",
                                       "Unit exists in gameconfig but not as a unittype: "}) {
            TestLog::AllowErrors(battleSlot);
        }
    }
};

TEST_F(Headless, LoadsTheSampleContentWithoutAWindow) {
    HeadlessGlobals& root = HeadlessGlobals::GetHeadless();
    ASSERT_NE(root.globalData, nullptr);
    ASSERT_NE(root.universe, nullptr);
    EXPECT_EQ(root.universe->universeId, "grix");
    EXPECT_NE(root.tweakValues, nullptr);
    EXPECT_NE(root.gameLogicConfig(), nullptr);
    ASSERT_NE(root.activeBuildSettings, nullptr);
    ASSERT_NE(root.settings, nullptr);
    EXPECT_FALSE(root.settings->ShouldOverrideGameConfig());

    ASSERT_NE(root.gameConfig, nullptr);
    const LocationConfig* location = root.gameConfig->GetLocation("world1_ms_0010");
    ASSERT_NE(location, nullptr);
    EXPECT_NE(location->visuals, nullptr) << "bound to the catalogue";
    ASSERT_NE(root.userProgressionData, nullptr);
    EXPECT_EQ(root.userProgressionData->GetGameConfig(), root.gameConfig);

    EXPECT_EQ(&HeadlessGlobals::GetHeadless(), &root) << "built once";
    EXPECT_EQ(HeadlessGlobals::GetHeadlessDontCreate(), &root);
}

TEST_F(Headless, ADamagedDownloadedUpgradeGivesWayToTheBuiltInConfig) {
    const std::optional<MultiConfigDataDto> manifest = MultiConfigLoader::LoadMultiConfig();
    ASSERT_TRUE(manifest);
    // The upgrade starts from the hash of the manifest just loaded, so it is recorded against the
    // content that is really present.
    StaticGameConfigUpgradeStorage::Save(
        {.fromMultiConfig = manifest->multiConfigHash, .toMultiConfig = "next", .toClientGameConfigVersion = "v2"});
    StaticGameConfigDownloadStorage::Init();
    // The stream is a temporary, closed at the end of the statement, so the cut-off JSON is on
    // disk before the root is built below.
    std::ofstream(StaticGameConfigDownloadStorage::GetFilenameForDownloadedGameConfig("v2")) << "{\"broken";
    for (const char* loadError : {"Failed to deserialize object GameConfigData", "Failed to validate game config",
                                  "Failed to load game config"}) {
        TestLog::ExpectError(loadError);
    }

    const HeadlessGlobals& root = HeadlessGlobals::GetHeadless();
    ASSERT_NE(root.gameConfig, nullptr);
    EXPECT_NE(root.gameConfig->GetLocation("world1_ms_0010"), nullptr);
    // Falling back is not enough: the file and the upgrade record both have to be gone, or the
    // next start would meet the same damaged config again.
    EXPECT_FALSE(StaticGameConfigDownloadStorage::IsGameConfigDownloaded("v2"));
    EXPECT_FALSE(StaticGameConfigUpgradeStorage::LoadOrCreate().HasUpgrade());
}

TEST_F(Headless, AForcedDefaultVariationOverridesNothing) {
    for (const std::string variation : {"", "default"}) {
        SCOPED_TRACE(variation);
        // GetHeadless builds only when there is no root yet, so without the reset the second pass
        // would test the root of the first variation.
        HeadlessGlobals::Reset();
        const HeadlessGlobals& root = HeadlessGlobals::GetHeadless(variation);
        EXPECT_FALSE(root.settings->ShouldOverrideGameConfig());
        EXPECT_TRUE(TestLog::Contains("Creating HeadlessGlobals without game config override"));
    }
}

// A plain TEST, not the fixture, so neither RegisterLogicTypes nor InitHeadless has run for it.
// The provider has to answer null in that state.
TEST(HeadlessGlobalData, IsNullBeforeTheAssetFrontIsInitialised) {
    EXPECT_EQ(GlobalDataProvider::GetGlobalData(), nullptr);
}

}  // namespace
}  // namespace grix
