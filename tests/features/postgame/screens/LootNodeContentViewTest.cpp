/*
 * Sets up one LootNodeContentView twice with the same two-item reward and plays the part of the
 * scroll list by telling its placeholders that they come into view or leave it. A placeholder
 * holds an icon while it is visible and none afterwards, and the second pass shows that places do
 * not pile up.
 */
#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/postgame/screens/LootNodeContentView.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestPlayer.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/lists/ScrollCulling.h"

namespace grix {
namespace {

TEST(LootNodeContentView, ListsEveryItemOnceAndLendsAnIconToEachPlaceInView) {
    TestPlayer test;
    // The looks stand on the stack ahead of the stage, so they outlive the view and its icons.
    Item goldLook;
    goldLook.id = test.gold.id;
    const_cast<ItemConfig&>(test.gold).asset = &goldLook;
    Item gemsLook;
    gemsLook.id = test.gems.id;
    const_cast<ItemConfig&>(test.gems).asset = &gemsLook;
    test.Bind();
    UiStage stage;
    const MenuSetup menuSetup;
    LootNodeContentView& view =
        Required(stage.Show("ui/postgame/loot_node_content_view.xml").GetComponent<LootNodeContentView>());

    Reward reward;
    reward.loot = Loot::CreateFromItemAmounts({{&test.gold, 50}, {&test.gems, 5}});
    for (int setup = 0; setup < 2; ++setup) {
        SCOPED_TRACE(setup);
        view.Setup(reward, test.player, test.content, menuSetup, nullptr, false, "LootNodePopup");
        ASSERT_EQ(view.Items().size(), 2u);
        const std::vector<CullablePlaceholderElement*> places =
            view.GetNode().GetComponentsInChildren<CullablePlaceholderElement>(true);
        ASSERT_EQ(places.size(), 2u) << "a new set-up replaces the places";
        for (CullablePlaceholderElement* place : places) {
            place->OnSetVisible(true);
            // The cast gives null both for a place without an object and for one that holds
            // something other than an icon, so one check covers both.
            EXPECT_NE(dynamic_cast<ItemIcon*>(place->GetObject()), nullptr);
        }
        places.front()->OnSetVisible(false);
        EXPECT_EQ(places.front()->GetObject(), nullptr) << "out of view, the icon goes back to the pool";
        engine::FrameLoop::Step();
    }
}

}  // namespace
}  // namespace grix
