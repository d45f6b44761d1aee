/*
 * Drives ProductProgression's purchases against a test back end and checks what the player pays,
 * receives and is told, both for products completed on the device and for ones that the server
 * runs. The fixture defines the products and counts the purchase events and answers that the tests
 * compare with gem and gold balances. Tests that involve the back end first run the services until
 * the event queue is empty, then set up failures or faults, then buy, and run the services again
 * until the purchase has settled. A balance checked before that second run shows what happens at
 * the purchase itself, one checked after it shows what the answer changed.
 */
#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "engine/device/DeviceClock.h"
#include "features/store/logic/ProductProgression.h"
#include "progress/inbox/InboxItemData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/store/StoreProgressionData.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "support/TestLog.h"
#include "support/logic/FaultyNetwork.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestProgression.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

// GoogleTest builds a new fixture for each test, so the counts start at zero and no balance
// carries over from another test. The fixture is itself the Tracked object under which its own
// listener is subscribed.
class ProductProgressionTest : public testing::Test, public Tracked {
protected:
    ProductProgressionTest() {
        // A fixed time keeps the hour-long cooldowns below independent of when the tests are run.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        TestPlayer& test = testProgression.Test();
        test.AddProduct("gold_pack", {{&test.gems, 5}}, {{&test.gold, 10}});
        Product& timed = test.AddProduct("timed_pack", {{&test.gems, 5}}, {{&test.gold, 10}});
        // A purchase cooldown makes the server run the product.
        timed.purchaseCooldown.duration = TimeSpan::FromHours(1);
        // The order of the two costs matters: gems come first, and the refund test relies on a
        // shortage of the second, gold, getting past the local check.
        Product& dear = test.AddProduct("dear_pack", {{&test.gems, 5}, {&test.gold, 8}}, {{&test.gold, 10}});
        dear.purchaseCooldown.duration = TimeSpan::FromHours(1);
        // A reward of random amounts is the server's to roll.
        Product& random = test.AddProduct("random_pack", {{&test.gems, 5}}, {{&test.gold, 10}});
        // The changes are made on a copy, which then replaces the reward in the content tier.
        auto rolled = std::make_shared<Reward>(*random.content.contentTiers.front().reward);
        // Only the maximum is raised, so the loot is no longer the fixed 10 gold that the other
        // packs give.
        rolled->loot->items.begin()->second.max = 20;
        rolled->requiresOnline = true;
        random.content.contentTiers.front().reward = rolled;
        // A chest, which the server opens, bought to be opened on the device.
        test.AddChestProduct("chest_pack", "chest_a", 100, 10);
        testProgression.Make();
        // Subscribing has to follow Make(), because Products() dereferences the progression.
        Products().onPurchase.Subscribe(this, [this](const ProductProgression::ProductPtr&) { purchases++; });
    }

    ProductProgression& Products() { return *testProgression.progression->productProgression; }
    ItemProgressionData& Items() { return testProgression.Player().items; }
    std::shared_ptr<const Product> Find(const char* id) { return testProgression.Content().GetProduct(id); }
    int Gems() { return Items().GetAmountOf(&testProgression.Test().gems); }
    int Gold() { return Items().GetAmountOf(&testProgression.Test().gold); }

    /// Buys one of the product without the online check, counting its answers in `answers` and keeping the last
    /// error.
    bool BuyCountingAnswers(const char* productId) {
        // The return value only says whether the purchase was accepted. For gold_pack the answer
        // has already been counted when this returns; for a product that the server runs it is
        // counted later, while the services run.
        return Products().PurchaseProduct(
            Find(productId), false, PurchaseContext::Store, 1, nullptr, "",
            [this](const std::shared_ptr<RewardResult>&, const MaybeError& error) {
                answers++;
                lastError = error;
            },
            kOnline);
    }

    // This skips the check on being online, it does not connect anything: a test can pass it while
    // the endpoints refuse every connection.
    static constexpr ProductProgression::PurchaseProductSettings kOnline{.ignoreOnlineCheck = true};

