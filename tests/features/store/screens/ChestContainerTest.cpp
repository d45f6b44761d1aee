/*
 * Follows a chest through the places that show one: the container itself, a phase of a progress
 * bar and the claim popup, with the tags and modifiers of boosted rewards checked first. The
 * fixture loads the sample content and puts the menus over a new player. Rewards are taken from
 * sample products and handed on as plain or shared pointers. Presses are made by calling the
 * handlers directly, and a counter captured by the action shows whether it ran.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "core/engine/RenderUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/store/screens/BoostedRewardSetup.h"
#include "features/store/screens/ChestContainer.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

class ChestContainerTest : public testing::Test {
protected:
    ChestContainerTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        // The content is loaded before the player and the menus are made from it.
        SampleContent::Load(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
    }

    const MenuSetup& MenusSetup() { return menus->Menus().menuSetup; }
    // Looks a label up by the name of its node, so the names in the templates must match the ones
    // used in these tests.
    std::string Text(AModal& screen, const std::string& name) {
        return Required(Required(screen.GetNode().FindDescendant(name)).GetComponent<engine::Label>()).Text();
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
};

TEST_F(ChestContainerTest, TheOverrideModifierNamesKnownUnitsThenRacesRolesAndColours) {
    BoostedRewardSetup setup;
    // Five names go in and four tags come out, because unit_nobody is not in the content. The
    // order is units, races, roles, colours, whatever order the fields are filled in.
    setup.units = {"unit_bear", "unit_nobody"};
    setup.races = {UnitRace::Beasts};
    setup.roles = {UnitRole::Tank};
    setup.colors = {UnitElement::RED};
    EXPECT_EQ(setup.GetTags(progression.Content()), (std::vector<std::string>{"unit_bear", "Beasts", "Tank", "RED"}))
        << "the unknown unit is left out";
    const std::vector<RewardModifierConfig> modifiers = setup.GetOverrideRewardModifiers(progression.Content());
    ASSERT_EQ(modifiers.size(), 1u);
    ASSERT_TRUE(modifiers[0].itemFilters.has_value());
    EXPECT_EQ(modifiers[0].itemFilters->filters.size(), 1u) << "one filter with all the tags";
    EXPECT_GT(modifiers[0].weightPercentage, 100) << "a pretended boost raises the chance";
}

TEST_F(ChestContainerTest, ThePressActionStaysUntilAnotherIsGivenOrTheContainerIsReset) {
    UiStage stage;
    // The locators and the group refer to the child nodes by name. The Ui node starts inactive, so
    // finding it active later shows that Init switched it on.
    stage.ShowXml(R"(<Node name="Holder" with="Rect ChestContainer" size="200 200" locator="#Model"
                          itemLocator="#Item" uiGroup="#Ui">
                       <Node name="Model" with="Rect"/>
                       <Node name="Item" with="Rect"/>
                       <Node name="Ui" with="Rect" active="false"/>
                     </Node>)");
    ChestContainer& container = stage.Get<ChestContainer>("Holder");
    const std::shared_ptr<const Product> gold = progression.Content().GetProduct("product_gold_1", true);
    // Init receives a raw pointer, so this local keeps the reward alive while the container may
    // still use it.
    const std::shared_ptr<const Reward> goldReward = gold->GetReward(1);
    int pressed = 0;
    container.Init(goldReward.get(), MenusSetup(), true, true, true, [&pressed] { pressed++; }, "Test");
    Step();
    EXPECT_EQ(container.GetChest(), nullptr) << "no chest: its first item instead";
    EXPECT_TRUE(Required(container.GetNode().FindDescendant("Ui")).IsActive());
    container.OnChestButton();
    EXPECT_EQ(pressed, 1);

    const std::shared_ptr<const Reward> chestReward =
        progression.Content().GetProduct("product_chest_1", true)->GetReward(1);
    // An empty action leaves the earlier one in place, so the next press takes the counter from 1
    // to 2.
    container.Init(chestReward.get(), MenusSetup(), false, true, true, {}, "Test");
    Step();
    container.OnChestButton();
    EXPECT_EQ(pressed, 2) << "the action stays until another is given";
    // Reset drops the stored action; the press after it must be harmless and leave the counter at
    // 2.
    container.Reset();
    container.OnChestButton();
    EXPECT_EQ(pressed, 2);
}

TEST_F(ChestContainerTest, AProgressBarPhaseShowsItsChestInTheHolderOfItsPlaceButNotOnceCompleted) {
    ProgressBarPhase& phase = Required(RenderUtil::InstantiateBlueprint<ProgressBarPhase>(
        AssetBundleBlueprintReference("ui/widgets/progress_bar_phase.xml"), "Test", &menus->SafeCanvas()));
    Node& made = phase.GetNode();
    const std::shared_ptr<const Reward> chestReward =
        progression.Content().GetProduct("product_chest_1", true)->GetReward(1);
    // The holder node has to exist, but the result is null when no chest sits in it, which lets
    // the checks below tell the two holders apart.
    const auto chestIn = [&](const char* holder) {
        return Required(made.FindDescendant(holder)).GetComponentInChildren<ChestContainer>(true);
    };

    // The second argument marks the last phase. A completed phase shows its chest when this is
    // true and none when it is false.
    phase.ShowReward(ProgressBarPhase::PhaseState::Completed, false, {}, MenusSetup(), chestReward.get(), "Test");
    Step();
    EXPECT_EQ(chestIn("ChestHolder"), nullptr) << "a completed phase before the last shows no chest";

    int pressed = 0;
    // The same phase object is shown again in another state, so ShowReward has to work on a phase
    // that was already set up.
    phase.ShowReward(
        ProgressBarPhase::PhaseState::Current, false, [&pressed] { pressed++; }, MenusSetup(), chestReward.get(),
        "Test");
    Step();
    ChestContainer& chest = Required(chestIn("ChestHolder"));
    chest.OnChestButton();
    EXPECT_EQ(pressed, 1) << "the chest takes the phase's press action";
    EXPECT_EQ(chestIn("LastChestHolder"), nullptr);
    EXPECT_FALSE(Required(made.FindDescendant("Spinner")).IsActive());

    // As the last phase, the chest goes into a holder of its own, LastChestHolder, instead of
    // ChestHolder.
    phase.ShowReward(ProgressBarPhase::PhaseState::Completed, true, {}, MenusSetup(), chestReward.get(), "Test");
    Step();
    EXPECT_NE(chestIn("LastChestHolder"), nullptr) << "the last phase keeps its chest once completed";
}

TEST_F(ChestContainerTest, TheClaimPopupShowsThePhasePlaceFromOneAndNoNextScoreAtTheLastTier) {
    ClaimRewardPopup& popup = Required(menus->Menus().GetClaimDailyRewardPopup());
    int claims = 0;
    // The popup is opened first and its two sections are filled afterwards, as separate calls.
    popup.Show(
        "", "term:events/event_claim_daily_reward_header", "term:events/event_claim_daily_reward_description",
        progression.Content().GetProduct("product_chest_1", true)->GetReward(1), [&claims] { claims++; }, {},
        "ClaimRewardPopup");
    Step();
    ASSERT_TRUE(popup.IsOpen());
    // The place is passed counting from zero and shown counting from one, so 0 reads as "1".
    popup.ShowPhaseResultSection(0, 950);
    // The flag for the last tier wins over the number: 200 is passed as the next score, yet a dash
    // is shown.
    popup.ShowMilestoneSection(120, 200, true);
    EXPECT_EQ(Text(popup, "Position"), "1");
    EXPECT_EQ(Text(popup, "Score"), "950");
    EXPECT_EQ(Text(popup, "MilestoneScore"), "120");
    EXPECT_EQ(Text(popup, "MilestoneNext"), "-");
    EXPECT_EQ(Text(popup, "ChestName"), "Oak chest");

    // The press runs the claim action once and leaves the popup open, so whoever passed the action
    // has to close it.
    popup.OnButtonPressed();
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(popup.IsOpen()) << "the caller closes it after its claim";
}

}  // namespace
}  // namespace grix
