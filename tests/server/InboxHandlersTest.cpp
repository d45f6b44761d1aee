/*
 * Sends gifts into a player's inbox through the back end's events and checks that a claim pays
 * what the entry held, and pays it once. A gift is cheated in, its entry is read back from the
 * player's state for the id and contents, a claim is built from that id, and the holdings before
 * and after are compared. The read has to come between the gift and the claim, since the claim
 * must name the entry. The last test turns from the inbox to a reset of the whole player, after
 * which the start state can be claimed again.
 */
#include <optional>

#include <gmock/gmock.h>

#include "server/HandlerTest.h"

namespace grix {
namespace {

using namespace servertest;

class InboxHandlersTest : public HandlerTest {};

TEST_F(InboxHandlersTest, AnEntryIsClaimedOnceForWhatItHolds) {
    ASSERT_EQ(OutcomeOf(Cheat("gift", "CHEAT__ADD_GIFT",
                              R"({"message":"hi","items":[{"itemId":"currency_gold","amount":70}]})")),
              "SUCCESS");
    // This copy is taken before any claim: it gives the entry's id and also the gold that the
    // final check counts from.
    const HeroPlayerStateDto gifted = *raw.State(login).hero;
    ASSERT_EQ(gifted.inbox->items.size(), 1u);
    const std::string entryId = gifted.inbox->items[0].inboxItemId;
    // fmt reads a doubled brace as a literal one, so the lone {} is the only place filled in, with
    // the entry's id.
    const std::string claim = fmt::format(R"({{"claims":[{{"inboxItemId":"{}"}}]}})", entryId);

    // Both refused claims come before the good one, so its success also shows that a refusal
    // leaves the entry in place. An unknown entry is not_allowed, whereas picks for an entry that
    // offers no draft make the request itself bad.
    EXPECT_EQ(OutcomeOf(Plain("unknown", "CLAIM_INBOX_ITEM", R"({"claims":[{"inboxItemId":"nothing"}]})")),
              "not_allowed");
    EXPECT_EQ(OutcomeOf(Plain("picks", "CLAIM_INBOX_ITEM",
                              fmt::format(R"({{"claims":[{{"inboxItemId":"{}","draftChoices":[0]}}]}})", entryId))),
              "bad_request");
    EXPECT_EQ(OutcomeOf(Plain("claim", "CLAIM_INBOX_ITEM", claim)), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("claim-again", "CLAIM_INBOX_ITEMS", claim)), "not_allowed");
    // A list naming nothing claims nothing; a single claim must name its entry.
    EXPECT_EQ(OutcomeOf(Plain("none", "CLAIM_INBOX_ITEMS", R"({"claims":[]})")), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("none-single", "CLAIM_INBOX_ITEM", R"({"claims":[]})")), "bad_request");

    const HeroPlayerStateDto hero = *raw.State(login).hero;
    EXPECT_TRUE(hero.inbox->items.empty());
    // The gain is exactly 70, so neither the refused claims nor the repeated one paid anything on
    // top.
    EXPECT_EQ(Held(hero, "currency_gold"), Held(gifted, "currency_gold") + 70);
}

TEST_F(InboxHandlersTest, AGiftOfAnUpgradingDraftChestOffersItsLootAndTheClaimTakesThePickOnce) {
    // The chest upgrades by chance, which the gift's event decides: gifts are made until one upgraded.
    std::optional<InboxItemDto> upgraded;
    for (int gift = 0; gift < 20 && !upgraded; ++gift) {
        ASSERT_EQ(OutcomeOf(Cheat(fmt::format("gift{}", gift), "CHEAT__ADD_GIFT",
                                  R"({"message":"hi","productId":"product_chest_draft"})")),
                  "SUCCESS");
        // Entries of earlier rounds are never claimed and stay in the inbox, so the gift just made
        // is read from the end of the list.
        const InboxItemDto entry = raw.State(login).hero->inbox->items.back();
        ASSERT_TRUE(entry.rewardResult);
        // Two chests in the result are the sign of an upgrade. With one chest the loot lies open
        // in chestItems and there is nothing to pick.
        if (entry.rewardResult->chests.size() == 2) {
            upgraded = entry;
        } else {
            EXPECT_TRUE(entry.rewardResult->drafts.empty()) << "the wooden chest is no draft";
            EXPECT_FALSE(entry.rewardResult->chestItems.empty());
        }
    }
    ASSERT_TRUE(upgraded);
    const RewardResultDto& reward = *upgraded->rewardResult;
    ASSERT_EQ(reward.drafts.size(), 1u);
    EXPECT_TRUE(reward.chestItems.empty()) << "the loot is in the draft, to be picked from";
    // The pick below is index 1, which needs an offer of at least two. Taking the second option
    // also tells a claim that follows the choice from one that pays the first option regardless.
    ASSERT_GE(reward.drafts[0].items.size(), 2u);
    const ItemAmountDto picked = reward.drafts[0].items[1];
    EXPECT_EQ(OutcomeOf(Cheat("bad", "CHEAT__ADD_GIFT", R"({"productId":"no_such_product"})")), "bad_request");

    // Read after the loop and the refused gift, so the difference measured at the end comes from
    // the claims alone.
    const HeroPlayerStateDto before = *raw.State(login).hero;
    const std::string claim =
        fmt::format(R"({{"claims":[{{"inboxItemId":"{}","draftChoices":[1]}}]}})", upgraded->inboxItemId);
    EXPECT_EQ(OutcomeOf(Plain("claim", "CLAIM_INBOX_ITEM", claim)), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("claim-again", "CLAIM_INBOX_ITEM", claim)), "not_allowed");
    const HeroPlayerStateDto after = *raw.State(login).hero;
    EXPECT_EQ(Held(after, picked.itemId), Held(before, picked.itemId) + picked.amount) << "the pick, once";
}