    TestProgression testProgression;
    // Raised by onPurchase, apart from the callback given to a single purchase. A refused purchase
    // must leave it unchanged.
    int purchases = 0;
    // A count rather than a flag, so that a purchase answered twice shows up as 2.
    int answers = 0;
    MaybeError lastError;
};

TEST_F(ProductProgressionTest, ALocalProductIsPaidAndHandedOutAtOnceAndReported) {
    // Three packs cost 3 x 5 = 15 of these 20 gems, which leaves the 5 expected below.
    Items().AddItem(&testProgression.Test().gems, 20);
    const int gold = Gold();
    std::optional<std::string> answer;
    ASSERT_TRUE(Products().PurchaseProduct(Find("gold_pack"), false, PurchaseContext::Store, 3, nullptr, "",
                                           [&](const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
                                               // Tells three outcomes apart: an error by its code,
                                               // a reward result, and an answer that carries
                                               // neither.
                                               answer = error ? error->ErrorCode() : result ? "result" : "none";
                                           }));

    // The services have not been run since the purchase, so the answer must have come from within
    // the call.
    EXPECT_EQ(answer, "result");
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(Gold(), gold + 30) << "three times the fixed loot";
    const ProductProgressionData* state = testProgression.Player().store.GetProductProgression(Find("gold_pack"));
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->purchasedOnce);
    EXPECT_EQ(state->GetNumActivations(), 1) << "one activation, whatever the amount";
    // Compares the whole list, so a second event, or one event for each of the three packs, would
    // fail here.
    ASSERT_EQ(testProgression.SentTypes(), std::vector<std::string>{"PURCHASE_PRODUCT_3"});
    const JsonValue sent = JsonValue::Parse(testProgression.Sent()[0]->eventData.text);
    // The event carries the total price of 15 gems, not the 5 of a single pack. Comparing parsed
    // values keeps the layout of the text out of it.
    EXPECT_EQ(*sent.Find("purchaseContext")->Find("costs"), JsonValue::Parse(R"({"gems":15})"));
    EXPECT_EQ(sent.Find("purchaseContext")->Find("context")->AsText(), "Store");
}

TEST_F(ProductProgressionTest, ARefusalSpendsAndSendsNothing) {
    // One gem short of the price of 5.
    Items().AddItem(&testProgression.Test().gems, 4);
    std::optional<Error> refusal;
    TestLog::ExpectError("NOT_ALLOWED: Can't purchase gold_pack - CantAfford");
    // A refusal is told twice, by the false return value and by an error to the callback, so a
    // caller that handles both must not treat them as two failures.
    EXPECT_FALSE(Products().PurchaseProduct(
        Find("gold_pack"), false, PurchaseContext::Store, 1, nullptr, "",
        [&](const std::shared_ptr<RewardResult>&, const MaybeError& error) { refusal = error; }));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->ErrorCode(), "NOT_ALLOWED");
    EXPECT_EQ(Gems(), 4);
    EXPECT_EQ(purchases, 0);
    EXPECT_TRUE(testProgression.SentTypes().empty());
}

