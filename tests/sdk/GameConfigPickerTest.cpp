/*
 * Tests how the game config to play with is chosen from three sources: a debug override, an
 * upgrade that may need a download, and the built-in config closest to the player's variations.
 * SetUpgradePath stores a target, and GetState and PickGameConfig then act on whether its file is
 * there; a load marked as failed or RemoveOldUpgrade takes target and file away again. The
 * built-in texts sit in memory, while upgrades and downloads use real files. One test runs the
 * download manager against a server on this machine to fill that same storage.
 */
#include <fstream>
#include <future>
#include <map>
#include <string>

#include <gmock/gmock.h>

#include "core/engine/IRoutineStarter.h"
#include "core/files/ZipUtil.h"
#include "engine/device/DeviceClock.h"
#include "progress/small/GameConfigProgressionData.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/config/BundledGameConfigLoader.h"
#include "sdk/config/GameConfigDownloadManager.h"
#include "sdk/config/GameConfigDownloadStorage.h"
#include "sdk/config/GameConfigPicker.h"
#include "sdk/config/GameConfigUpgradeManager.h"
#include "sdk/config/GameConfigVariationUtil.h"
#include "sdk/download/FileDownloader.h"
#include "support/TestLog.h"
#include "support/engine/LoopbackServer.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

using State = IGameConfigPicker::State;

/// The built-in configs of a test, by resource name.
class MemoryBundledLoader : public IBundledGameConfigLoader {
public:
    std::string GetFilename(const std::vector<std::string>& variations) const override {
        return BundledGameConfigFileLocator::GetGameConfigFilename(variations, "");
    }
    std::optional<std::string> Load(const std::string& filename) const override {
        const auto text = texts.find(filename);
        return text == texts.end() ? std::nullopt : std::optional(text->second);
    }

    std::map<std::string, std::string> texts;
};

// The first argument becomes the client hash, which is what the tests later compare with the
// picked version. The server hash is the same in each entry, so it tells none apart.
GameConfigMetadataDto Entry(std::string version, std::vector<std::string> variations) {
    return {
        .clientGameConfigHash = std::move(version), .serverGameConfigHash = "s", .variations = std::move(variations)};
}

class GameConfigPickerTest : public testing::Test {
protected:
    // The members are built before this body runs, so the picker sees these entries because it
    // refers to the members and holds no copies. The entry "a" is in the manifest but has no
    // built-in text.
    GameConfigPickerTest() {
        manifest.multiConfigHash = "multi1";
        manifest.gameConfigs = {Entry("default", {}), Entry("a", {"a"}), Entry("ba", {"b", "a"})};
        bundled.texts[bundled.GetFilename({})] = R"({"default":1})";
        bundled.texts[bundled.GetFilename({"b", "a"})] = R"({"ba":1})";
    }

    PickedGameConfig Pick() const { return picker.PickGameConfig(std::nullopt, false); }
    State StateOn(const std::string& version) const { return picker.GetState("multi1", version, std::nullopt, false); }

    MultiConfigDataDto manifest;
    MemoryBundledLoader bundled;
    GameConfigProgressionData progression;
    GameConfigDownloadStorage downloads;
    GameConfigUpgradeStorage upgradeStorage;
    // Members are built in the order they are declared, so the storages must stay above upgrades,
    // and the picker last, since they are handed the ones above.
    GameConfigUpgradeManager upgrades{upgradeStorage, &downloads};
    GameConfigPicker picker{upgrades, progression, manifest, bundled, downloads};
};

TEST_F(GameConfigPickerTest, TheClosestBuiltInConfigSharesTheMostAndLacksNothingOfThePlayers) {
    progression.variations = {"a", "b"};
    // No entry has a then b in that order, so the scores decide: 0, 1 and 2.
    EXPECT_EQ(manifest.GetGameConfig(progression.variations), nullptr);
    const GameConfigMetadataDto* closest =
        GameConfigVariationMatcher::GetMostCloselyMatchedGameConfig(progression.variations, manifest.gameConfigs);
    ASSERT_NE(closest, nullptr);
    EXPECT_EQ(closest->clientGameConfigHash, "ba");

    // An entry with a variation that the player lacks is never chosen, even over nothing.
    const std::vector<GameConfigMetadataDto> foreign = {Entry("c", {"c"})};
    EXPECT_EQ(GameConfigVariationMatcher::GetMostCloselyMatchedGameConfig({"a"}, foreign), nullptr);
    MultiConfigDataDto onlyForeign{.multiConfigHash = "m", .gameConfigs = foreign};
    // The best match does not end in null here: with no entry that fits, it gives the only one
    // there is.
    EXPECT_EQ(onlyForeign.GetGameConfigBestMatch({"a"}, false)->clientGameConfigHash, "c");

    const PickedGameConfig picked = Pick();
    EXPECT_EQ(picked.gameConfigVersion, "ba");
    EXPECT_EQ(picked.multiConfigVersion, "multi1");
    EXPECT_EQ(picker.LoadGameConfigJson(picked), R"({"ba":1})");
    EXPECT_TRUE(TestLog::Contains("Found Bundled GameConfig using variations (fuzzy match): "));
}

