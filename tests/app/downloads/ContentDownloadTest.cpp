/*
 * Takes the client through fetching content it was not shipped with, scene bundles and translation
 * tables, from a small server in the same process. A request for bundles is only noted at first;
 * the next scene change opens the download popup and holds the scenes back until the files are
 * there. The server answers alongside the stepped frames, so what it shares with a test goes
 * through atomics or a future. Server, downloadable bundles and feature toggles have to be set up
 * before the root or the loader starts.
 */
#include <atomic>
#include <filesystem>
#include <future>

#include <gtest/gtest.h>

#include "app/downloads/TranslationManager.h"
#include "base/Require.h"
#include "core/assets/AssetBundleManager.h"
#include "core/assets/ZTAssetBundleManifest.h"
#include "core/engine/SceneLoader.h"
#include "core/files/ZTFileUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "settings/DownloadGroupsConfig.h"
#include "settings/Settings.h"
#include "support/ProjectFolders.h"
#include "support/TestLog.h"
#include "support/client/ClientStartUp.h"
#include "support/engine/LoopbackServer.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestSdkClient.h"
#include "ui/bundles/DownloadPopup.h"
#include "ui/bundles/DownloadScreen.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/TextBehaviours.h"

namespace grix {
namespace {

/// A client whose world scenes are downloadable content, against a back end that serves that bundle and cuts off its
/// first transfer half-way.
class ContentDownload : public testing::Test {
protected:
    void SetUp() override {
        // The returned name is used below both for the packaged file and for the request path, so
        // it has to be known before the server is made.
        worldBundle = MakeBundleDownloadable("scenes/world");
        bundleBytes =
            ZTFileUtil::ReadAllBytes(ProjectFolders::Build() / "package" / "Bundles" / (worldBundle + ".assetbundle"));
        server = std::make_unique<LoopbackServer>([this](const LoopbackServer::Request& request) {
            // Everything but the one bundle is answered with 404, so the client gets no login here
            // and plays on from its local record.
            if (request.path != "/bundles/Linux/" + worldBundle) {
                return LoopbackServer::Response{.status = 404, .body = "{}"};
            }
            // The count goes up before it is compared: request 1 is broken off half-way, request 2
            // and later ones get the whole file.
            if (++bundleRequests == 1) {
                return LoopbackServer::Response{.body = bundleBytes,
                                                .contentType = "application/octet-stream",
                                                .delivery = LoopbackServer::Delivery::BreakOff};
            }
            // Has to be looked up at this very moment, between the two transfers, since the file
            // rightly exists once the second is through. Both places where a bundle can be stored
            // are checked.
            fileThereBeforeRetry =
                std::filesystem::exists(AssetBundleManager::GetAssetBundlePersistentFilePath(worldBundle)) ||
                std::filesystem::exists(AssetBundleManager::GetAssetBundleOptimizedFilePath(worldBundle));
            return LoopbackServer::Response{.body = bundleBytes, .contentType = "application/octet-stream"};
        });
        PrepareClientStartUp(server->Url());
        // The retry waits in client time, which then moves with the frames.
        engine::DeviceClock::Set(engine::DeviceClock::UtcNow());
    }

