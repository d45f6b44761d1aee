/*
 * Checks that blueprint references are found by their exact name, and that the instantiator puts
 * loaded content under its locator, once for each enable or setup. Loads finish over several
 * frames, so these tests start GrixAssets headless and step frames through LoadUntil.
 */
#include <functional>

#include <gtest/gtest.h>

#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "ui/bundles/AssetBundleBlueprintReferenceInstantiator.h"
#include "ui/bundles/AssetBundleBlueprintReferences.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

constexpr float kLoadSeconds = 10;

/// Steps frames as the game's root does, with the bundle load queue served each frame, until `done` holds.
bool LoadUntil(const std::function<bool()>& done) {
    return FrameLoop::StepUntil(
        [&] {
            // The queue is served before the condition is checked, so a load that finishes in this
            // frame is seen in this frame.
            GrixAssets::Update();
            return done();
        },
        kLoadSeconds);
}

TEST(AssetBundleBlueprintReferences, FindsANameOnlyAsItIsWritten) {
    AssetBundleBlueprintReferences references;
    references.namedReferences.push_back({"DragonIntro", AssetBundleBlueprintReference("ui/menus/quit_popup.xml")});

    EXPECT_NE(references.GetNamed("DragonIntro"), nullptr);
    EXPECT_EQ(references.GetNamed("dragonintro"), nullptr);
    EXPECT_EQ(references.GetAll().size(), 15u);
    // The fixed references come first, even though a named one was added to the list.
    EXPECT_EQ(references.GetAll().front(), &references.zozazIntro);
    EXPECT_TRUE(AssetBundleReferences().GetAll().empty());
}

TEST(AssetBundleBlueprintReferenceInstantiator, RebuildsItsContentOnEveryEnable) {
    GrixAssets::InitHeadless();
    engine::Assets::AddFile("tests/boss_icon.xml", R"(
        <AssetBundleBlueprintReferenceInstantiator blueprintReference="@startup/loading/ragnarok.xml"
            locator="#Locator" pendingGroup="#Pending" completeGroup="#Complete" assetBundleGroup="BossIcons">
          <Node name="Locator"/>
          <Node name="Pending"/>
          <Node name="Complete"/>
        </AssetBundleBlueprintReferenceInstantiator>)");
    Node& node = engine::Instantiate(Required(engine::Assets::Load<Node>("tests/boss_icon.xml")));
    const auto& instantiator = *node.GetComponent<AssetBundleBlueprintReferenceInstantiator>();
    const Node& locator = *node.Find("Locator");
    EXPECT_TRUE(LoadUntil([&] { return instantiator.IsInstantiated(); }));
    EXPECT_EQ(locator.ChildCount(), 1);
    EXPECT_TRUE(node.Find("Complete")->IsActive());
    EXPECT_FALSE(node.Find("Pending")->IsActive());

    // Enabling again loads again. The two extra frames give the old content time to go; if it
    // stayed, the locator would hold two children.
    node.SetActive(false);
    node.SetActive(true);
    EXPECT_TRUE(LoadUntil([&] { return instantiator.IsInstantiated(); }));
    FrameLoop::StepFrames(2);
    EXPECT_EQ(locator.ChildCount(), 1);
}

TEST(AssetBundleBlueprintReferenceInstantiator, HandsOverOnlyTheLatestSetup) {
    GrixAssets::InitHeadless();
    Node& node = Node::Create("Portrait");
    auto& instantiator = node.AddComponent<AssetBundleBlueprintReferenceInstantiator>();
    std::vector<std::string> given;
    // A null blueprint is recorded as "none", so a failed load would show in the comparison
    // instead of crashing the test.
    const auto collect = [&](Node* blueprint) { given.push_back(blueprint != nullptr ? blueprint->Name() : "none"); };

    instantiator.Setup(AssetBundleBlueprintReference("startup/loading/vanaheim.xml"), "Portraits", collect);
    // Follows the first setup with no frame between them, so that load is still pending when it is
    // replaced.
    instantiator.Setup(AssetBundleBlueprintReference("startup/loading/ragnarok.xml"), "Portraits", collect);
    EXPECT_TRUE(LoadUntil([&] { return !given.empty(); }));
    // Three more frames give the replaced load a chance to report late, which would add a second
    // name to the list.
    FrameLoop::StepFrames(3);

    EXPECT_EQ(given, (std::vector<std::string>{"ragnarok"}));
}

}  // namespace
}  // namespace grix
