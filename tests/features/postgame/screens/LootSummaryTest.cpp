/*
 * Checks how the loot summary lays out won items and animates them in and out. The fixture loads
 * the summary's template onto a stage and initialises it, and each test hands it a list of kept
 * items and a list of converted ones. Layout turns the resulting node tree into strings, while Run
 * starts the summary's routines and returns a handle that tells when they end. Time moves on only
 * through Step and StepSeconds, so a test can look at the summary in the middle of an animation.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/items/GemTransmutationConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/postgame/logic/ActiveRewardsState.h"
#include "features/postgame/screens/LootItemsSize.h"
#include "features/postgame/screens/LootOpeningMenuSetup.h"
#include "features/postgame/screens/LootSummary.h"
#include "features/postgame/screens/RewardItemHolder.h"
#include "features/postgame/screens/RewardItemList.h"
#include "features/units/screens/UnitProgressBar.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestPlayer.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// The loot summary's template on a stage, over a small content.
class LootSummaryTest : public testing::Test {
protected:
    LootSummaryTest() : menuSetup(Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json"))) {
        test.Bind();
        summary = &Required(stage.Show("ui/postgame/loot_summary.xml").GetComponent<LootSummary>());
        summary->Init(menuSetup, setup, nullptr, nullptr, menus.Menus(), test.content, "LootOpeningMenu");
    }

    // Gives count separate entries of 5 gold each, so the argument sets how many holders appear
    // and not how much gold is won.
    std::vector<RewardItem> Gold(int count) const {
        return std::vector<RewardItem>(count, RewardItem{.item = &test.gold, .amount = 5});
    }

    /// The main list's children by name, and the sizes of its rows.
    std::vector<std::string> Layout() const {
        // A row is reduced to its number of children and other nodes keep their names, so a header
        // over a full row of four reads as "LootSummaryHeader", "4".
        std::vector<std::string> names;
        for (const Node* child : summary->summaryItems->GetNode().Children()) {
            names.push_back(child->Name() == "RewardItemRow" ? std::to_string(child->Children().size())
                                                             : std::string(child->Name()));
        }
        return names;
    }

    engine::RoutineHandle Run(engine::Routine routine) { return summary->StartRoutine(std::move(routine)); }

    // Declared first and so destroyed last: the summary on the stage is given this object's
    // content in Init.
    TestPlayer test;
    TestMenus menus;
    UiStage stage;
    const MenuSetup& menuSetup;
    LootOpeningMenuSetup setup;
    // Points into the tree that the stage shows; the constructor sets it before a test body runs.
    LootSummary* summary = nullptr;
};

TEST_F(LootSummaryTest, ShowsTheHeaderThenRowsOfFourThenTheConvertedItemsAndPopsThemInOneByOne) {
    // The layout is read before any step, so Show must build all its rows before its first wait.
    // Five kept items split into rows of 4 and 1, and with the nine converted ones that makes 14
    // holders.
    engine::RoutineHandle show = Run(summary->Show(Gold(5), Gold(9)));
    EXPECT_EQ(Layout(), (std::vector<std::string>{"LootSummaryHeader", "4", "1", "TransmutedItems"}));
    ASSERT_EQ(summary->GetLootSummaryItems().size(), 14u);
    const RewardItemHolder& last = *summary->GetLootSummaryItems().back();
    EXPECT_EQ(last.GetNode().Parent()->Parent()->Parent()->Name(), "TransmutedItems") << "8 a row in the second list";

    // Items start at a scale of 0.001. After 0.1 seconds the first has begun to grow while the
    // fourteenth still waits; by 0.7 seconds the last is at full size and the routine has ended.
    StepSeconds(0.1f);
    EXPECT_GT(summary->GetLootSummaryItems()[0]->GetNode().LocalScale().x, 0.001f);
    EXPECT_FLOAT_EQ(last.GetNode().LocalScale().x, 0.001f) << "one by one";
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(last.GetNode().LocalScale().x, 1);
    EXPECT_FALSE(show.IsRunning());

    engine::RoutineHandle out = Run(summary->AnimateOut());
    StepSeconds(0.9f);
    EXPECT_FALSE(out.IsRunning());
    // The tree is read one frame after the routine ends, so the check does not demand that the
    // nodes vanish within the same frame.
    Step();
    EXPECT_TRUE(Layout().empty()) << "the shrink-away clears the summary";
}

// "You got" never stands over a list with nothing in it: it comes in with the first item and goes with it.
TEST_F(LootSummaryTest, TheHeaderNeverStandsOverItemsNotYetOrNoLongerShown) {
    // Compares the header's scale with that of the largest item: if that item stands at 0.4, the
    // header may be at most 0.41. Null holders are skipped, and with no holder left the limit
    // falls to 0.01.
    const auto expectNoHeaderAlone = [this](const char* when) {
        float shownItem = 0;
        for (const Ref<RewardItemHolder>& holder : summary->GetLootSummaryItems()) {
            if (holder != nullptr) {
                shownItem = std::max(shownItem, holder->GetNode().LocalScale().x);
            }
        }
        for (const Node* child : summary->summaryItems->GetNode().Children()) {
            if (child->Name() == "LootSummaryHeader") {
                EXPECT_LE(child->LocalScale().x, shownItem + 0.01f) << when;
            }
        }
    };
    engine::RoutineHandle show = Run(summary->Show(Gold(3), {}));
    // The check comes before each step, so the state right after the start of the routine is
    // covered too.
    for (int frame = 0; frame < 40; ++frame) {
        expectNoHeaderAlone("coming in");
        Step();
    }
    ASSERT_FALSE(show.IsRunning());
    engine::RoutineHandle out = Run(summary->AnimateOut());
    for (int frame = 0; frame < 60 && out.IsRunning(); ++frame) {
        expectNoHeaderAlone("going");
        Step();
    }
}

TEST_F(LootSummaryTest, TheLayoutTableChoosesTheRowWidthTheHeaderAndTheScale) {
    // The single entry applies from 5, so the seven items below take it: no header, rows of 3, 3
    // and 1, and half scale.
    LootItemsSize table;
    table.datas.push_back(LootItemsSizeData{
        .showSummaryHeader = false, .maxItemsPerRow = 3, .itemsScale = Vector3(0.5f), .fromAmountGet = 5});
    summary->lootItemsSize = &table;

    summary->AddItemsToLootSummary(Gold(7), {});
    EXPECT_EQ(Layout(), (std::vector<std::string>{"3", "3", "1"}));
    EXPECT_FLOAT_EQ(summary->summaryItems->GetNode().LocalScale().x, 0.5f);

    summary->Clear();
    Step();
    // With no items the entry's threshold of 5 is not reached, so the header that it turns off is
    // back.
    engine::RoutineHandle show = Run(summary->Show({}, {}));
    EXPECT_EQ(Layout(), (std::vector<std::string>{"LootSummaryHeader"})) << "no entry for no items";
    Step();
    EXPECT_FALSE(show.IsRunning()) << "nothing to pop in";
}

TEST_F(LootSummaryTest, TheShardsLeftAfterAConversionWearTheirBarUnderTheirOwnIconAndTheConvertedOnesNone) {
    const ItemConfig& stone = test.AddItem("stone_fox", ItemType::CreatureStone, Rarity::Rare);
    // Bound again because the stone was added after the constructor had bound the content.
    test.Bind();
    test.content.gemTransmutationConfig = std::make_unique<GemTransmutationConfig>();
    test.content.gemTransmutationConfig->gemAmounts = {10};
    test.content.gemTransmutationConfig->keyAmounts = {1};
    // The amounts belong together: 860 converted stones at 10 stones for 1 key make the 86 keys
    // listed here.
    const std::vector<RewardItem> kept{
        {.item = &test.gold, .amount = 250},
        {.item = &stone, .amount = 2, .creatureUnlocked = true, .maxedOut = true},
        {.item = &test.keys, .amount = 86},
    };
    const std::vector<RewardItem> converted{
        {.item = &stone, .amount = 860, .creatureUnlocked = true, .maxedOut = true}};

    Run(summary->Show(kept, converted));
    // Long enough for the items to reach full size, so that the rectangles measured below are the
    // final ones.
    StepSeconds(1);
    EXPECT_EQ(Layout(), (std::vector<std::string>{"LootSummaryHeader", "3", "TransmutedItems"}));
    const std::vector<Ref<RewardItemHolder>>& holders = summary->GetLootSummaryItems();
    ASSERT_EQ(holders.size(), 4u);
    // Holders come in the order of the lists, kept before converted: gold, stones, keys, then the
    // converted stones at index 3. Just index 1 may carry a bar, although index 3 shows the same
    // stone.
    for (const size_t index : {0u, 2u, 3u}) {
        EXPECT_EQ(holders[index]->GetProgressBar(), nullptr) << "holder " << index;
    }
    const UnitProgressBar* bar = holders[1]->GetProgressBar();
    ASSERT_NE(bar, nullptr);

    const auto iconOf = [this](const RewardItemHolder& holder) {
        return stage.ScreenRect(*holder.GetNode().Children().back());
    };
    const Rect barRect = stage.ScreenRect(bar->GetNode());
    const Rect ownIcon = iconOf(*holders[1]);
    const Rect convertedIcon = iconOf(*holders[3]);
    EXPECT_NEAR(barRect.Center().x, ownIcon.Center().x, 1);
    // Works whether the bar is above or below the icon, and turns negative when they overlap. For
    // an icon from 100 to 150 and a bar from 80 to 95, the two differences are -70 and 5, so the
    // gap is 5.
    const auto gap = [&barRect](const Rect& icon) {
        return std::max(barRect.y - icon.Max().y, icon.y - barRect.Max().y);
    };
    EXPECT_GE(gap(ownIcon), 0) << "the bar does not cover its icon";
    EXPECT_LT(gap(ownIcon), ownIcon.height / 4) << "the bar sits just under its icon";
    EXPECT_GT(gap(convertedIcon), 2 * gap(ownIcon)) << "and reads as its icon's, not the converted shards' below";

    // The creature stands twice, as the stones that stayed and as those converted: the second list says which.
    const Node* caption = summary->summaryItems->GetNode().FindDescendant("TransmutedCaption");
    // These two are assertions that stop the test, since the lines after them dereference the node
    // and its label.
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(caption->GetComponent<Label>(), nullptr);
    EXPECT_EQ(caption->GetComponent<Label>()->Text(), "Stones transmuted");
    const Rect captionRect = stage.ScreenRect(*caption);
    // Screen pixels count upwards.
    EXPECT_GE(captionRect.y, convertedIcon.Max().y) << "the caption stands over the converted stones";
    EXPECT_GE(ownIcon.y, captionRect.Max().y) << "and under the list of what stayed";
}

}  // namespace
}  // namespace grix
