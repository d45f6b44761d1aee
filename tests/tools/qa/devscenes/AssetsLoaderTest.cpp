/*
 * Drives the asset loading tool in its own scene by pressing entries and choosing folders, then
 * reads its labels and flags. Loads and unloads can take several frames, so a test starts an
 * action, steps frames until the tool stops measuring, and only then checks the outcome. The
 * fixture loads the scene for each test and shuts the asset layer down afterwards, so that one
 * test's bundles do not reach the next. The name helpers are static and are tested without the
 * scene.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "core/assets/AssetBundleAssetCache.h"
#include "core/assets/GrixAssets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Dropdown.h"
#include "tools/qa/devscenes/AssetsLoader.h"
#include "tools/qa/devscenes/DevSceneTypes.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

/// The tool's own scene over the package that the build made.
class AssetsLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        // Registered before the load, since the scene holds components of these types.
        RegisterDevSceneTypes();
        ASSERT_NE(engine::SceneLoading::LoadNow("AssetsLoader"), nullptr);
        FrameLoop::StepFrames(2);
        tool = engine::Scene::FindComponent<AssetsLoader>();
        ASSERT_NE(tool, nullptr);
    }

    void TearDown() override { GrixAssets::Shutdown(); }

    // Finds an entry by its full bundle name, such as ui/hero/avatar, within its folder, such as
    // ui/hero. Both must exist, since the result is a reference.
    AssetsLoaderItem& BundleItem(const std::string& category, const std::string& name) const {
        const auto* items = tool->BundleItemsPerCategory().Find(category);
        EXPECT_NE(items, nullptr) << category;
        const auto found = std::ranges::find(*items, name, &AssetsLoaderItem::BundleName);
        EXPECT_NE(found, items->end()) << name;
        return **found;
    }

    void WaitForTheAction() const {
        // The bound of 120 frames turns an action that never ends into a failure instead of a
        // hang.
        for (int frame = 0; frame < 120 && tool->IsMeasuring(); ++frame) {
            FrameLoop::StepFrames(1);
        }
        ASSERT_FALSE(tool->IsMeasuring());
    }

    std::string Status() const { return tool->statusText->Text(); }

    AssetsLoader* tool = nullptr;
};

// The split is at the last slash, so ui/hero/avatar gives ui/hero and avatar. A name without a
// slash is its own label and goes under [root].
TEST(AssetsLoaderNames, SplitsTheFolderFromTheLabelAndSignsTheChange) {
    EXPECT_EQ(AssetsLoader::GetCategory("battle"), "[root]");
    EXPECT_EQ(AssetsLoader::GetLabel("battle"), "battle");
    EXPECT_EQ(AssetsLoader::GetCategory("ui/hero/avatar"), "ui/hero");
    EXPECT_EQ(AssetsLoader::GetLabel("ui/hero/avatar"), "avatar");

    EXPECT_EQ(AssetsLoader::FormatMemoryChange(-12), "Last Action: -12 MB");
    // Zero counts as a rise and gets a plus sign. Whole numbers show no decimals, while 2.34 is
    // cut to 2.3.
    EXPECT_EQ(AssetsLoader::FormatMemoryChange(0), "Last Action: +0 MB");
    EXPECT_EQ(AssetsLoader::FormatMemoryChange(2.34), "Last Action: +2.3 MB");
}

TEST_F(AssetsLoaderTest, ListsEveryBundleByFolderAndShowsTheRootFirst) {
    EXPECT_EQ(tool->CurrentCategory(), "[root]");
    EXPECT_EQ(tool->categoriesDropdown->Options().front(), "[root]");
    // The dropdown offers the same folders in the same order as the map of entries holds them.
    EXPECT_EQ(tool->BundleItemsPerCategory().Keys(), tool->categoriesDropdown->Options());

    AssetsLoaderItem& battle = BundleItem("[root]", "battle");
    EXPECT_EQ(battle.text->Text(), "battle");
    EXPECT_TRUE(battle.GetNode().IsActiveInHierarchy());
    AssetsLoaderItem& avatar = BundleItem("ui/hero", "ui/hero/avatar");
    EXPECT_EQ(avatar.text->Text(), "avatar");
    EXPECT_FALSE(avatar.GetNode().IsActive());

    // Switching the folder only flips which entries are active. The entries themselves live on, so
    // the references taken above stay valid.
    tool->LoadCategory("ui/hero");
    EXPECT_TRUE(avatar.GetNode().IsActive());
    EXPECT_FALSE(battle.GetNode().IsActive());
}

TEST_F(AssetsLoaderTest, LoadsAndUnloadsABundleAndTellsWhatItTook) {
    AssetsLoaderItem& avatar = BundleItem("ui/hero", "ui/hero/avatar");

    // One button serves both ways: the first press loads, the second unloads, and its text names
    // what the next press will do.
    avatar.ButtonPressed();
    WaitForTheAction();
    EXPECT_TRUE(avatar.IsLoaded());
    EXPECT_EQ(avatar.button->Text(), "Unload");
    // The cache is asked as well, so that the entry's own flag is not the only evidence of a load.
    EXPECT_NE(GrixAssets::AssetCache().GetGroups("ui/hero/avatar"), nullptr);
    EXPECT_TRUE(Status().starts_with("Took ") && Status().ends_with("ms")) << Status();
    EXPECT_TRUE(tool->lastActionMemoryCounter->Text().starts_with("Last Action: "));
    EXPECT_TRUE(tool->memoryCounter->Text().starts_with("MEM: "));

    avatar.ButtonPressed();
    WaitForTheAction();
    EXPECT_FALSE(avatar.IsLoaded());
    EXPECT_EQ(avatar.button->Text(), "Load");
    EXPECT_EQ(GrixAssets::AssetCache().GetGroups("ui/hero/avatar"), nullptr);
}

TEST_F(AssetsLoaderTest, RefreshBringsTheButtonsInLineAfterLoadingAFolder) {
    tool->LoadCategory("ui/hero");
    // LoadCategory above has already switched the entries, so the dropdown is brought to the same
    // folder silently, without announcing a change.
    tool->categoriesDropdown->SetValueSilently(
        static_cast<int>(std::ranges::find(tool->categoriesDropdown->Options(), "ui/hero") -
                         tool->categoriesDropdown->Options().begin()));

    tool->LoadAllBundlesInCategory();
    WaitForTheAction();
    // The load-all operation leaves the entries' own flags alone.
    for (AssetsLoaderItem* item : *tool->BundleItemsPerCategory().Find("ui/hero")) {
        EXPECT_FALSE(item->IsLoaded()) << item->BundleName();
    }

    tool->RefreshStatuses();
    for (AssetsLoaderItem* item : *tool->BundleItemsPerCategory().Find("ui/hero")) {
        EXPECT_TRUE(item->IsLoaded()) << item->BundleName();
        EXPECT_EQ(item->button->Text(), "Unload");
    }

    tool->UnloadAllBundles();
    WaitForTheAction();
    // Unloading everything needs a refresh too before the entries' flags are read.
    tool->RefreshStatuses();
    EXPECT_FALSE(BundleItem("ui/hero", "ui/hero/avatar").IsLoaded());
}

TEST_F(AssetsLoaderTest, KeepsOneLoadedResourceAndTimesAnUnloadOfNone) {
    ASSERT_FALSE(tool->ResourceItems().empty());
    tool->LoadResource("SceneList");
    // A second load of the same resource must not be held twice: the single unload below has to be
    // enough.
    tool->LoadResource("SceneList");
    EXPECT_TRUE(tool->IsLoadedResource("SceneList"));

    tool->UnloadResource("SceneList");
    EXPECT_FALSE(tool->IsLoadedResource("SceneList"));
    // The mark replaces the earlier status, so a text with "Took" can only come from the unload
    // that follows, of a resource that this test never loaded.
    tool->statusText->SetText("-");
    tool->UnloadResource("campaign_bot_config");
    EXPECT_TRUE(Status().starts_with("Took ")) << Status();
}

TEST_F(AssetsLoaderTest, LoadsADataSceneBesideItselfAndUnloadsIt) {
    ASSERT_EQ(tool->ContentAssetItems().size(), AssetsLoader::kContentAssets.size());
    AssetsLoaderItem& menuSetup = *tool->ContentAssetItems()[1];
    EXPECT_EQ(menuSetup.BundleName(), "MenuSetup");

    menuSetup.ButtonPressed();
    WaitForTheAction();
    EXPECT_NE(engine::Scene::Find("AssetsLoader_MenuSetup"), nullptr);
    EXPECT_NE(engine::Scene::FindComponent<AssetsLoaderObjectHolder>(), nullptr);

    menuSetup.ButtonPressed();
    WaitForTheAction();
    EXPECT_EQ(engine::Scene::Find("AssetsLoader_MenuSetup"), nullptr);
    // Only the data scene goes; the tool's own scene must outlive it.
    EXPECT_NE(engine::Scene::Find("AssetsLoader"), nullptr);
}

TEST_F(AssetsLoaderTest, ShowsOnlyTheChosenPage) {
    ASSERT_EQ(tool->tabs.size(), 3u);
    // The middle page has a neighbour on each side, and both must be hidden.
    tool->ChangeTab(1);
    for (size_t index = 0; index < tool->tabs.size(); ++index) {
        EXPECT_EQ(tool->tabs[index]->container->IsActive(), index == 1) << index;
        EXPECT_EQ(tool->tabs[index]->activeBackground->IsActive(), index == 1) << index;
    }
}

}  // namespace
}  // namespace grix