TEST_F(GameConfigPickerTest, NamesOfBuiltInConfigsAndVariations) {
    // Each variation adds an underscore and its name in the order given, so "a", "b" and "b", "a"
    // name different files.
    EXPECT_EQ(BundledGameConfigFileLocator::GetGameConfigFilename({}, ""), "GameConfig/GameConfigs/GameConfig");
    EXPECT_EQ(BundledGameConfigFileLocator::GetGameConfigFilename({"a", "b"}, ""),
              "GameConfig/GameConfigs/GameConfig_a_b");
    EXPECT_EQ(BundledGameConfigFileLocator::GetGameConfigFullFilename({"a"}, ""),
              "Assets/Resources/GameConfig/GameConfigs/GameConfig_a.json");
    EXPECT_EQ(GameConfigVariationUtil::GetVariationNames({}), "Default");
    EXPECT_EQ(GameConfigVariationUtil::GetVariationNames({"a", "b"}), "a, b");
}

TEST_F(GameConfigPickerTest, TheDebugOverrideWinsAndAnUnknownOneFallsBackToTheUpgradeRules) {
    progression.variations = {"b", "a"};
    // An empty list is an override that asks for the default config; only nullopt means that there
    // is no override.
    const PickedGameConfig overridden = picker.PickGameConfig(std::vector<std::string>{}, false);
    EXPECT_EQ(overridden.gameConfigVersion, "default");
    EXPECT_TRUE(overridden.gameConfigOverride);
    EXPECT_TRUE(picker.ShouldLoadNewGameConfig("multi1", "ba", std::vector<std::string>{}, false));

    // No entry has z, so the pick falls back to the player's b and a, and is not marked as an
    // override.
    const PickedGameConfig unknown = picker.PickGameConfig(std::vector<std::string>{"z"}, false);
    EXPECT_EQ(unknown.gameConfigVersion, "ba");
    EXPECT_FALSE(unknown.gameConfigOverride);
    EXPECT_TRUE(TestLog::Contains("could not find a bundled variation same as setting"));
    EXPECT_EQ(StateOn("ba"), State::OnDesiredConfig);
}

TEST_F(GameConfigPickerTest, AnUpgradeWaitsForItsDownloadThenIsPickedAndFailingGivesWayToTheBuiltIn) {
    upgrades.SetUpgradePath("multi1", "v7", "multi2", true);
    // Downloading here means that an upgrade is set and its file is absent; nothing in this test
    // fetches it. Until the file appears the pick stays on the built-in default.
    EXPECT_EQ(StateOn("default"), State::Downloading);
    EXPECT_EQ(Pick().gameConfigVersion, "default");
    EXPECT_TRUE(TestLog::Contains("GameConfig upgrade not found. Likely not downloaded yet."));

    std::filesystem::create_directories(StaticGameConfigDownloadStorage::GetDownloadedGameConfigsFilesPath());
    // The unnamed stream closes at the end of this statement, so the whole text is in the file
    // before the state is read.
    std::ofstream(downloads.GetFilenameForDownloadedGameConfig("v7")) << "damaged";
    EXPECT_EQ(StateOn("default"), State::ShouldLoadNewGameConfig);
    const PickedGameConfig picked = Pick();
    EXPECT_EQ(picked.gameConfigVersion, "v7");
    EXPECT_EQ(picked.multiConfigVersion, "multi2");
    EXPECT_EQ(picked.bundledGameConfigFilename, std::nullopt);
    EXPECT_EQ(picker.LoadGameConfigJson(picked), "damaged");

    // The loader found it damaged: it goes, the built-in one is picked, and the same target is refused for the run.
    upgrades.MarkGameConfigAsFailingToLoad();
    EXPECT_FALSE(downloads.IsGameConfigDownloaded("v7"));
    EXPECT_FALSE(upgrades.GetGameConfigUpgrade().HasUpgrade());
    EXPECT_EQ(Pick().gameConfigVersion, "default");
    upgrades.SetUpgradePath("multi1", "v7", "multi2", true);
    EXPECT_FALSE(upgrades.GetGameConfigUpgrade().HasUpgrade());
    EXPECT_EQ(StaticGameConfigUpgradeStorage::LoadOrCreate().toClientGameConfigVersion, "");

    // Another version is taken, and kept in the file for the next run.
    upgrades.SetUpgradePath("multi1", "ba", "multi1", true);
    EXPECT_EQ(StaticGameConfigUpgradeStorage::LoadOrCreate().toClientGameConfigVersion, "ba");
    // ba is built in, so it needs no download, and the upgrade wins over the default that a player
    // without variations would get.
    const PickedGameConfig builtIn = Pick();
    EXPECT_EQ(builtIn.gameConfigVersion, "ba");
    EXPECT_EQ(builtIn.bundledGameConfigFilename, bundled.GetFilename({"b", "a"}));
}

