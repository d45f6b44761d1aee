/*
 * Follows assets from source files through packing, loading, grouping, download and recompression
 * to unloading. The fixture packs a small asset tree into a temporary folder and mounts the
 * result, so its tests work on real bundle files. Bundles stay open while a named group holds
 * them, and opening one opens its dependencies for the same group. Background loads finish only
 * when FrameLoop steps, which lets a test act while a load is still running. Callbacks write to
 * outcomes, whose order is often part of the check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "core/assets/AssetBundleAssetCache.h"
#include "core/assets/AssetBundleManager.h"
#include "core/assets/AssetPacker.h"
#include "core/assets/AtlasLoader.h"
#include "core/assets/GrixAssets.h"
#include "core/assets/TextAssetLoader.h"
#include "core/engine/CoreTypes.h"
#include "core/engine/RenderUtil.h"
#include "core/files/ZTFileUtil.h"
#include "engine/scene/FrameLoop.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/core/FullDisk.h"

namespace grix {
namespace {

namespace fs = std::filesystem;
namespace Manager = AssetBundleManager;
namespace FrameLoop = engine::FrameLoop;

// googletest builds a new fixture for each test, so a test may damage, repack or delete files
// without affecting the folder of the next.
class AssetBundlesTest : public testing::Test {
protected:
    AssetBundlesTest() {
        RegisterCoreTypes();
        // Bundles under extra are packed apart from the built-in ones, so dragon.xml cannot be
        // loaded until DownloadDragon has copied its bundle.
        folder.Write("assets/bundles.json", R"({"downloadable": ["extra"]})");
        // Makes a chain of three bundles: ui/menu includes from ui/parts, which includes from
        // common. The tag names a fourth, extra/boss, which is not opened with them. Id 3 lets a
        // reference point at the Frame node.
        folder.Write("assets/ui/menu/shop.xml", R"(<SubObjectReferenceRoot>
            <references><item id="3" obj="#Frame"/></references>
            <Include name="Frame" src="ui/parts/frame.xml" tag="@extra/boss/dragon.xml"/>
        </SubObjectReferenceRoot>)");
        folder.Write("assets/ui/parts/frame.xml", R"(<Include src="common/dot.xml"/>)");
        folder.Write("assets/common/dot.xml", "<Node/>");
        folder.Write("assets/extra/boss/dragon.xml", "<Node/>");
        folder.Write("assets/atlases/Icons.json", R"({"$type": "SpriteAtlas", "sprites": ["n0/note.txt"]})");
        folder.Write("assets/resources/Configs/motto.txt", "onwards");
        // Seven bundles of one note each, two more than load at once, so that some have to wait.
        for (int i = 0; i < 7; ++i) {
            folder.Write(fmt::format("assets/n{}/note.txt", i), "note");
        }
        // Packing has to follow the writes above, and mounting needs the finished package.
        Pack();
        engine::Assets::Mount(folder.Path() / "package");
        GrixAssets::InitHeadless();
    }

    AssetPacker::Report Pack() { return AssetPacker::Pack({folder.Path() / "assets"}, folder.Path() / "package"); }

    fs::path DownloadDragon() {
        const std::string name = Manager::GetNameWithHash("extra/boss");
        const fs::path file = Manager::GetAssetBundlePersistentFilePath(name);
        // copy_file does not create missing folders. The copy keeps the hashed name that the
        // bundle has in the package.
        fs::create_directories(file.parent_path());
        fs::copy_file(folder.Path() / "package/Downloadable/Linux" / name, file);
        return file;
    }

    /// Notes the outcome under the group's name.
    void RequestNote(int bundle, const std::string& group) {
        // Three endings are told apart: an asset, null for a failed load, and an abort. A group
        // abandoned while its load is already running notes none of them.
        GrixAssets::LoadAssetAsync<engine::TextAsset>(
            AssetBundleReference(fmt::format("n{}/note.txt", bundle)), group,
            [this, group](engine::TextAsset* note) {
                outcomes.push_back(group + (note != nullptr ? " done" : " failed"));
            },
            [this, group] { outcomes.push_back(group + " aborted"); });
    }

    TempFolder folder;
    std::vector<std::string> outcomes;
    const AssetBundleBlueprintReference shop{"ui/menu/shop.xml"};
    const AssetBundleBlueprintReference dragon{"extra/boss/dragon.xml"};
};

TEST(BundleNames, LoseTheirHash) {
    const std::string hash(32, 'a');
    // The hash is removed only if some name comes before its underscore, so "_" plus hash stays
    // whole. An extension after the hash is kept, and earlier underscores are left alone.
    const std::pair<std::string, std::string> cases[] = {{"ui/store_" + hash, "ui/store"},
                                                         {"_" + hash, "_" + hash},
                                                         {"x_" + hash, "x"},
                                                         {"voice.wem", "voice.wem"},
                                                         {"a_b_" + hash + ".bnk", "a_b.bnk"}};
    for (const auto& [versioned, plain] : cases) {
        EXPECT_EQ(AssetBundleManifestInfo::GetBundleNameWithoutHash(versioned), plain);
    }

    // The version passed in replaces the one in the text. Malformed text gives null and a logged
    // error.
    EXPECT_EQ(ZTAssetBundleManifestLoader::Load(R"({"version": "old"})", "7")->version, "7");
    TestLog::AllowErrors("");
    EXPECT_FALSE(ZTAssetBundleManifestLoader::Load("{", "7"));
    EXPECT_TRUE(TestLog::Contains("Failed to deserialize asset bundle manifest with version 7: "));
}

TEST_F(AssetBundlesTest, PackingWritesOnlyWhatChanged) {
    // Taken before the repack: the name carries a hash, so the changed bundle is written under
    // another name and this file is removed.
    const fs::path before = Manager::GetAssetBundleFilePath(Manager::GetNameWithHash("common"));
    EXPECT_EQ(Pack().writtenBundleCount, 0);

    folder.Write("assets/common/dot.xml", R"(<Node tag="@common/gone.xml"/>)");
    const AssetPacker::Report report = Pack();
    EXPECT_EQ(report.writtenBundleCount, 1);
    // A tag that names a missing asset is only a warning; the bundle is still written.
    EXPECT_THAT(report.warnings, testing::ElementsAre("common/dot.xml: there is no asset common/gone.xml"));
    EXPECT_FALSE(fs::exists(before));
    EXPECT_THROW(AssetPacker::Pack({}, folder.Path() / "assets"), std::runtime_error);
}

TEST_F(AssetBundlesTest, AGroupHoldsABundleAndItsDependencies) {
    const Ref<Node> blueprint = GrixAssets::LoadBlueprint(shop, "shop");
    ASSERT_TRUE(blueprint);
    // Id 3 is resolved through the blueprint's references and leads to the very node that Find
    // returns, not to a second copy.
    EXPECT_EQ(GrixAssets::LoadBlueprint(FromJson<AssetBundleBlueprintReference>(R"("@ui/menu/shop.xml#3")"), "shop"),
              blueprint->Find("Frame"));
    EXPECT_EQ(Manager::GetNumLoadedAssetBundles(), 3);
    GrixAssets::LoadAssetBundle("common", "other");
    EXPECT_TRUE(GrixAssets::AssetCache().GetGroups("common")->at("shop"));
    EXPECT_FALSE(GrixAssets::AssetCache().GetGroups().at("shop"));

    // A preserved bundle outlives its groups. Once shop is released, ui/menu closes, ui/parts
    // stays because it is preserved, and common stays because other still holds it. The Ref to the
    // blueprint empties along with its bundle.
    Manager::PreserveBundle("ui/parts");
    GrixAssets::UnloadAssetBundleGroup("shop");
    EXPECT_FALSE(blueprint);
    EXPECT_FALSE(Manager::IsBundleLoaded("ui/menu"));
    EXPECT_TRUE(Manager::IsBundleLoaded("ui/parts"));
    EXPECT_TRUE(Manager::IsBundleLoaded("common"));

    EXPECT_NE(GrixAssets::LoadBlueprint(shop, true), nullptr);
    Manager::OnApplicationQuit();
    GrixAssets::UnloadIngameAssets();
    EXPECT_TRUE(Manager::IsBundleLoaded("ui/menu"));
}

TEST_F(AssetBundlesTest, EveryLoadFindsTheDependenciesOfItsBundleOpenForItsGroup) {
    ASSERT_TRUE(GrixAssets::LoadBlueprint(shop, "shop"));

    // A dependency closed on its own, as the developers' asset browser does, is opened again by the next load.
    GrixAssets::AssetCache().UnloadAssetBundle("common");
    EXPECT_FALSE(Manager::IsBundleLoaded("common"));
    ASSERT_TRUE(GrixAssets::LoadBlueprint(shop, "shop"));
    EXPECT_TRUE(Manager::IsBundleLoaded("common"));
    EXPECT_TRUE(GrixAssets::AssetCache().GetGroups("common")->at("shop"));

    // A second group holds the dependencies too, once the first has let them go.
    GrixAssets::LoadAssetBundle("ui/menu", "second");
    GrixAssets::UnloadAssetBundleGroup("shop");
    EXPECT_TRUE(Manager::IsBundleLoaded("common"));
    EXPECT_TRUE(GrixAssets::AssetCache().GetGroups("common")->at("second"));

    // A group let go and asked for again opens them again.
    GrixAssets::UnloadAssetBundleGroup("second");
    EXPECT_FALSE(Manager::IsBundleLoaded("common"));
    ASSERT_TRUE(GrixAssets::LoadBlueprint(shop, "shop"));
    // The repeated load must find everything open and leave the count at the same three bundles.
    ASSERT_TRUE(GrixAssets::LoadBlueprint(shop, "shop"));
    EXPECT_TRUE(Manager::IsBundleLoaded("ui/parts"));
    EXPECT_TRUE(Manager::IsBundleLoaded("common"));
    EXPECT_EQ(Manager::GetNumLoadedAssetBundles(), 3);
}

TEST_F(AssetBundlesTest, DirectEmptyAndUnknownReferencesOpenNothing) {
    const auto direct = FromJson<AssetBundleBlueprintReference>(R"("common/dot.xml")");
    EXPECT_EQ(direct.AssetBundleName(), "");
    // A reference without @ needs no bundle, and its callback runs before the call returns,
    // without a frame step.
    GrixAssets::LoadBlueprintAsync(direct, "g", [&](Node* node) { outcomes.push_back(node->Name()); });
    EXPECT_THAT(outcomes, testing::ElementsAre("dot"));
    EXPECT_EQ(GrixAssets::LoadBlueprint({}, "g"), nullptr);
    // Text assets are named by their path under resources, without the extension. A missing one
    // gives no value and no error.
    EXPECT_EQ(TextAssetLoader::Load("Configs/motto"), "onwards");
    EXPECT_EQ(TextAssetLoader::Load("Configs/none"), std::nullopt);

    TestLog::ExpectError("Can't find asset reference for guid: no/such.xml");
    EXPECT_EQ(GrixAssets::LoadBlueprint(AssetBundleBlueprintReference("no/such.xml"), "g"), nullptr);
    EXPECT_EQ(Manager::GetNumLoadedAssetBundles(), 0);
}

TEST_F(AssetBundlesTest, FiveLoadsRunAtOnceAndTheRestQueue) {
    for (int i = 0; i < 7; ++i) {
        RequestNote(i, std::to_string(i));
    }
    RequestNote(0, "joined");
    // Requests 0 to 4 are running by now, while 5 and 6 wait. Dropping 5 aborts it at once; 1 and
    // 2 run on but get no callback, and n1 does not stay open. The new request for n2 takes over
    // the load still running, just as joined shares that of n0.
    GrixAssets::UnloadAssetBundleGroups({"1", "2", "5"});
    RequestNote(2, "revived");
    FrameLoop::Step();
    EXPECT_THAT(outcomes,
                testing::ElementsAre("5 aborted", "0 done", "joined done", "revived done", "3 done", "4 done"));
    EXPECT_FALSE(Manager::IsBundleLoaded("n1"));

    // Places freed by finished loads are filled by an update, so 6 needs this call to start and a
    // step to finish.
    GrixAssets::Update();
    FrameLoop::Step();
    EXPECT_EQ(outcomes.back(), "6 done");

    RequestNote(1, "late");
    // Once the quit is noticed, a load already asked for ends without calling back.
    GrixAssets::AssetCache().QuitDetected();
    FrameLoop::Step();
    EXPECT_EQ(outcomes.back(), "6 done");
}

TEST_F(AssetBundlesTest, ACallbackMayReleaseItsBundleAndAskAgain) {
    // The callback drops the very group it is called for and asks for the same bundle anew, so the
    // cache must not count on its entry still being there after a callback. The second frame
    // serves the new request.
    GrixAssets::LoadAssetBundleAsync("n0", "first", [&] {
        GrixAssets::UnloadAssetBundleGroup("first");
        RequestNote(0, "again");
    });
    FrameLoop::StepFrames(2);
    EXPECT_THAT(outcomes, testing::ElementsAre("again done"));
}

TEST_F(AssetBundlesTest, ASynchronousRequestKeepsAnAbandonedLoad) {
    TestLog::ExpectError("ALREADY LOADING ASYNC : n0");
    TestLog::ExpectError("already in the cache!");
    RequestNote(0, "gone");
    GrixAssets::UnloadAssetBundleGroup("gone");
    // The background load of n0 is still running, but its group is gone. This call opens the
    // bundle for wanted, and the late result must not close it again.
    GrixAssets::LoadAssetBundle("n0", "wanted");
    FrameLoop::Step();
    EXPECT_TRUE(Manager::IsBundleLoaded("n0"));
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(AssetBundlesTest, InstantiatesAsynchronouslyOnceDownloadedAndWhileTheRootLasts) {
    Node& root = Node::Create();
    const auto instantiate = [&](const AssetBundleBlueprintReference& reference) {
        RenderUtil::InstantiateAsync(
            reference, "g", &root, true, [&](Node& node) { outcomes.push_back(node.Name()); },
            [&] { outcomes.push_back("aborted"); });
    };
    // Aborts because the bundle is not downloaded yet; the same reference works once the file is
    // there.
    instantiate(dragon);
    DownloadDragon();
    instantiate(dragon);
    FrameLoop::Step();
    EXPECT_EQ(root.ChildCount(), 1);

    instantiate(shop);
    // With the root gone the instantiation is dropped and neither callback runs, yet the bundle
    // stays loaded.
    root.DestroyNow();
    FrameLoop::StepFrames(3);
    EXPECT_TRUE(Manager::IsBundleLoaded("ui/menu"));
    EXPECT_THAT(outcomes, testing::ElementsAre("aborted", "dragon"));
}

TEST_F(AssetBundlesTest, ACorruptDownloadIsDeleted) {
    const fs::path file = DownloadDragon();
    const std::string whole = ZTFileUtil::ReadAllBytes(file);
    std::string flipped = whole;
    // Flips one bit just past the ten characters of the name and keeps the length, so comparing
    // sizes would not reveal it.
    flipped[whole.find("dragon.xml") + 12] ^= 1;

    TestLog::AllowErrors("bundle");
    TestLog::ExpectError("DELETED CORRUPT FILE");
    for (const std::string& damaged : {whole.substr(0, whole.size() / 2), flipped, std::string()}) {
        // Written anew in each round, because the failed load deletes the file. That leaves the
        // bundle missing, so it can be downloaded again.
        ZTFileUtil::WriteAllBytes(file, damaged);
        EXPECT_EQ(GrixAssets::LoadBlueprint(dragon, "g"), nullptr);
        EXPECT_TRUE(Manager::IsDlcAndDoesntExist("extra/boss"));
    }

    // This name climbs out of the bundle folder. The file is no bundle and cannot be opened as
    // one, but it must not be deleted like a corrupt download.
    const fs::path save = Manager::GetAssetBundlePersistentFilePath("../save.json");
    ZTFileUtil::WriteAllBytes(save, "{}");
    Manager::PreloadBundle("../save.json", false, "");
    EXPECT_TRUE(fs::exists(save));
}

TEST_F(AssetBundlesTest, StartUpRecompressesOnceAndRemovesWhatIsStale) {
    const fs::path download = DownloadDragon();
    const auto finish = [&] { outcomes.push_back("finished"); };
    Manager::OptimizeBuiltInBundles(finish);
    Manager::OptimizeDownloadedBundles(finish);
    EXPECT_TRUE(outcomes.empty());
    FrameLoop::Step();
    // The first two calls report only with the frame step. This third one has nothing left to
    // rewrite and reports at once, which makes three.
    Manager::OptimizeBuiltInBundles(finish);
    EXPECT_EQ(outcomes.size(), 3u);
    // The recompressed copy has replaced the download, and dragon is now loaded from it.
    EXPECT_FALSE(fs::exists(download));
    EXPECT_NE(GrixAssets::LoadBlueprint(dragon, "g"), nullptr);
    EXPECT_FALSE(TestLog::Contains("Loaded unoptimized bundle"));
    EXPECT_THAT(Manager::GetAssetBundleDebugString(), testing::HasSubstr("\n\nDownloaded: \n\nOptimized: \natlases ("));

    const fs::path stale = Manager::GetAssetBundleOptimizedFilePath("ui/old");
    ZTFileUtil::WriteAllBytes(stale, "x");
    // No bundle called ui/old is in the package, so its copy is cleared away.
    Manager::RemoveOldDownloadedBundles();
    EXPECT_FALSE(fs::exists(stale));

    // A damaged copy gives way to the original in the package.
    ZTFileUtil::WriteAllBytes(Manager::GetAssetBundleFilePath(Manager::GetNameWithHash("n0")), "x");
    TestLog::AllowErrors("");
    // The first call fails on the damaged copy and returns null; it takes a second call to reach
    // the original.
    EXPECT_EQ(Manager::PreloadBundle("n0", false, ""), nullptr);
    EXPECT_NE(Manager::PreloadBundle("n0", false, ""), nullptr);
}

TEST_F(AssetBundlesTest, TheQueueRewritesOneAtATimeAndAFailureLeavesNoCopy) {
    const fs::path download = DownloadDragon();
    const fs::path broken = Manager::GetAssetBundlePersistentFilePath("broken");
    ZTFileUtil::WriteAllBytes(broken, "x");
    AssetBundleOptimizer optimizer(folder.Path() / "copies", 1, Manager::GetAssetBundlePersistentFilePath(),
                                   engine::Jobs::Priority::Low);
    optimizer.QueueBundleForOptimization(broken, [&] { outcomes.push_back("broken"); });
    optimizer.QueueBundleForOptimization(download, [&] { outcomes.push_back("dragon"); });

    TestLog::ExpectError("Cannot recompress");
    optimizer.Update();
    // Starts nothing while broken is still being rewritten, so one step later dragon has not been
    // reported. A failure runs its callback too, and the next update moves on to dragon.
    optimizer.Update();
    FrameLoop::Step();
    EXPECT_THAT(outcomes, testing::ElementsAre("broken"));
    EXPECT_FALSE(fs::exists(optimizer.GetAssetBundleOptimizedFilePath("broken")));

    optimizer.Update();
    FrameLoop::Step();
    EXPECT_TRUE(fs::exists(optimizer.GetAssetBundleOptimizedFilePath(Manager::GetNameWithHash("extra/boss"))));
    // The optimizer writes a copy and leaves its source in place.
    EXPECT_TRUE(fs::exists(download));
}

TEST_F(AssetBundlesTest, ACopyCutShortByAFullDiskIsNeverTakenForTheCopy) {
    const fs::path download = DownloadDragon();
    const fs::path copies = folder.Path() / "copies";
    AssetBundleOptimizer optimizer(copies, 1, Manager::GetAssetBundlePersistentFilePath(), engine::Jobs::Priority::Low);
    optimizer.QueueBundleForOptimization(download, [&] { outcomes.push_back("dragon"); });

    TestLog::ExpectError("Cannot recompress");
    {
        // The full disk has to last through the update and the step in which the copy is written,
        // and to end before the checks.
        const FullDisk fullDisk(64);
        optimizer.Update();
        FrameLoop::Step();
    }
    // The callback runs after a failure too, so it is no proof that a copy exists.
    EXPECT_THAT(outcomes, testing::ElementsAre("dragon"));
    for (const auto& entry : fs::recursive_directory_iterator(copies)) {
        EXPECT_FALSE(entry.is_regular_file()) << entry.path() << ": neither the copy nor a part of it stays";
    }
    EXPECT_TRUE(fs::exists(download));
}

TEST_F(AssetBundlesTest, AtlasesComeFromTheirBundle) {
    AtlasLoader::Init();
    // A second Init must not subscribe again, or one atlas request would reach two handlers.
    AtlasLoader::Init();
    EXPECT_EQ(engine::SpriteAtlas::onRequested.SubscriberCount(), 1u);
    EXPECT_EQ(Required(engine::SpriteAtlas::Request("Icons")).sprites.size(), 1u);
    // The bundle is held by a group of its own, so releasing another group does not close it.
    EXPECT_TRUE(GrixAssets::AssetCache().GetGroups("atlases")->contains("always"));
}

}  // namespace
}  // namespace grix
