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
    const HeroPlayerStateDto gifted = *raw.State(login).hero;
    ASSERT_EQ(gifted.inbox->items.size(), 1u);
    const std::string entryId = gifted.inbox->items[0].inboxItemId;
    const std::string claim = fmt::format(R"({{"claims":[{{"inboxItemId":"{}"}}]}})", entryId);

    EXPECT_EQ(OutcomeOf(Plain("unknown", "CLAIM_INBOX_ITEM", R"({"claims":[{"inboxItemId":"nothing"}]})")),
              "not_allowed");
    EXPECT_EQ(OutcomeOf(Plain("picks", "CLAIM_INBOX_ITEM",
                              fmt::format(R"({{"claims":[{{"inboxItemId":"{}","draftChoices":[0]}}]}})", entryId))),
              "bad_request");
    EXPECT_EQ(OutcomeOf(Plain("claim", "CLAIM_INBOX_ITEM", claim)), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("claim-again", "CLAIM_INBOX_ITEMS", claim)), "not_allowed");

    const HeroPlayerStateDto hero = *raw.State(login).hero;
    EXPECT_TRUE(hero.inbox->items.empty());
    EXPECT_EQ(Held(hero, "currency_gold"), Held(gifted, "currency_gold") + 70);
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
    EXPECT_EQ(ToJson(raw.State(login).hero->inventory->items), ToJson(claimed.inventory->items));
}

}  // namespace
}  // namespace grix