TEST_F(ProductProgressionTest, AServerRunPurchaseIsPendingUntilItsAnswer) {
    GameEventQueueProcesser& queue = testProgression.services.client.Api().GetGameEventQueueProcessor();
    ASSERT_TRUE(testProgression.services.Run([&] { return queue.QueuedEvents().empty(); }));
    // Enough for two packs: after the first, 7 gems remain and a second would cost 5. The second
    // purchase is therefore refused for being in progress and not for lack of gems.
    Items().AddItem(&testProgression.Test().gems, 12);

    std::optional<std::string> answer;
    ASSERT_TRUE(Products().PurchaseProduct(
        Find("timed_pack"), false, PurchaseContext::Store, 1, nullptr, "",
        [&](const std::shared_ptr<RewardResult>&, const MaybeError& error) { answer = error ? "error" : "ok"; },
        kOnline));
    EXPECT_EQ(Gems(), 7) << "paid at once";
    EXPECT_TRUE(Products().IsPurchasesPending());
    EXPECT_FALSE(answer.has_value());
    TestLog::ExpectError("NOT_ALLOWED: Can't purchase timed_pack - PurchaseInProgress");
    EXPECT_FALSE(
        Products().PurchaseProduct(Find("timed_pack"), false, PurchaseContext::Store, 1, nullptr, "", nullptr, kOnline))
        << "the reserved activation refuses a second purchase";

    ASSERT_TRUE(testProgression.services.Run([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, "ok");
    // The price was taken at the purchase, so the answer must not take it again, which would leave
    // 2.
    EXPECT_EQ(Gems(), 7);
    EXPECT_FALSE(Products().IsPurchasesPending());
    EXPECT_EQ(purchases, 1);
}

TEST_F(ProductProgressionTest, AServerRefusalGivesBackWhatWasTakenAndNothingThatWasNot) {
    GameEventQueueProcesser& queue = testProgression.services.client.Api().GetGameEventQueueProcessor();
    ASSERT_TRUE(testProgression.services.Run([&] { return queue.QueuedEvents().empty(); }));
    // Set once the queue is empty and before the purchase, so that the purchase event is the one
    // that meets the refusal.
    testProgression.services.backEnd.SetFailure("PURCHASE_PRODUCT_3", "NOT_ALLOWED");
    Items().AddItem(&testProgression.Test().gems, 12);
    // With no gold at all, the 8 gold in the price of dear_pack cannot be taken, while its 5 gems
    // can.
    Items().ConsumeAll(&testProgression.Test().gold);

    // The local check looks at the first part of the price only; the gold that is not there is left for the server.
    std::optional<std::string> answer;
    TestLog::ExpectError("Failed to consume cost amount.");
    ASSERT_TRUE(Products().PurchaseProduct(
        Find("dear_pack"), false, PurchaseContext::Store, 1, nullptr, "",
        [&](const std::shared_ptr<RewardResult>&, const MaybeError& error) { answer = error ? "error" : "ok"; },
        kOnline));
    // 12 - 5 = 7: the gems are taken even though taking the gold failed, and the purchase still
    // goes to the server.
    EXPECT_EQ(Gems(), 7);
    TestLog::ExpectError("NOT_ALLOWED");
    ASSERT_TRUE(testProgression.services.Run([&] { return answer.has_value(); }));

    EXPECT_EQ(answer, "error");
    EXPECT_EQ(Gems(), 12);
    // A refund worked out from the listed price would give 8 gold here; it has to follow what was
    // really taken.
    EXPECT_EQ(Gold(), 0) << "the gold that was never paid is not given";
    EXPECT_FALSE(Products().IsPurchasesPending());
    EXPECT_EQ(purchases, 0);
}

TEST_F(ProductProgressionTest, AServerRunPurchaseThroughAFaultyNetworkIsPaidAndHandedOutOnce) {
    GameEventQueueProcesser& queue = testProgression.services.client.Api().GetGameEventQueueProcessor();
    ASSERT_TRUE(testProgression.services.Run([&] { return queue.QueuedEvents().empty(); }));
    TestBackEnd& backEnd = testProgression.services.backEnd;
    // The gold handed out for a product that the server runs is read from this answer, so the
    // answer has to list it.
    backEnd.SetResponseData(
        "PURCHASE_PRODUCT_3",
        R"({"productId":"timed_pack","rewardResults":[{"otherItems":[{"itemId":"gold","amount":10}]}]})");
    AddEveryFault(backEnd);
    Items().AddItem(&testProgression.Test().gems, 12);
    const int gold = Gold();

    ASSERT_TRUE(BuyCountingAnswers("timed_pack"));
    // Waits for both: the answer alone could leave an event still queued, and an empty queue alone
    // would not show that the caller was told.
    const auto settled = [&] { return answers > 0 && queue.QueuedEvents().empty(); };
    ASSERT_TRUE(RunThroughFaults(testProgression.services, settled));

    EXPECT_EQ(answers, 1);
    // The message after << is evaluated only when the check fails, and then lastError holds a
    // value, so dereferencing it is fine.
    EXPECT_FALSE(lastError.has_value()) << lastError->GetErrorMessage();
    EXPECT_EQ(backEnd.TimesApplied("PURCHASE_PRODUCT_3"), 1) << "applied once, however often it was sent";
    EXPECT_EQ(Gems(), 7) << "paid once";
    EXPECT_EQ(Gold(), gold + 10) << "handed out once";
    EXPECT_EQ(purchases, 1);
    EXPECT_FALSE(Products().IsPurchasesPending());
}

TEST_F(ProductProgressionTest, AServerRunPurchaseWhileConnectionsAreRefusedIsAppliedOnceWhenTheBackEndIsBack) {
    GameEventQueueProcesser& queue = testProgression.services.client.Api().GetGameEventQueueProcessor();
    ASSERT_TRUE(testProgression.services.Run([&] { return queue.QueuedEvents().empty(); }));
    TestBackEnd& backEnd = testProgression.services.backEnd;
    backEnd.SetResponseData(
        "PURCHASE_PRODUCT_3",
        R"({"productId":"timed_pack","rewardResults":[{"otherItems":[{"itemId":"gold","amount":10}]}]})");
    Items().AddItem(&testProgression.Test().gems, 12);
    const int gold = Gold();
    MovableEndpointData& endpoints = testProgression.services.client.Endpoints();
    // Moved before the purchase, so that its first attempt already finds no back end.
    endpoints.MoveTo(RefusingUrl());

    ASSERT_TRUE(BuyCountingAnswers("timed_pack"));
    // Every attempt is refused for a while: the purchase waits, paid, and nothing is handed out or reported yet.
    TestSdkClient::StepSeconds(3);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(backEnd.TimesApplied("PURCHASE_PRODUCT_3"), 0);
    EXPECT_EQ(Gems(), 7);
    EXPECT_EQ(Gold(), gold);
    EXPECT_TRUE(Products().IsPurchasesPending());

    // Nothing is bought again: the event still waiting in the queue is what reaches the back end
    // now.
    endpoints.MoveTo(backEnd.Url());
    const auto settled = [&] { return answers > 0 && queue.QueuedEvents().empty(); };
    ASSERT_TRUE(RunThroughFaults(testProgression.services, settled));

    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(lastError.has_value()) << lastError->GetErrorMessage();
    EXPECT_EQ(backEnd.TimesApplied("PURCHASE_PRODUCT_3"), 1);
    EXPECT_EQ(Gems(), 7) << "paid once";
    EXPECT_EQ(Gold(), gold + 10) << "handed out once";
    EXPECT_EQ(purchases, 1);
    EXPECT_FALSE(Products().IsPurchasesPending());
}

TEST_F(ProductProgressionTest, TenBoughtAtOnceThroughAFaultyNetworkArePaidOnceAndArriveOnceAsOneEvent) {
    GameEventQueueProcesser& queue = testProgression.services.client.Api().GetGameEventQueueProcessor();
    ASSERT_TRUE(testProgression.services.Run([&] { return queue.QueuedEvents().empty(); }));
    TestBackEnd& backEnd = testProgression.services.backEnd;
    std::string results;
    for (int index = 0; index < 10; ++index) {
        // Twelve gold a pack differs from the fixed 10 of the other packs, so the 10 x 12 = 120
        // checked below can only come from these results. The comma goes before every result but
        // the first.
        results += std::string(index == 0 ? "" : ",") + R"({"otherItems":[{"itemId":"gold","amount":12}]})";
    }
    backEnd.SetResponseData("PURCHASE_PRODUCT_3", R"({"productId":"random_pack","rewardResults":[)" + results + "]}");
    // Every kind of fault before the answer that arrives, the lost answer after the purchase was made included.
    backEnd.AddFaults({TestBackEnd::Fault::Status500, TestBackEnd::Fault::Garbage, TestBackEnd::Fault::BreakOff,
                       TestBackEnd::Fault::LoseAnswer, TestBackEnd::Fault::Silence});
    Items().AddItem(&testProgression.Test().gems, 60);
    const int gold = Gold();

    size_t arrived = 0;
    // All ten results come in a single callback, hence one answer with ten rewards. The price is
    // 10 x 5 = 50 of the 60 gems.
    ASSERT_TRUE(Products().PurchaseProductMulti(
        Find("random_pack"), false, PurchaseContext::Store, 10, nullptr, "",
        [&](const ProductProgression::RewardResults& rewardResults, const MaybeError& error) {
            answers++;
            arrived = rewardResults.size();
            lastError = error;
        },
        kOnline));
    EXPECT_EQ(Gems(), 10) << "the ten are paid at once";
    const auto settled = [&] { return answers > 0 && queue.QueuedEvents().empty(); };
    ASSERT_TRUE(RunThroughFaults(testProgression.services, settled));

    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(lastError.has_value()) << lastError->GetErrorMessage();
    EXPECT_EQ(backEnd.TimesApplied("PURCHASE_PRODUCT_3"), 1) << "one event for the ten, applied once";
    EXPECT_EQ(arrived, 10u);
    EXPECT_EQ(Gems(), 10) << "paid once";
    EXPECT_EQ(Gold(), gold + 120) << "each of the ten handed out once";
    EXPECT_FALSE(Products().IsPurchasesPending());
}

TEST_F(ProductProgressionTest, ALocalPurchaseThroughAFaultyNetworkIsPaidAndHandedOutOnceAndReachesTheBackEndOnce) {
    GameEventQueueProcesser& queue = testProgression.services.client.Api().GetGameEventQueueProcessor();
    ASSERT_TRUE(testProgression.services.Run([&] { return queue.QueuedEvents().empty(); }));
    TestBackEnd& backEnd = testProgression.services.backEnd;
    // Gold bought with gems completes on the device; only its report goes through every kind of fault.
    AddEveryFault(backEnd);
    Items().AddItem(&testProgression.Test().gems, 12);
    const int gold = Gold();
    int takenBack = 0;
    // The callback refers to a count local to this test, so it is subscribed under a local object
    // and not under the fixture, which outlives that count.
    Tracked listener;
    Products().onLocalPurchaseTakenBack.Subscribe(&listener,
                                                  [&takenBack](const ProductProgression::ProductPtr&) { ++takenBack; });

    ASSERT_TRUE(BuyCountingAnswers("gold_pack"));
    EXPECT_EQ(answers, 1) << "complete at once";
    EXPECT_EQ(takenBack, 0);
    // The answer was already counted at the purchase, so only the report in the queue is left to
    // wait for.
    const auto settled = [&] { return queue.QueuedEvents().empty(); };
    ASSERT_TRUE(RunThroughFaults(testProgression.services, settled));

    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(lastError.has_value()) << lastError->GetErrorMessage();
    EXPECT_EQ(backEnd.TimesApplied("PURCHASE_PRODUCT_3"), 1) << "reported once, however often it was sent";
    EXPECT_EQ(Gems(), 7) << "paid once";
    EXPECT_EQ(Gold(), gold + 10) << "handed out once";
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(takenBack, 0) << "a fault is no refusal";
}

TEST_F(ProductProgressionTest, ALocalPurchaseThatTheServerRefusesIsUndone) {
    GameEventQueueProcesser& queue = testProgression.services.client.Api().GetGameEventQueueProcessor();
    ASSERT_TRUE(testProgression.services.Run([&] { return queue.QueuedEvents().empty(); }));
    testProgression.services.backEnd.SetFailure("PURCHASE_PRODUCT_3", "NOT_ALLOWED");
    Items().AddItem(&testProgression.Test().gems, 12);
    const int gold = Gold();
    int takenBack = 0;
    Tracked listener;
    Products().onLocalPurchaseTakenBack.Subscribe(&listener,
                                                  [&takenBack](const ProductProgression::ProductPtr&) { ++takenBack; });

    ASSERT_TRUE(BuyCountingAnswers("gold_pack"));
    EXPECT_EQ(answers, 1) << "complete at once";
    EXPECT_EQ(takenBack, 0);
    EXPECT_EQ(Gold(), gold + 10);
    EXPECT_EQ(Gems(), 7);
    // The refusal arrives during this run. Until then the purchase stands as complete, with 7 gems
    // left and 10 gold gained, and both are then reversed.
    ASSERT_TRUE(testProgression.services.Run([&] { return queue.QueuedEvents().empty(); }));

    EXPECT_EQ(Gems(), 12) << "the price is back";
    EXPECT_EQ(Gold(), gold) << "and the gold that it bought gone, as on the back end";
    EXPECT_EQ(answers, 1) << "the caller was told once, at the purchase";
    EXPECT_EQ(takenBack, 1) << "so that the player is told";
}

TEST_F(ProductProgressionTest, AChestBoughtByAnEarlierRunWaitsInTheInboxForItsOpeningWhenItsAnswerComes) {
    InboxProgressionData& inbox = testProgression.Player().inbox;
    const int gold = Gold();
    const int gems = Gems();
    // Feeds in an answer although nothing was bought in this run, so the product and the price of
    // 100 have to be passed along with it.
    testProgression.AnswerPurchaseOfAnEarlierRun(
        "chest_pack", 100,
        R"({"productId":"chest_pack","rewardResults":[{"chests":["chest_a"],)"
        R"("chestItems":[{"itemId":"gold","amount":10}],"eventId":"restored"}]})",
        std::nullopt);
    ASSERT_EQ(inbox.items.size(), 1u) << "the chest waits for its opening";
    // A reference into the inbox, used only before the next answer is fed in, since that may
    // change the inbox. The size check above makes front() valid.
    const std::shared_ptr<RewardResult>& chest = inbox.items.front().rewardResult;
    ASSERT_TRUE(chest != nullptr && chest->chestResult != nullptr);
    EXPECT_TRUE(chest->IsDelayed());
    EXPECT_EQ(Gold(), gold) << "its loot comes with the opening, not before";
    EXPECT_EQ(Gems(), gems) << "the price was paid by the earlier run";
    EXPECT_FALSE(Products().IsPurchasesPending());
    EXPECT_EQ(purchases, 1);

    // Refused: the earlier run's price comes back, and nothing arrives.
    TestLog::AllowErrors("NOT_ALLOWED");
    testProgression.AnswerPurchaseOfAnEarlierRun("chest_pack", 100, "", Error("NOT_ALLOWED", "refused"));
    // This run never took the 100 gems, so the refund comes from the price passed with the answer
    // and not from a balance kept here.
    EXPECT_EQ(Gems(), gems + 100);
    // The one item is still the chest from the first answer.
    EXPECT_EQ(inbox.items.size(), 1u);

    // A product that the device grants itself was handed out when it was bought.
    testProgression.AnswerPurchaseOfAnEarlierRun("gold_pack", 5,
                                                 R"({"productId":"gold_pack","rewardResult":{"otherItems":[)"
                                                 R"({"itemId":"gold","amount":10}]}})",
                                                 std::nullopt);
    // The answer lists 10 gold, yet the balance stays as it was; adding it would hand the pack out
    // twice. The purchase count likewise still holds only the chest.
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(purchases, 1);
}

}  // namespace
}  // namespace grix
