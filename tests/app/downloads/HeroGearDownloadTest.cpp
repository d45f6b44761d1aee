/*
 * Runs a client against a loopback content host and follows a hero's seasonal cap from the build
 * that shows a temporary part to the build that shows the cap itself. SetUp finds the cap's bundle
 * in the built package, starts a server that serves or refuses it, and then starts the client on
 * that server's address. Each test puts the cap on through HeroWithCap, steps frames until the
 * recorded builds or the log show the awaited state, then compares the worn parts and the number
 * of requests. The request handler and the tests share capRequests and refuse.
 */
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "core/assets/AssetBundleManager.h"
#include "core/files/ZTFileUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "presentation/hero/avatar/HeroAvatarView.h"
#include "presentation/hero/avatar/HeroGearCustomization.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "presentation/hero/avatar/HeroGearPart.h"
#include "progression/Globals.h"
#include "support/ProjectFolders.h"
#include "support/TestLog.h"
#include "support/client/ClientStartUp.h"
#include "support/engine/LoopbackServer.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

constexpr std::string_view kCapBundle = "herogear/yule";
constexpr std::string_view kCap = "item_gear_yule_head";

/// The versioned file of a downloadable bundle in the package, as the content host serves it.
std::string DownloadableFile(std::string_view bundle) {
    const std::filesystem::path folder = ProjectFolders::Build() / "package" / "Downloadable" / "Linux";
    // The underscore ends the bundle's name, so a bundle such as "herogear/yule2" would not match
    // "herogear/yule_".
    const std::string prefix = std::string(bundle) + "_";
    // The search is recursive because a bundle's name may hold a slash, which puts its file in a
    // subfolder. A missing folder makes the iterator throw; a folder without the bundle leads to
    // the empty result that SetUp checks for.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        if (entry.is_regular_file() && name.starts_with(prefix)) {
            return name;
        }
    }
    return {};
}

/// A client whose hero puts on the seasonal cap, a piece whose part is downloadable content, against a content host
/// that serves its bundle or refuses it.
class HeroGearDownload : public testing::Test {
protected:
    void SetUp() override {
        capFile = DownloadableFile(kCapBundle);
        ASSERT_FALSE(capFile.empty()) << "the cap's bundle ships as downloadable content";
        capBytes = ZTFileUtil::ReadAllBytes(ProjectFolders::Build() / "package" / "Downloadable" / "Linux" / capFile);
        // The handler reads capFile and capBytes through this, so both are filled before the
        // server exists.
        server = std::make_unique<LoopbackServer>([this](const LoopbackServer::Request& request) {
            // Other paths get a 404 and are not counted, so capRequests tells of the cap's bundle
            // alone.
            if (request.path != "/bundles/Linux/" + capFile) {
                return LoopbackServer::Response{.status = 404, .body = "{}"};
            }
            // Counting comes before the refusal, so refused attempts are counted as well; the test
            // of the refused bundle relies on it.
            ++capRequests;
            if (refuse) {
                return LoopbackServer::Response{.status = 503, .body = "{}"};
            }
            return LoopbackServer::Response{.body = capBytes, .contentType = "application/octet-stream"};
        });
        PrepareClientStartUp(server->Url());
        // A retry of the downloader waits in client time, which then moves with the frames.
        engine::DeviceClock::Set(engine::DeviceClock::UtcNow());
        root = Globals::Get(true, false);
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // root without checking it again.
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->heroGearManager.Get(), nullptr);
    }

    /// The hero in the content's starting outfit with the cap on.
    HeroGearCustomization& HeroWithCap() {
        // The outfit is kept in the fixture because Show gets its address and a test can later
        // hand the same outfit to UpdateVisuals.
        look = root->gameConfig->equipmentConfig->GetDefaultEquipmentSetCopy();
        look.SetEquipmentInSlot(EquipmentSlot::Head, std::string(kCap));
        HeroAvatarView& view = Required(HeroAvatarView::Show(stage, {240, 320}, &look));
        // Each finished build adds its flag, so the size of builds counts them and the last entry
        // tells whether the latest one still lacks downloadable parts.
        view.onBuildDone.Subscribe(&view, [this](bool hasDlcParts) { builds.push_back(hasDlcParts); });
        return Required(view.Avatar());
    }

    // Compares by prefix, so a node whose name goes on after the part's name still counts. Empty
    // entries among the parts are passed over.
    static bool Wears(const HeroGearCustomization& avatar, std::string_view part) {
        return std::ranges::any_of(avatar.Parts(), [part](const Ref<HeroGearPart>& worn) {
            return worn != nullptr && worn->GetNode().Name().starts_with(part);
        });
    }

    std::string capFile;
    std::string capBytes;
    std::unique_ptr<LoopbackServer> server;
    std::atomic<int> capRequests = 0;
    std::atomic<bool> refuse = false;
    Globals* root = nullptr;
    EquipmentMap look;
    Node& stage = Node::Create("Stage");
    std::vector<bool> builds;
};

