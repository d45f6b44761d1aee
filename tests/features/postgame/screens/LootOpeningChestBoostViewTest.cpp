/*
 * Plays the boost information of a chest on a small stage and follows the small and the large
 * badge through it. The fixture sets short durations, loads both badge blueprints and hands them
 * to the view through Init, then builds a ChestView whose reward has one modifier. The test runs
 * BoostInfoSequence twice on the same view, looking at the badges after one frame and again after
 * the timed part, so the second chest shows whether the badges are reused.
 */
#include <memory>

#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/postgame/screens/ChestView.h"
#include "features/postgame/screens/LootOpeningChestBoostView.h"
#include "features/postgame/screens/LootOpeningMenuSetup.h"
#include "features/store/screens/BoostedRewardSetup.h"
#include "features/store/screens/ChestContainer.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

/// The boost information of a boosted chest on a stage of its own, with the widgets and effects of the setup.
class LootOpeningChestBoostViewTest : public testing::Test {
protected:
    LootOpeningChestBoostViewTest() {
        // The view's component is named in the XML below and the badges are loaded as assets, so
        // the client's types are registered before either.
        RegisterClientTypes();
        menus = std::make_unique<TestMenus>(progression.Make());
        // The two durations add up to 1 second, which the test outlasts by stepping 1.2 seconds.
        boostSetup.boostInfoAtChestDuration = 0.5f;
        boostSetup.boostInfoChestToBottomDuration = 0.5f;
        // The setup keeps a pointer to a neighbouring member, so a test may still change
        // `boostSetup` after this line.
        menuSetup.boostedRewardSetup = &boostSetup;
        stage.ShowXml(R"(
          <LootOpeningChestBoostView name="Boost" with="Rect" chestBoostLocator="#Locator"
                                     chestBoostContainer="#Container" chestBoostTarget="#Target"
                                     chestBoostInfoLocator="#Info">
            <Node name="Locator" with="Rect"><Node name="Container" with="Rect"/></Node>
            <Node name="Target" with="Rect" position="0 -300 0"/>
            <Node name="Info" with="Rect"/>
            <Node name="Chest" with="Rect"/>
          </LootOpeningChestBoostView>)");
        view = &stage.Get<LootOpeningChestBoostView>("Boost");
        menuSetup.chestBoostBlueprint = engine::Assets::Load<Node>("ui/store/chest_boost.xml");
        menuSetup.chestBoostBigBlueprint = engine::Assets::Load<Node>("ui/store/chest_boost_big.xml");
        // Init comes after the blueprints are in `menuSetup`, so the view is handed a complete
        // setup.
        view->Init(menuSetup, nullptr, progression.Content(), *progression.progression, nullptr, "BoostTest");
        auto reward = std::make_shared<RewardResult>();
        reward->rewardModifiers.emplace_back();
        chest = std::make_shared<ChestView>(&stage.Find("Chest"), lootSetup, std::make_shared<ChestResult>(), reward,
                                            "BoostTest");
        // One plain node serves as both the chest's scale root and its transform, so the badge has
        // a chest to follow without a chest model being loaded.
        chest->scaleRoot = &stage.Find("Chest");
        chest->chestTransform = &stage.Find("Chest");
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    UiStage stage;
    MenuSetup menuSetup;
    BoostedRewardSetup boostSetup;
    LootOpeningMenuSetup lootSetup;
    LootOpeningChestBoostView* view = nullptr;
    std::shared_ptr<ChestView> chest;
};

TEST_F(LootOpeningChestBoostViewTest, TheSmallBadgeRidesWithTheChestThenTheLargeOneShowsAndBothAreMadeOnce) {
    // The second round starts with the small badge off and the large one on, as the first left
    // them, so the sequence has to put both back to their starting state.
    for (int chestIndex = 0; chestIndex < 2; ++chestIndex) {
        SCOPED_TRACE(chestIndex);
        view->StartRoutine(view->BoostInfoSequence(chest));
        engine::FrameLoop::Step();
        // Both badges exist after the first frame, although the large one is still hidden.
        ASSERT_NE(view->GetChestBoost(), nullptr);
        ASSERT_NE(view->GetChestBoostBig(), nullptr);
        EXPECT_TRUE(view->GetChestBoost()->GetNode().IsActive());
        EXPECT_FALSE(view->GetChestBoostBig()->GetNode().IsActive());

        StepSeconds(1.2f);
        EXPECT_FALSE(view->GetChestBoost()->GetNode().IsActive());
        EXPECT_TRUE(view->GetChestBoostBig()->GetNode().IsActive());
        // The count is still 1 in the second round, so the sequence has not added another badge
        // beside the first.
        EXPECT_EQ(stage.Find("Container").ChildCount(), 1);
        EXPECT_EQ(stage.Find("Info").ChildCount(), 1);
    }
}

}  // namespace
}  // namespace grix
