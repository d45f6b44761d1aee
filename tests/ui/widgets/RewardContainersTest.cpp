/*
 * Shows reward containers and reward lists from their templates on a stage and checks what ends up
 * visible in them: chests, loot items, plain rewards, maxed marks and whole rows. The fixture
 * gives gold a look and lends the loaded menu setup; a test first hands that setup to a container
 * or list, then the reward, and reads the widget's public groups, labels and locators. The layout
 * test stands apart, as it measures a list built from inline XML.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/items/ChestConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/layout/Layout.h"
#include "progress/rewards/ItemAmount.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestPlayer.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/rewards/RewardContainer.h"
#include "ui/widgets/rewards/RewardList.h"
#include "ui/widgets/rewards/RewardListLayout.h"

namespace grix {
namespace {

/// The menu setup's reward templates on a stage, showing items of a small content.
class RewardContainersTest : public testing::Test {
protected:
    RewardContainersTest() : menuSetup(Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json"))) {
        // The config stores a pointer to this look, so the look is a member and not a local of the
        // constructor.
        goldLook.id = "gold";
        goldLook.icon = LazySprite("emoji:🪙");
        const_cast<ItemConfig&>(test.gold).asset = &goldLook;
        test.Bind();
    }

    // The two-argument Init passes on the menu setup and the multiplier, so it comes before any
    // Init that shows a reward. Each call shows the template anew.
    RewardContainer& ShowContainer(int multiplier) {
        auto& container = *stage.Show("ui/widgets/reward_container.xml").GetComponent<RewardContainer>();
        container.Init(menuSetup, multiplier);
        return container;
    }

    /// The large amount label of the slot's icon, or "hidden".
    static std::string AmountOf(const ItemIcon* icon) {
        // Activity is judged in the hierarchy, so a label under a switched-off parent also reads
        // "hidden". The icon must not be null.
        const engine::Label& label = *icon->GetAmountText()->amountText;
        return label.GetNode().IsActiveInHierarchy() ? label.Text() : "hidden";
    }

    TestPlayer test;
    Item goldLook;
    UiStage stage;
    const MenuSetup& menuSetup;
};

// The count is written for both multipliers and only its overlay group is switched: with 1 the
// label still reads "1", but the group around it is off. A chest makes no item icon, hence the
// null.
TEST_F(RewardContainersTest, AChestShowsHowManyAreBoughtOnlyAboveOne) {
    ChestConfig chest;
    ChestReward chestReward;
    chestReward.chest = &chest;

    for (const int multiplier : {3, 1}) {
        SCOPED_TRACE(multiplier);
        RewardContainer& container = ShowContainer(multiplier);

        container.Init(&chestReward, "Test");

        EXPECT_EQ(container.overlayGroup->IsActive(), multiplier > 1);
        EXPECT_EQ(container.amountText->Text(), std::to_string(multiplier));
        EXPECT_EQ(container.GetItemIcon(), nullptr);
    }
}

// A chest brings its own ring: the rarity frame of an item slot would stand as a square behind it.
TEST_F(RewardContainersTest, AChestStandsWithoutTheItemsFrame) {
    // One container takes the chest first and gold second, so the frame has to be switched back on
    // as well as off.
    RewardContainer& container = ShowContainer(1);
    const engine::UiImage& frame = *container.lutRankImages.at(0);
    ChestConfig chest;
    ChestReward chestReward;
    chestReward.chest = &chest;
    Reward gold;
    gold.loot.emplace().items["gold"] = {&test.gold, 1, 40, 40};

    container.Init(&chestReward, "Test");
    EXPECT_FALSE(frame.GetNode().IsActiveInHierarchy());

    container.Init(&gold, "Test");
    EXPECT_TRUE(frame.GetNode().IsActiveInHierarchy());
}

// With probability 1 the 5 pieces are certain, and 5 x 2 = 10 is shown. With 0.5 none is certain,
// so the amount is "0" and not an average.
TEST_F(RewardContainersTest, ALootItemShowsItsCertainAmountTimesTheMultiplier) {
    RewardContainer& container = ShowContainer(2);
    const struct {
        float probability;
        const char* shown;
    } cases[] = {{1, "10"}, {0.5f, "0"}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.probability);
        const LootItem lootItem{&test.gold, c.probability, 5, 5};

        container.Init(lootItem, 0, false, "Test");
        engine::FrameLoop::Step();

        ASSERT_NE(container.GetItemIcon(), nullptr);
        EXPECT_EQ(container.GetItemIcon()->GetNode().Parent(), container.itemLocator.Get());
        EXPECT_EQ(AmountOf(container.GetItemIcon()), c.shown);
        // Both cases go through the same container, so a single child proves that the second Init
        // replaced the first icon and did not add to it.
        EXPECT_EQ(container.itemLocator->ChildCount(), 1);
    }
}

TEST_F(RewardContainersTest, AFirstLootItemOrNothingStandsForAPlainReward) {
    RewardContainer& container = ShowContainer(1);
    Reward reward;
    reward.loot.emplace().items["gold"] = {&test.gold, 1, 40, 40};

    container.Init(&reward, "Test");
    engine::FrameLoop::Step();
    EXPECT_EQ(AmountOf(container.GetItemIcon()), "40");

    // Init takes pointers to more than one reward type, so a bare nullptr would not tell the
    // compiler which overload is meant. A null reward empties the container that showed 40 before.
    container.Init(static_cast<const Reward*>(nullptr), "Test");
    engine::FrameLoop::Step();
    EXPECT_EQ(container.GetItemIcon(), nullptr);
    EXPECT_EQ(container.itemLocator->ChildCount(), 0);
}

TEST_F(RewardContainersTest, AnIconWithABarGoesToItsOwnLocator) {
    RewardContainer& container = ShowContainer(1);

    container.Init(ItemAmountConfig(&test.gems, 3), true, "Test");

    EXPECT_EQ(container.GetItemIcon()->GetNode().Parent(), container.itemWithBarLocator.Get());
}

// Exactly one of the three groups is active in each row of the table. When both flags are set,
// maxed wins over can-be-maxed; with showMaxedOut off both flags are ignored and the bar stays.
TEST_F(RewardContainersTest, TheMaxedMarksTakeThePlaceOfTheBar) {
    RewardContainer& container = ShowContainer(1);
    const struct {
        bool showMaxedOut, isMaxedOut, canBeMaxedOut;
        bool bar, maxed, canBeMaxed;
    } cases[] = {
        {true, true, false, false, true, false},
        {true, false, true, false, false, true},
        {true, true, true, false, true, false},
        {false, true, true, true, false, false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.showMaxedOut << c.isMaxedOut << c.canBeMaxedOut);

        // The container is kept across the rows, so each call must also switch off what the row
        // before had switched on.
        container.ShowProgressBar(3, 10, 0, c.showMaxedOut, c.isMaxedOut, c.canBeMaxedOut);

        EXPECT_EQ(container.progressBarGroup->IsActive(), c.bar);
        EXPECT_EQ(container.maxedGroup->IsActive(), c.maxed);
        EXPECT_EQ(container.canBeMaxedGroup->IsActive(), c.canBeMaxed);
    }
}

TEST_F(RewardContainersTest, ARowOfRewardsIsRebuiltByEachSetupAndExtendedByAdd) {
    auto& list = *stage.Show("ui/widgets/reward_list.xml").GetComponent<RewardList>();
    const std::vector<ItemAmountConfig> amounts{{&test.gold, 100}, {&test.gems, 1}};
    const std::vector<ItemMinMaxAmount> ranges{{&goldLook, 2, 5}};

    // The same two amounts are set up twice: 2 icons from the last Setup plus 1 from Add make 3,
    // where a Setup that only appended would give 5.
    list.Setup(amounts, menuSetup, "Test");
    list.Setup(amounts, menuSetup, "Test");
    list.Add(ranges, menuSetup, "Test", false);
    engine::FrameLoop::Step();

    ASSERT_EQ(list.GetItemIcons().size(), 3U);
    EXPECT_EQ(list.itemList->ChildCount(), 3);
    EXPECT_EQ(AmountOf(list.GetItemIcons()[0]), "100");
    // A single gem hides its amount label, while a range is written with both of its ends.
    EXPECT_EQ(AmountOf(list.GetItemIcons()[1]), "hidden");
    EXPECT_EQ(AmountOf(list.GetItemIcons()[2]), "2-5");

    list.Setup();
    EXPECT_TRUE(list.GetItemIcons().empty());
}

// False from UseIcon means that a model is shown. It is false for a unit's gem and for the look
// with the id "item_rare_gem", and true for gold by either way of naming it.
TEST_F(RewardContainersTest, StonesAndTheirStandInsShowAsModels) {
    const UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED);
    Item rareGem;
    rareGem.id = "item_rare_gem";

    EXPECT_FALSE(RewardList::UseIcon({nullptr, &rareGem}));
    EXPECT_FALSE(RewardList::UseIcon(fox.gem->ToItemVisuals()));
    EXPECT_TRUE(RewardList::UseIcon({nullptr, &goldLook}));
    EXPECT_TRUE(RewardList::UseIcon(test.gold.ToItemVisuals()));
}

TEST_F(RewardContainersTest, AHeaderedRowIsAsWideAsTheWiderOfItsTwoParts) {
    // Builds a list with the given number of boxes, each 80 by 60 and without spacing, so 4 boxes
    // make a row 320 wide. The header text stays the same.
    const auto show = [&](int items) -> RewardListLayout& {
        std::string row;
        for (int i = 0; i < items; ++i) {
            row += R"(<Rect width="80" height="60"/>)";
        }
        Node& root =
            stage.ShowXml(R"(<RewardListLayout with="Column" header="#Header" itemList="#Items" minimumWidth="500">
              <Label name="Header" fontSize="20" wrap="false" text="Rewards"/>
              <Row name="Items" spacing="0">)" +
                          row + "</Row></RewardListLayout>");
        return *root.GetComponent<RewardListLayout>();
    };

    const RewardListLayout& narrow = show(0);
    const float headerWidth = Layout::PreferredLength(narrow.header->GetNode(), Axis::Horizontal);
    ASSERT_GT(headerWidth, 0);
    // The header must be narrower than four boxes, or the row would not be the wider part in the
    // second half. Its width is kept as a number, so nothing is read from the narrow list after
    // the stage shows the next one.
    ASSERT_LT(headerWidth, 320);
    EXPECT_FLOAT_EQ(narrow.minWidth(), headerWidth);
    EXPECT_FLOAT_EQ(narrow.preferredWidth(), headerWidth);

    const RewardListLayout& wide = show(4);
    // The minimum width follows the header alone and the preferred width the wider part, here the
    // row. The minimumWidth of 500 in the XML enters neither figure.
    EXPECT_FLOAT_EQ(wide.minWidth(), headerWidth);
    EXPECT_FLOAT_EQ(wide.preferredWidth(), 320);
    // Heights add up where widths compete: 60 for the boxes and 20 for the one-line header.
    EXPECT_FLOAT_EQ(wide.preferredHeight(), 60 + 20);
    EXPECT_FLOAT_EQ(wide.minHeight(), wide.preferredHeight());
    EXPECT_FLOAT_EQ(wide.flexibleWidth(), 0);
}

}  // namespace
}  // namespace grix
