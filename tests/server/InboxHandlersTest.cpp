#include <gmock/gmock.h>

#include "engine/device/DeviceClock.h"
#include "server/ServerTestClient.h"

namespace grix {
namespace {

using namespace servertest;

int Held(const HeroPlayerStateDto& hero, const std::string& itemId) {
    for (const ItemAmountDto& item : hero.inventory->items) {
        if (item.itemId == itemId) {
            return item.amount;
        }
    }
    return 0;
}

class InboxHandlersTest : public testing::Test {
protected:
    void SetUp() override {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        raw.emplace(server.Start());
        login = raw->Register("secret");
    }

    std::string Send(const GameEvent& event) { return Outcome(Results(raw->Batch(login, {event})).at(0)); }

    TempFolder folder;
    LocalServer server{TestOptions(folder)};
    std::optional<RawClient> raw;
    Login login;
};

TEST_F(InboxHandlersTest, AnEntryIsClaimedOnceForWhatItHolds) {
    ASSERT_EQ(
        Send(Cheat("gift", "CHEAT__ADD_GIFT", R"({"message":"hi","items":[{"itemId":"currency_gold","amount":70}]})")),
        "SUCCESS");
    const HeroPlayerStateDto gifted = *raw->State(login).hero;
    ASSERT_EQ(gifted.inbox->items.size(), 1u);
    const std::string entryId = gifted.inbox->items[0].inboxItemId;
    const std::string claim = fmt::format(R"({{"claims":[{{"inboxItemId":"{}"}}]}})", entryId);

    EXPECT_EQ(Send(Plain("unknown", "CLAIM_INBOX_ITEM", R"({"claims":[{"inboxItemId":"nothing"}]})")), "not_allowed");
    EXPECT_EQ(Send(Plain("picks", "CLAIM_INBOX_ITEM",
                         fmt::format(R"({{"claims":[{{"inboxItemId":"{}","draftChoices":[0]}}]}})", entryId))),
              "bad_request");
    EXPECT_EQ(Send(Plain("claim", "CLAIM_INBOX_ITEM", claim)), "SUCCESS");
    EXPECT_EQ(Send(Plain("claim-again", "CLAIM_INBOX_ITEMS", claim)), "not_allowed");

    const HeroPlayerStateDto hero = *raw->State(login).hero;
    EXPECT_TRUE(hero.inbox->items.empty());
    EXPECT_EQ(Held(hero, "currency_gold"), Held(gifted, "currency_gold") + 70);
}

TEST_F(InboxHandlersTest, AResetStartsThePlayerAgainAndTheStartStateCanBeClaimedAnew) {
    ASSERT_EQ(Send(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    const HeroPlayerStateDto claimed = *raw->State(login).hero;
    EXPECT_EQ(Send(Plain("plain-reset", "CHEAT__RESET_ALL", "{}")), "not_allowed");
    ASSERT_EQ(Send(Cheat("reset", "CHEAT__RESET_ALL", "{}")), "SUCCESS");
    const HeroPlayerStateDto reset = *raw->State(login).hero;
    EXPECT_FALSE(reset.claimedStartState);
    EXPECT_TRUE(reset.inventory->items.empty());
    ASSERT_EQ(Send(Plain("claim-again", "CLAIM_START_STATE", "{}")), "SUCCESS");
    EXPECT_EQ(ToJson(raw->State(login).hero->inventory->items), ToJson(claimed.inventory->items));
}

}  // namespace
}  // namespace grix
