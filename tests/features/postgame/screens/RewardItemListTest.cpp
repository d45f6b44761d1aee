/*
 * Populates a reward item list from plain reward items and checks the rows, the holders and the
 * progress bars that come out. The fixture builds the content with one rare creature stone, binds
 * it and only then loads the list. The tests read results in two ways: through the holders that
 * Populate returns in item order, and through the children of the list's row root.
 */
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/items/GemTransmutationConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/postgame/logic/ActiveRewardsState.h"
#include "features/postgame/screens/RewardItemHolder.h"
#include "features/postgame/screens/RewardItemList.h"
#include "features/units/screens/UnitProgressBar.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestPlayer.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

/// A reward item list on a stage, over a small content whose rare shards convert 10 into 1 key.
class RewardItemListTest : public testing::Test {
protected:
    RewardItemListTest() : menuSetup(Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json"))) {
        stone = &test.AddItem("stone_fox", ItemType::CreatureStone, Rarity::Rare);
        test.Bind();
        list = &Required(stage.Show("ui/postgame/reward_item_list.xml").GetComponent<RewardItemList>());
    }

    // The item points at the fixture's own gold, so it must not outlive the fixture.
    RewardItem Gold(int amount) const { return RewardItem{.item = &test.gold, .amount = amount}; }

    std::vector<int> RowSizes() const {
        std::vector<int> sizes;
        for (const Node* row : list->rows->Children()) {
            sizes.push_back(static_cast<int>(row->Children().size()));
        }
        return sizes;
    }

    TestPlayer test;
    // Declared after the player, so it is destroyed first, while the items its holders were built
    // from still exist.
    UiStage stage;
    const MenuSetup& menuSetup;
    const ItemConfig* stone = nullptr;
    RewardItemList* list = nullptr;
};

TEST_F(RewardItemListTest, FillsRowsOfTheGivenWidthWithHoldersShrunkForTheirPopIn) {
    std::vector<RewardItem> items(9, Gold(5));
    items[2].boosted = true;
    const std::vector<RewardItemHolder*> holders =
        list->Populate(items, 4, 30, true, menuSetup, test.content, "LootOpeningMenu");
    ASSERT_EQ(holders.size(), 9u);
    // Nine items at four to a row make 4 + 4 + 1; the last row is not padded.
    EXPECT_EQ(RowSizes(), (std::vector<int>{4, 4, 1}));
    EXPECT_TRUE(holders[2]->IsRewardItemBoosted());
    EXPECT_FALSE(holders[0]->IsRewardItemBoosted());
    EXPECT_FLOAT_EQ(holders[0]->GetNode().LocalScale().x, 0.001f);
    EXPECT_EQ(holders[0]->GetProgressBar(), nullptr) << "gold has no bar";

    EXPECT_TRUE(list->Populate({}, 4, 0, true, menuSetup, test.content, "LootOpeningMenu").empty());
    // The old rows are looked for after a frame step, so they need not vanish within Populate
    // itself.
    engine::FrameLoop::Step();
    EXPECT_TRUE(list->rows->Children().empty()) << "an empty population clears the old rows";
}

TEST_F(RewardItemListTest, UnitShardsShowTheirProgressOrTheirConversionIntoKeys) {
    test.content.gemTransmutationConfig = std::make_unique<GemTransmutationConfig>();
    // A reference into the live content, so the change of rate further down takes effect at the
    // next Populate.
    GemTransmutationConfig& transmutation = *test.content.gemTransmutationConfig;
    transmutation.gemAmounts = {10};
    transmutation.keyAmounts = {1};
    const RewardItem growing{.item = stone, .amount = 3, .inventoryAmountBeforeCountUp = 4, .needed = 20};
    const RewardItem maxed{.item = stone, .amount = 13, .inventoryAmountBeforeCountUp = 5, .maxedOut = true};
    const std::vector<RewardItem> items{growing, maxed};

    const std::vector<RewardItemHolder*> holders =
        list->Populate(items, 4, 0, true, menuSetup, test.content, "LootOpeningMenu");
    ASSERT_EQ(holders.size(), 2u);
    ASSERT_NE(holders[0]->GetProgressBar(), nullptr);
    ASSERT_NE(holders[1]->GetProgressBar(), nullptr);
    // The amount before the count-up plus the reward: 4 + 3 = 7 of the 20 needed. The trailing
    // space is part of the compared text.
    EXPECT_EQ(holders[0]->GetProgressBar()->progressText->Text(), "7/20 ");
    // A maxed unit shows what is left over after whole keys: 5 + 13 = 18, and 18 - 10 = 8 towards
    // the next one.
    EXPECT_EQ(holders[1]->GetProgressBar()->progressText->Text(), "8/10 ") << "18 shards, 10 to a key";

    transmutation.gemAmounts = {1};
    EXPECT_EQ(list->Populate(items, 4, 0, true, menuSetup, test.content, "g")[1]->GetProgressBar(), nullptr)
        << "a rarity converting a single shard has no bar";
    // With the flag off even the growing unit, which had a bar above, gets none.
    EXPECT_EQ(list->Populate(items, 4, 0, false, menuSetup, test.content, "g")[0]->GetProgressBar(), nullptr);
}

}  // namespace
}  // namespace grix