    std::string worldBundle;
    std::string bundleBytes;
    std::unique_ptr<LoopbackServer> server;
    // Written by the server's handler while the test steps frames and reads them, hence atomic.
    std::atomic<int> bundleRequests = 0;
    std::atomic<bool> fileThereBeforeRetry = false;
};

// Null covers every reason for not having an open popup: no root, no menus, no popup made or one
// that is closed. It never builds a root, so it can be polled from the first frame on.
DownloadPopup* OpenDownloadPopup() {
    const Globals* root = Globals::GetDontCreate();
    DownloadPopup* popup = root != nullptr && root->menuSystems ? root->menuSystems->GetDownloadPopup(false) : nullptr;
    return popup != nullptr && popup->IsOpen() ? popup : nullptr;
}

TEST_F(ContentDownload, AMissingBundleIsFetchedBehindTheForcedPopupRetriedWhenCutOffAndThenLoaded) {
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(engine::FrameLoop::StepUntil([] { return Loader::Started() && !Loader::IsLoading(); }, 10));

    // This only puts the bundle on the pending list. The request for the world that follows is
    // what brings up the popup, and it must wait for the download.
    Loader::TryDownload(std::vector<std::string>{"scenes/world"});
    ASSERT_EQ(Loader::PendingBundles().size(), 1u);
    Loader::LoadWorld();
    ASSERT_TRUE(engine::FrameLoop::StepUntil([] { return OpenDownloadPopup() != nullptr; }, 5));
    DownloadPopup& popup = *OpenDownloadPopup();
    EXPECT_TRUE(popup.Forced());
    EXPECT_EQ(engine::Scene::Find("World"), nullptr) << "nothing loads before the content is there";
    EXPECT_NE(Required(popup.downloadScreen.Get()).totalSize->Text(), "0 B") << "the popup tells the size";

    // The popup is forced, but the transfer still waits for the player to press start.
    popup.Button_Start();
    EXPECT_TRUE(popup.progressGroup->IsActive()) << "the progress shows while it downloads";
    // The frames give the loopback server its time, so a busy machine does not run out the limit before it answers.
    ASSERT_TRUE(TestSdkClient::StepUntil([&] { return popup.DownloadDone(); }, 30));
    EXPECT_EQ(bundleRequests.load(), 2) << "the cut-off transfer is tried again";
    EXPECT_FALSE(fileThereBeforeRetry.load()) << "a cut-off transfer leaves no file behind";

    EXPECT_TRUE(engine::FrameLoop::StepUntil([] { return engine::Scene::Find("World") != nullptr; }, 10))
        << "the world loads from the downloaded bundle";
    // The bundle is still marked as downloadable, so the answer is false only because its file now
    // exists.
    EXPECT_FALSE(AssetBundleManager::IsDlcAndDoesntExist("scenes/world"));
}

TEST(LevelDownloads, ASecondRequestAddsToTheBundlesOfTheFirst) {
    MakeBundleDownloadable("scenes/world");
    MakeBundleDownloadable("scenes/battle");
    // The address refuses connections: only the list of pending bundles is looked at, and nothing
    // is fetched.
    PrepareClientStartUp(RefusingUrl());
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(engine::FrameLoop::StepUntil([] { return Loader::Started() && !Loader::IsLoading(); }, 10));

    // As a level asks: the groups of the player's progress, then the bundles the level itself needs.
    const DownloadGroupConfig world{.groupId = DownloadGroupId::World2, .assetBundles = {"scenes/world"}};
    // One call takes groups, the other bundle names; both must feed the same list, and the second
    // must not replace what the first put there.
    Loader::TryDownload(std::vector<const DownloadGroupConfig*>{&world});
    Loader::TryDownload(std::vector<std::string>{"scenes/battle"});
    std::vector<std::string> pending;
    for (const ZTAssetBundleInfo* bundle : Loader::PendingBundles()) {
        // The listed names carry a hash that changes with the content, so it is taken off before
        // comparing.
        pending.push_back(AssetBundleManager::GetBundleNameWithoutHash(bundle->name));
    }
    EXPECT_EQ(pending, (std::vector<std::string>{"scenes/world", "scenes/battle"}));

    Loader::TryDownload(std::vector<std::string>{"scenes/world"});
    EXPECT_EQ(Loader::PendingBundles().size(), 2u) << "a bundle asked for twice is fetched once";
}

/// A client with downloadable translations, against a back end whose manifest names a table for this client version.
class DownloadedTranslations : public testing::Test {
protected:
    void SetUp() override {
        // The future is copied into the handler, so the handler does not reach into the fixture
        // while it waits.
        server = std::make_unique<LoopbackServer>([held = tableHeld](const LoopbackServer::Request& request) {
            const std::string folder = "/bundles/brevlen/translations/";
            if (request.path == folder + "translation_versions.json") {
                return LoopbackServer::Response{.body = R"({"translations": [{"clientMajorVersion": 1,
                    "clientMinorVersion": 0, "clientPatchVersion": -1, "translationVersion": "v2"}]})"};
            }
            if (request.path == folder + "translations_v2.csv") {
                // Blocks the answer until the test releases it, which works only because the
                // server does not run on the thread that steps the frames.
                held.wait();
                return LoopbackServer::Response{.body = "Key,English\nui/ok,Understood\n", .contentType = "text/csv"};
            }
            return LoopbackServer::Response{.status = 404, .body = "{}"};
        });
        PrepareClientStartUp(server->Url());
        // Has to be set before the root is built, as the root makes its translation manager only
        // when the toggle is on.
        Globals::SettingsSingleton::Get().SetFeatureToggle(FeatureToggle::DownloadTranslations, true);
    }

    // Declared before the promise, so it is destroyed after it. If a test ends early, the dying
    // promise makes the future ready and frees a handler that is still waiting, before the server
    // is shut down.
    std::unique_ptr<LoopbackServer> server;
    // The table is held back until the test has seen the shipped texts: on loopback it could otherwise be in at once.
    std::promise<void> tableAnswer;
    // Initialised from the promise, so it has to stay below it in the class.
    std::shared_future<void> tableHeld = tableAnswer.get_future().share();
};

bool ShowsText(const Node& screen, const std::string& text) {
    return std::ranges::any_of(screen.GetComponentsInChildren<engine::Label>(),
                               [&](const engine::Label* label) { return label->Text() == text; });
}

TEST_F(DownloadedTranslations, ReplaceTheTextsOnScreenAndOfWhatIsShownNext) {
    Globals* root = Globals::Get(true, false);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->translationManager, nullptr) << "made because the toggle is on";
    engine::Label& shown = Node::Create("Shown").AddComponent<engine::Label>();
    Localize::Of(shown).SetTerm("ui/ok");
    // The popup covers texts that are filled in when something is shown, the label above those
    // that are already on screen.
    MessagePopup& popup = Required(root->menuSystems->GetMessagePopup());
    popup.Show("Before");
    engine::FrameLoop::Step();
    EXPECT_EQ(shown.Text(), "OK");
    EXPECT_TRUE(ShowsText(popup.GetNode(), "OK"));
    // Closed while the old text is still in place, so that showing it again has to look the text
    // up anew.
    popup.Close();
    tableAnswer.set_value();

    ASSERT_TRUE(TestSdkClient::StepUntil(
        [&] { return root->translationManager->GetDownloadedTranslationVersion() == "v2"; }, 10));
    // Read without another frame after the version has changed, so the label must be updated
    // together with it.
    EXPECT_EQ(shown.Text(), "Understood") << "a text on screen takes the downloaded one at once";
    popup.Show("After");
    engine::FrameLoop::Step();
    EXPECT_TRUE(ShowsText(popup.GetNode(), "Understood"));
}

}  // namespace
}  // namespace grix
