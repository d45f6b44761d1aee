/*
 * Builds the booster row from its template over three products and follows its counters as the
 * player's inventory changes. The fixture creates the content, the player, the menus and the row,
 * in that order, and leaves the call to Init to each test. A test can thus fill the inventory or
 * shorten the product list first. The checks read the row's own group and labels.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Product.h"
#include "core/engine/RenderUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/store/screens/BoosterOverviewButton.h"
#include "progress/items/ItemProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The booster row's template over three buff products of the test's own, each paid with a booster of its own.
class BoosterOverviewButtonTest : public testing::Test {
protected:
    BoosterOverviewButtonTest() {
        // A fixed clock keeps the result independent of the day the tests run.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        const ItemConfig& reward = progression.Test().AddItem("booster_test_dust", ItemType::AbilityDust);
        for (int index = 0; index < 3; ++index) {
            const std::string id = "booster_test_" + std::to_string(index);
            // The addresses are kept because a test compares them with the items the row reports.
            boosters.push_back(&progression.Test().AddItem(id, ItemType::AbilityDust));
            progression.Test().AddProduct(id, {ItemAmountConfig(boosters.back(), 1)}, {ItemAmountConfig(&reward, 1)});
        }
        // Items and products are all added before Bind, and the products are looked up by the same
        // ids after it.
        progression.Test().Bind();
        userProgression = &progression.Make();
        menus = std::make_unique<TestMenus>(*userProgression);
        for (int index = 0; index < 3; ++index) {
            buffs.push_back(progression.Content().GetProduct("booster_test_" + std::to_string(index), true));
        }
        row = RenderUtil::InstantiateBlueprint<BoosterOverviewButton>(
            AssetBundleBlueprintReference("ui/store/booster_overview_button.xml"), "GuildBoss", &menus->SafeCanvas());
        Required(row, "the booster row's template");
    }

    void Init() {
        // Passes the current product list in two places, so a test that changes the list and calls
        // this again gives the row the new one.
        row->Init(buffs, {}, buffs, *userProgression, progression.Content(), menus->Menus(), menus->Menus().menuSetup,
                  "GuildBoss");
    }

    bool CountsShown() const { return row->buffItemCountGroup->IsActive(); }
    std::string Count(int index) const { return row->buffItemCounters[index]->Text(); }

    // The menus are built over the player that this object makes, and being declared later they
    // are destroyed first.
    TestProgression progression;
    UserProgression* userProgression = nullptr;
    std::unique_ptr<TestMenus> menus;
    std::vector<const ItemConfig*> boosters;
    BoosterOverviewButton::Products buffs;
    BoosterOverviewButton* row = nullptr;
};

TEST_F(BoosterOverviewButtonTest, TheCountsShowOnlyWhileABoosterIsHeldAndFollowTheInventory) {
    Init();
    ASSERT_EQ(row->GetBuffItems(), boosters) << "each card's booster is the first item of its price";
    EXPECT_FALSE(CountsShown()) << "none of the three is held";
    EXPECT_FALSE(row->IsNonZero());

    progression.Player().items.AddItem(boosters[1], 4);
    // The row picks up the change while a frame runs, so the checks need this step after the
    // inventory call.
    engine::FrameLoop::Step();
    EXPECT_TRUE(CountsShown()) << "a booster that arrives shows within a frame";
    // One held booster brings up the whole group, so the other two cards show a zero instead of
    // hiding.
    EXPECT_EQ(Count(0), "0");
    EXPECT_EQ(Count(1), "4");
    EXPECT_EQ(Count(2), "0");

    progression.Player().items.ConsumeAll(boosters[1]);
    engine::FrameLoop::Step();
    EXPECT_FALSE(CountsShown());
    EXPECT_EQ(Count(1), "0");
}

TEST_F(BoosterOverviewButtonTest, ASecondInitStartsTheRowAgain) {
    // The items are there before Init and no frame is stepped afterwards, so Init itself has to
    // read the inventory.
    progression.Player().items.AddItem(boosters[2], 7);
    Init();
    EXPECT_TRUE(CountsShown());
    EXPECT_EQ(Count(2), "7");
    // Drops the third product, whose booster is the one held. The two that remain have a count of
    // zero, which hides the group again.
    buffs.pop_back();
    Init();
    EXPECT_EQ(row->GetBuffItems().size(), 2u);
    EXPECT_FALSE(CountsShown()) << "the booster held belongs to no card now";
}

}  // namespace
}  // namespace grix
