/*
 * Claims rewards from the player's inbox and checks the gold paid, the items left in the inbox and
 * the events sent to the server. The fixture's Add puts a RewardResult straight into the player's
 * inbox data, a test claims it through inboxProgression, and Claims reads the ids back out of the
 * recorded events. Each test calls Make first, then fills the inbox and claims. Server items are
 * reported by id, while local ones change just the player's own data.
 */
#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "engine/device/DeviceClock.h"
#include "features/inbox/logic/InboxProgression.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

class InboxProgressionTest : public testing::Test {
protected:
    // The body runs after testProgression is built but before a test calls Make, so the
    // progression is made with the clock already fixed.
    InboxProgressionTest() { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    /// A result in the inbox: a server item, or one that only the device knows of.
    std::shared_ptr<RewardResult> Add(const std::string& id, int gold, bool local,
                                      std::vector<std::string> merged = {}) {
        auto result = std::make_shared<RewardResult>(local);
        result->inboxItemId = id;
        result->inboxType = local ? InboxItemType::Local : InboxItemType::Gift;
        // The same gold goes into both collections, yet a claim pays it once: in the first test,
        // items of 10 and 5 raise the balance by 15, not 30.
        result->lootResult.Add(&testProgression.Test().gold, gold);
        result->everything.Add(&testProgression.Test().gold, gold);
        result->mergedInboxItemIds = std::move(merged);
        testProgression.Player().inbox.AddNewInboxItem(result);
        return result;
    }

    int Gold() { return testProgression.Player().items.GetAmountOf(&testProgression.Test().gold); }

    /// The inbox item ids of each "CLAIM_INBOX_ITEMS" sent, in order.
    std::vector<std::vector<std::string>> Claims() {
        std::vector<std::vector<std::string>> claims;
        for (const GameEvent* event : testProgression.Sent()) {
            if (event->gameEventType != "CLAIM_INBOX_ITEMS") {
                continue;
            }
            // The entry is started before the claims are read, so an event with an empty list
            // still shows up, as an empty vector.
            std::vector<std::string>& ids = claims.emplace_back();
            const JsonValue data = JsonValue::Parse(event->eventData.text);
            for (const JsonValue& claim : data.Find("claims")->AsList()) {
                ids.push_back(claim.Find("inboxItemId")->AsText());
            }
        }
        return claims;
    }

    TestProgression testProgression;
};

using Ids = std::vector<std::vector<std::string>>;

TEST_F(InboxProgressionTest, AServerResultIsClaimedWithItsMergedItemsAndALocalOneStaysOnTheDevice) {
    UserProgression& progression = testProgression.Make();
    const int gold = Gold();
    // gift2 is both a merged id of gift1 and an inbox item of its own, while gift3 exists here as
    // an id alone. Claiming gift1 must also clear gift2, or the inbox would not end up empty.
    const std::shared_ptr<RewardResult> merged = Add("gift1", 10, false, {"gift2", "gift3"});
    Add("gift2", 0, false);
    const std::shared_ptr<RewardResult> local = Add("local1", 5, true);

    EXPECT_TRUE(progression.inboxProgression->ClaimRewardResult(merged));
    EXPECT_TRUE(progression.inboxProgression->ClaimRewardResult(local));
    EXPECT_EQ(Gold(), gold + 15);
    EXPECT_FALSE(testProgression.Player().inbox.HasInboxItem());
    // The claimed id and its merged ids go in two separate events, in that order. local1 pays its
    // 5 gold but appears in neither.
    EXPECT_EQ(Claims(), (Ids{{"gift1"}, {"gift2", "gift3"}}));

    // Claimed once: a second claim finds nothing and sends nothing.
    EXPECT_TRUE(progression.inboxProgression->ClaimRewardResult(merged));
    EXPECT_EQ(Claims().size(), 2U);
    EXPECT_FALSE(progression.inboxProgression->ClaimRewardResult(nullptr));
}

TEST_F(InboxProgressionTest, AListClaimGoesPastDelayedAndMissingResultsAndSendsTheMergedIdsToo) {
    UserProgression& progression = testProgression.Make();
    const int gold = Gold();
    const std::shared_ptr<RewardResult> local = Add("local1", 5, true);
    const std::shared_ptr<RewardResult> first = Add("gift1", 10, false, {"gift9"});
    // This result is never added to the inbox, so the claim has to skip it and still reach gift2
    // behind it in the list.
    auto missing = std::make_shared<RewardResult>();
    missing->inboxItemId = "gone";
    const std::shared_ptr<RewardResult> second = Add("gift2", 20, false);

    progression.inboxProgression->ClaimRewardResults({local, first, missing, second});
    EXPECT_EQ(Gold(), gold + 35);
    EXPECT_FALSE(testProgression.Player().inbox.HasInboxItem());
    // One event carries the server items in list order, and a second carries the merged ids. The
    // gold is 5 + 10 + 20 = 35, so the local item is paid though it is not reported.
    EXPECT_EQ(Claims(), (Ids{{"gift1", "gift2"}, {"gift9"}}));

    // Even an empty list tells the server, with no entries.
    progression.inboxProgression->ClaimRewardResults({});
    EXPECT_EQ(Claims().back(), std::vector<std::string>());
}

TEST_F(InboxProgressionTest, AMessageIsClaimedOnlyOnceShownOftenEnough) {
    UserProgression& progression = testProgression.Make();
    auto message = std::make_shared<RewardResult>();
    message->inboxItemId = "news";
    message->inboxType = InboxItemType::Gift;
    message->message = "ui/news";
    message->showNumTimes = 2;
    testProgression.Player().inbox.AddNewInboxItem(message);

    // With showNumTimes at 2, the first claim leaves the message in the inbox and sends nothing;
    // the second removes it and sends one event.
    message->messageShown = true;
    progression.inboxProgression->ClaimRewardResult(message);
    EXPECT_TRUE(testProgression.Player().inbox.HasInboxItem());
    EXPECT_TRUE(Claims().empty());
    progression.inboxProgression->ClaimRewardResult(message);
    EXPECT_FALSE(testProgression.Player().inbox.HasInboxItem());
    EXPECT_EQ(Claims().size(), 1U);
}

}  // namespace
}  // namespace grix
