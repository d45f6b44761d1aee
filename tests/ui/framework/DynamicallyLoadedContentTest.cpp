/*
 * Fills a holder with a crest and content from two button templates, clears it and fills it again.
 * The holder treats a crest as enough to be instantiated, so content requested after it is not
 * made until Clear has run.
 */
#include <gtest/gtest.h>

#include "core/assets/GrixAssets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/controls/Button.h"
#include "ui/framework/DynamicallyLoadedContent.h"

namespace grix {
namespace {

using engine::Button;

TEST(DynamicallyLoadedContent, ACrestAloneCountsAsInstantiatedUntilCleared) {
    GrixAssets::InitHeadless();
    Node& node = Node::Create("PreGame");
    auto& view = node.AddComponent<DynamicallyLoadedContentView>();
    view.locator = &Node::Create("Content", &node);
    view.crestLocator = &Node::Create("Crest", &node);
    view.contentBlueprint = AssetBundleBlueprintReference("ui/menus/option_button_yellow.xml");
    view.crestBlueprint = AssetBundleBlueprintReference("ui/menus/option_button_red.xml");
    DynamicallyLoadedContent<Button, Button> holder(view);
    int shown = 0;

    holder.InstantiateCrest("PreGame", {}, [&](Button&) { ++shown; });
    // Makes no content, as the crest is already there, yet still reports back: one call from each
    // request brings the count to 2.
    holder.Instantiate("PreGame", {}, {}, {}, [&](Button&) { ++shown; });
    EXPECT_TRUE(holder.IsInstantiated());
    EXPECT_EQ(holder.Content(), nullptr);
    EXPECT_NE(holder.Crest(), nullptr);
    EXPECT_EQ(shown, 2);

    holder.Clear();
    // A frame is stepped before the children are counted, so a removal that finishes with the
    // frame is included.
    engine::FrameLoop::Step();
    EXPECT_EQ(view.crestLocator->ChildCount(), 0);
    holder.Instantiate("PreGame", std::function<void(Button&)>{}, std::function<void(Button&)>{});
    EXPECT_NE(holder.Content(), nullptr);
    EXPECT_EQ(view.locator->ChildCount(), 1);
}

}  // namespace
}  // namespace grix