TEST_F(InboxHandlersTest, AGiftInAChestWithDraftsIsClaimedForItsItemsAndEachDraftsPick) {
    // Four gifts to be refused: a chest that does not exist, a draft without a chest, two picks
    // from an offer of one, and an offered item that does not exist.
    EXPECT_EQ(OutcomeOf(Cheat("no-chest", "CHEAT__ADD_GIFT",
                              R"({"chestId":"no_such_chest","items":[{"itemId":"currency_gold","amount":1}]})")),
              "bad_request");
    EXPECT_EQ(OutcomeOf(Cheat("loose-draft", "CHEAT__ADD_GIFT",
                              R"({"drafts":[{"numChoices":1,"items":[{"itemId":"currency_gold","amount":1}]}]})")),
              "bad_request");
    EXPECT_EQ(OutcomeOf(Cheat("too-many-picks", "CHEAT__ADD_GIFT",
                              R"({"chestId":"chest_wood",
                                  "drafts":[{"numChoices":2,"items":[{"itemId":"currency_gold","amount":1}]}]})")),
              "bad_request");
    EXPECT_EQ(OutcomeOf(Cheat("bad-offer", "CHEAT__ADD_GIFT",
                              R"({"chestId":"chest_wood",
                                  "drafts":[{"numChoices":1,"items":[{"itemId":"nothing","amount":1}]}]})")),
              "bad_request");
    ASSERT_TRUE(raw.State(login).hero->inbox->items.empty()) << "a refused gift leaves nothing";

    // Both options of a draft are the same item in different amounts, 5 or 7 gold and 3 or 4
    // shards, so the amount gained tells which option was paid.
    ASSERT_EQ(OutcomeOf(Cheat("gift", "CHEAT__ADD_GIFT", R"({"message":"hi","chestId":"chest_wood",
        "items":[{"itemId":"summon_shard_firefox","amount":12}],
        "drafts":[{"numChoices":1,"items":[{"itemId":"currency_gold","amount":5},{"itemId":"currency_gold","amount":7}]},
                  {"numChoices":1,"items":[{"itemId":"summon_shard_firefox","amount":3},
                                           {"itemId":"summon_shard_firefox","amount":4}]}]})")),
              "SUCCESS");
    const HeroPlayerStateDto before = *raw.State(login).hero;
    ASSERT_EQ(before.inbox->items.size(), 1u);
    const RewardResultDto& reward = *before.inbox->items[0].rewardResult;
    EXPECT_EQ(reward.chests, std::vector<std::string>{"chest_wood"});
    ASSERT_EQ(reward.chestItems.size(), 1u) << "the items open in the chest";
    EXPECT_TRUE(reward.otherItems.empty());
    ASSERT_EQ(reward.drafts.size(), 2u);

    // One index for each draft, in the order of the drafts: 1 takes the 7 gold of the first and 0
    // takes the 3 shards of the second.
    const std::string claim = fmt::format(R"({{"claims":[{{"inboxItemId":"{}","draftChoices":[1,0]}}]}})",
                                          before.inbox->items[0].inboxItemId);
    EXPECT_EQ(OutcomeOf(Plain("claim", "CLAIM_INBOX_ITEM", claim)), "SUCCESS");
    const HeroPlayerStateDto after = *raw.State(login).hero;
    EXPECT_EQ(Held(after, "currency_gold"), Held(before, "currency_gold") + 7);
    // The chest's 12 shards and the picked 3 make 15; the other option would have made it 16.
    EXPECT_EQ(Held(after, "summon_shard_firefox"), Held(before, "summon_shard_firefox") + 12 + 3);
}

TEST_F(InboxHandlersTest, AResetStartsThePlayerAgainAndTheStartStateCanBeClaimedAnew) {
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    const HeroPlayerStateDto claimed = *raw.State(login).hero;
    EXPECT_EQ(OutcomeOf(Plain("plain-reset", "CHEAT__RESET_ALL", "{}")), "not_allowed");
    ASSERT_EQ(OutcomeOf(Cheat("reset", "CHEAT__RESET_ALL", "{}")), "SUCCESS");
    const HeroPlayerStateDto reset = *raw.State(login).hero;
    EXPECT_FALSE(reset.claimedStartState);
    EXPECT_TRUE(reset.inventory->items.empty());
    ASSERT_EQ(OutcomeOf(Plain("claim-again", "CLAIM_START_STATE", "{}")), "SUCCESS");
    // Compared as JSON, the two inventories must agree in their whole content. As the reset
    // emptied the inventory, the second claim builds it from nothing, just as a doubled grant
    // would show here.
    EXPECT_EQ(ToJson(raw.State(login).hero->inventory->items), ToJson(claimed.inventory->items));
}

}  // namespace
}  // namespace grix
