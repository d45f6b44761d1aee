/*
 * Loads the next-reward panel from its markup, refreshes it with different positions in a run, and
 * checks which parts are on screen. One panel serves all cases in turn, so each case also checks
 * that nothing remains of the one before. A last refresh brings the chest back and taps it to open
 * the preview.
 */
#include <memory>

#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/crusade/screens/CrusadeNextReward.h"
#include "features/postgame/screens/LootChestView.h"
#include "features/store/screens/PurchasePopup.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

// The shipped panel, as both crusade screens include it: the chest of the set that ends ahead stands at the set's end
// while that end lies ahead of the run, drawn by the chest view under a button that previews what it holds.
TEST(CrusadeNextReward, TheChestOfTheSetThatEndsAheadIsShownWhereTheSetEnds) {
    RegisterClientTypes();
    TestProgression progression;
    // The content is loaded and bound to the sample looks before Make builds the player from it.
    SampleContent::Load(progression.Content());
    BindToSampleLooks(progression.Content());
    UserProgression& player = progression.Make();
    TestMenus menus(player);
    UiStage stage;
    stage.ShowXml(R"(<Column size="400 84"><Include name="Panel" src="ui/crusade/crusade_next_reward.xml"/></Column>)");
    auto& panel = stage.Get<CrusadeNextReward>("Panel");
    auto& chestView = stage.Get<LootChestView>("Chest");
    Node& setEnd = stage.Find("SetChest");
    Node& setButton = stage.Find("Tap");
    MenuSetup menuSetup;
    menuSetup.chestContainerBlueprint = engine::Assets::Load<Node>("ui/store/chest_container.xml");
    panel.Init(menus.Menus(), player, menuSetup, nullptr, "CrusadeNextRewardTest");

    auto chestReward = std::make_shared<Reward>();
    chestReward->chestReward.emplace().chest = progression.Content().GetChest("chest_iron");
    // Without a real chest here, the cases that expect no chest would pass for the wrong reason.
    ASSERT_NE(chestReward->chestReward->chest, nullptr);
    auto plainReward = std::make_shared<Reward>();

    // One position in the run, where completed, nextSet and total count battles. The chest is
    // expected when completed < nextSet, nextSet < total and the reward holds a chest. With 1, 2
    // and 4 both comparisons hold; with 2, 2 and 4 the first fails because the end is reached;
    // with 2, 4 and 4 the second fails because the set ends together with the run.
    struct Case {
        const char* what;
        int completed;
        int nextSet;
        int total;
        std::shared_ptr<const Reward> setReward;
        bool chestShown;
    };
    const Case cases[] = {
        {"the set's end ahead", 0, 2, 4, chestReward, true},
        {"one battle before the set's end", 1, 2, 4, chestReward, true},
        {"the set's end reached", 2, 2, 4, chestReward, false},
        {"the set ends with the chamber", 2, 4, 4, chestReward, false},
        {"a set reward without a chest", 0, 2, 4, plainReward, false},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        panel.Refresh(step.completed, step.nextSet, step.total, step.setReward, nullptr, "CrusadeNextRewardTest");
        engine::FrameLoop::Step();
        // An active view is not enough, as it may have no model or a hidden one, so the model
        // itself must be there and active too.
        const bool drawn = chestView.GetNode().IsActiveInHierarchy() && chestView.GetChestModel() != nullptr &&
                           chestView.GetChestModel()->IsActiveInHierarchy();
        EXPECT_EQ(drawn, step.chestShown) << "the set's chest model";
        // The place of the chest depends on the position alone. For the plain reward it is active
        // although no chest model is drawn in it.
        EXPECT_EQ(setEnd.IsActiveInHierarchy(), step.completed < step.nextSet && step.nextSet < step.total);
        // The count must stay at one after every refresh, and the check below reads child 0.
        ASSERT_EQ(setButton.ChildCount(), 1) << "the set's chest is pressed where it stands";
        EXPECT_EQ(setButton.GetChild(0).GetComponentInChildren<UiImage>() != nullptr, step.setReward == plainReward)
            << "its own icon only where no chest view draws the chest";
    }

    // The last case left the plain reward in place, so the panel goes back to the chest before the
    // tap.
    panel.Refresh(0, 2, 4, chestReward, nullptr, "CrusadeNextRewardTest");
    engine::FrameLoop::Step();
    stage.Click(setButton);
    PurchasePopup* preview = menus.Menus().GetPurchasePopup(false);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsOpen()) << "a tap on the set's chest shows what it holds";
}

}  // namespace
}  // namespace grix