TEST_F(HeroGearDownload, TheCapShowsAsATemporaryPartUntilItsBundleHasDownloadedThenAsItself) {
    // This has to be checked before the hero puts the cap on, since that is what starts the
    // download.
    ASSERT_TRUE(AssetBundleManager::IsDlcAndDoesntExist(std::string(kCapBundle))) << "not on the device at first";
    HeroGearCustomization& avatar = HeroWithCap();

    ASSERT_TRUE(TestSdkClient::StepUntil([&] { return !builds.empty(); }, 10));
    EXPECT_TRUE(builds.front()) << "the first build stands in for a part still to download";
    EXPECT_TRUE(Wears(avatar, "hg_zozaz_default_head_01"));
    EXPECT_FALSE(Wears(avatar, "hg_zozaz_yule_head_01"));

    // The second build comes without another call from the test: the finished download alone
    // brings it about.
    ASSERT_TRUE(TestSdkClient::StepUntil([&] { return builds.size() >= 2; }, 20));
    EXPECT_TRUE(Wears(avatar, "hg_zozaz_yule_head_01"));
    EXPECT_FALSE(Wears(avatar, "hg_zozaz_default_head_01"));
    EXPECT_FALSE(builds.back()) << "nothing stands in any more: " << testing::PrintToString(builds);
    EXPECT_FALSE(AssetBundleManager::IsDlcAndDoesntExist(std::string(kCapBundle)));
    // The temporary build and the rebuild after it share a single transfer.
    EXPECT_EQ(capRequests.load(), 1);
}

TEST_F(HeroGearDownload, ARefusedBundleLeavesTheTemporaryPartWithoutALoopAndTheNextRequestFetchesIt) {
    // Set before the hero is shown, so that the very first request is already refused.
    refuse = true;
    TestLog::AllowErrors("herogear/yule");
    HeroGearCustomization& avatar = HeroWithCap();

    // The temporary build says nothing about how the download ended, so the test waits for the
    // warning instead.
    const auto toldOfTheFailure = [] {
        return std::ranges::any_of(TestLog::Lines(TestLog::Level::Warning), [](const std::string& line) {
            return line.find("could not download herogear/yule") != std::string::npos;
        });
    };
    ASSERT_TRUE(TestSdkClient::StepUntil(toldOfTheFailure, 60)) << capRequests.load() << " requests";
    const int asked = capRequests.load();
    EXPECT_EQ(asked, AssetBundleHeroGearDownloads::kMaxTransfers) << "one download, and its attempts";
    // The condition is never met, so the frames run for the whole limit; a download started over
    // in that time would raise the count.
    TestSdkClient::StepUntil([] { return false; }, 3);
    EXPECT_EQ(capRequests.load(), asked) << "no download loop";
    EXPECT_FALSE(avatar.IsBuilding());
    EXPECT_TRUE(Wears(avatar, "hg_zozaz_default_head_01"));

    // The back end is back; the player opens the profile again.
    refuse = false;
    avatar.UpdateVisuals(look);
    // While the temporary build is the latest, its flag is true and the frames go on; the build
    // with the real cap records false and ends the wait.
    ASSERT_TRUE(TestSdkClient::StepUntil([&] { return !builds.back(); }, 20)) << capRequests.load() << " requests";
    EXPECT_TRUE(Wears(avatar, "hg_zozaz_yule_head_01"));
    EXPECT_FALSE(Wears(avatar, "hg_zozaz_default_head_01"));
    // The new request gets a fresh download, which succeeds at its first transfer: after n refused
    // requests the count ends at n + 1.
    EXPECT_EQ(capRequests.load(), asked + 1);
}

}  // namespace
}  // namespace grix