TEST_F(GameConfigPickerTest, AnUpgradeOfAnOlderAppIsDroppedWithTheDownloads) {
    // The target starts from multi0 while the manifest is multi1, which marks it as left from
    // another app version.
    upgrades.SetUpgradePath("multi0", "v3", "multi0", true);
    std::filesystem::create_directories(StaticGameConfigDownloadStorage::GetDownloadedGameConfigsFilesPath());
    std::ofstream(downloads.GetFilenameForDownloadedGameConfig("v3")) << "{}";

    EXPECT_TRUE(picker.RemoveOldUpgrade());
    EXPECT_FALSE(upgrades.GetGameConfigUpgrade().HasUpgrade());
    EXPECT_FALSE(StaticGameConfigUpgradeStorage::LoadOrCreate().HasUpgrade());
    EXPECT_FALSE(downloads.IsGameConfigDownloaded("v3"));
    EXPECT_FALSE(picker.RemoveOldUpgrade());
}

TEST_F(GameConfigPickerTest, AVersionThatIsNoPlainFileNameIsNeverAPath) {
    // A version becomes part of a path: ../escape would leave the download folder and a/b would
    // point below it. Such a version gets an empty name and counts as not downloaded.
    for (const std::string version : {"../escape", "a/b", "", ".", ".."}) {
        EXPECT_EQ(downloads.GetFilenameForDownloadedGameConfig(version), "") << version;
        EXPECT_FALSE(downloads.IsGameConfigDownloaded(version)) << version;
    }
}

TEST_F(GameConfigPickerTest, ANewConfigIsDownloadedOnceUnpackedAndThenPicked) {
    const std::string message = R"({"clientGameConfigVersion":"v9"})";
    // The answer is held until the second request has been made: on loopback it could otherwise be in before that.
    std::promise<void> answer;
    // The server must run this off the test thread, which goes on to set the promise. The shared
    // future can be copied, unlike a plain one, so the lambda can be too. Any other path gets 404,
    // which would expose a wrong address.
    LoopbackServer server([&, held = answer.get_future().share()](const LoopbackServer::Request& request) {
        held.wait();
        return LoopbackServer::Response{.status = request.path == "/configs/v9" ? 200 : 404,
                                        .body = ZipUtil::GzipCompress(message)};
    });
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    EngineWebRequestFileDownloader fileDownloader(RoutineStarter::Shared());
    GameConfigDownloadManager manager(fileDownloader, downloads,
                                      [&](const std::string& version) { return server.Url("/configs/" + version); });
    std::vector<std::string> done;
    manager.DownloadGameConfig("v9", [&](const std::string& version) { done.push_back(version); });
    // v9 is already under way, so this call starts no second request, and just one of the two
    // callbacks runs.
    manager.DownloadGameConfig("v9", [&](const std::string& version) { done.push_back(version); });
    EXPECT_TRUE(manager.IsDownloading("v9"));
    answer.set_value();

    ASSERT_TRUE(TestSdkClient::StepUntil([&] { return !done.empty(); }));
    // These extra seconds give a second callback or request time to show up before the counts are
    // checked.
    TestSdkClient::StepSeconds(2);
    EXPECT_THAT(done, testing::ElementsAre("v9"));
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_FALSE(manager.IsDownloading("v9"));

    upgrades.SetUpgradePath(manifest.multiConfigHash, "v9", "multi2", true);
    const PickedGameConfig picked = Pick();
    EXPECT_EQ(picked.gameConfigVersion, "v9");
    EXPECT_EQ(picker.LoadGameConfigJson(picked), message);

    TestLog::ExpectError("Refusing to download a game config whose version is no plain file name");
    manager.DownloadGameConfig("../v9", nullptr);
    EXPECT_FALSE(manager.IsDownloading("../v9"));
}

}  // namespace
}  // namespace grix
