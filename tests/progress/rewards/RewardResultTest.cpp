/*
 * Checks how a reward result describes its own state, resolves the choices of draft chests and
 * counts gear levels. The draft tests build a chest by hand and call ResolveDraftResult, which
 * returns the picked indices and adds the picked items to `everything`. Where the choices do not
 * fit the offer, the expected error is announced before the call that logs it.
 */
#include <gtest/gtest.h>

#include "content/items/ItemConfig.h"
#include "progress/rewards/RewardResult.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

class RewardResults : public testing::Test {
protected:
    // The drafts hang on the upgraded chest and the outer one gets none, so resolving has to reach
    // the nested result.
    RewardResult DraftChest(std::vector<ChestDraft> drafts) {
        RewardResult result;
        result.chestResult = std::make_shared<ChestResult>();
        result.chestResult->upgradedChest = std::make_shared<ChestResult>();
        result.chestResult->upgradedChest->drafts = std::move(drafts);
        return result;
    }

    // Choices are indices from zero into the three items. The amounts differ, so the resulting
    // text shows which item was picked: index 2 gives "c:3".
    ChestDraft Draft(int numChoices, std::vector<int> choices) {
        return {.numChoices = numChoices, .items = {{&a, 1}, {&b, 2}, {&c, 3}}, .choices = std::move(choices)};
    }

    // Must stay declared before the items, because members are initialised in order and each item
    // is added through it.
    TestPlayer test;
    const ItemConfig& a = test.AddItem("a");
    const ItemConfig& b = test.AddItem("b");
    const ItemConfig& c = test.AddItem("c");
};

TEST_F(RewardResults, DelayedResultsWaitInALocalInbox) {
    const RewardResult delayed(true);
    EXPECT_TRUE(delayed.inboxItemId.starts_with("delayed"));
    EXPECT_TRUE(delayed.IsDelayed());
    EXPECT_TRUE(delayed.NeedsToBeClaimed());
    EXPECT_FALSE(delayed.IsSynced());
    EXPECT_FALSE(delayed.IsImmediate());

    RewardResult gift;
    gift.inboxType = InboxItemType::Gift;
    // The type is set to Gift before the conversion, which then leaves the result immediate.
    gift.ConvertImmediateToDelayed(true);
    EXPECT_TRUE(gift.IsImmediate()) << "only loot is parked";
}

TEST_F(RewardResults, AMessageAloneIsNotEmptyButCannotMerge) {
    RewardResult result;
    result.canMerge = true;
    EXPECT_TRUE(result.IsEmpty());
    // A message that is set but blank counts against IsEmpty, though HasMessage still denies it.
    result.message = "";
    EXPECT_FALSE(result.IsEmpty());
    EXPECT_FALSE(result.HasMessage());
    EXPECT_FALSE(result.CanMerge());

    result.message.reset();
    result.everything.Add(&a, 1);
    EXPECT_TRUE(result.CanMerge());
    result.showNumTimes = 1;
    EXPECT_FALSE(result.CanMerge());
}

TEST_F(RewardResults, ResolvesDraftsInOrder) {
    RewardResult result = DraftChest({Draft(1, {2}), Draft(2, {0, 1})});
    EXPECT_EQ(result.ResolveDraftResult(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(result.everything.ToString(), "c:3, a:1, b:2, ");
}

TEST_F(RewardResults, TakesTheFirstItemsOfADraftWithoutItsChoices) {
    // The single choice is dropped rather than topped up: indices 0 and 1 are taken, not 1 and
    // another.
    RewardResult result = DraftChest({Draft(2, {1})});
    TestLog::ExpectError("Expected 2 choices for draft chest but got 1");
    EXPECT_EQ(result.ResolveDraftResult(), (std::vector<int>{0, 1}));
    EXPECT_EQ(result.everything.ToString(), "a:1, b:2, ");
}

TEST_F(RewardResults, KeepsTheServersCountOfChoicesInsideTheOffer) {
    // Five picks from three items are cut down to 0, 1 and 2, while the error still names five.
    RewardResult result = DraftChest({Draft(5, {})});
    TestLog::ExpectError("Expected 5 choices for draft chest but got 0");
    EXPECT_EQ(result.ResolveDraftResult(), (std::vector<int>{0, 1, 2}));

    // The number of choices is right here, so there is no fallback to the first items: index 7 is
    // logged and skipped.
    RewardResult chosenOutside = DraftChest({Draft(1, {7})});
    TestLog::ExpectError("Draft choice 7 is outside the 3 offered items");
    EXPECT_TRUE(chosenOutside.ResolveDraftResult().empty());
    EXPECT_TRUE(chosenOutside.everything.items.empty());
}

TEST_F(RewardResults, CountsGearLevelsAsTheyAreShown) {
    NewEquipmentResult gear{.previousTotalGearLevel = 10, .itemLevelContributions = {{"helmet", 3}}};
    // 10 + 3 = 13. An item without a contribution gives 0, not the previous level of 10.
    EXPECT_EQ(gear.GetNewMaxLevelWithItem("helmet"), 13);
    EXPECT_EQ(gear.GetNewMaxLevelWithItem("boots"), 0);
    gear.ItemShown("helmet");
    EXPECT_EQ(gear.GetCurrentMaxLevel(), 13);
    gear.ResetShown();
    EXPECT_EQ(gear.GetCurrentMaxLevel(), 10);
}

TEST_F(RewardResults, FakeDraftsOfferEverythingButCurrencies) {
    ChestResult chest;
    // Gold is skipped, which leaves one draft each for a and b, with the item really won at the
    // front.
    chest.containedLoot.emplace().Add(&test.gold, 5);
    chest.containedLoot->Add(&a, 1);
    chest.containedLoot->Add(&b, 1);
    chest.FakeDraftChest();
    ASSERT_EQ(chest.drafts.size(), 2u);
    EXPECT_EQ(chest.drafts[0].items.size(), 3u);
    EXPECT_EQ(chest.drafts[0].items[0].item, &a);
    EXPECT_EQ(chest.drafts[1].items.size(), 2u);
    EXPECT_EQ(chest.drafts[1].items[0].item, &b);
}

}  // namespace
}  // namespace grix
