#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "server/GameRestarts.h"
#include "server/HandlerTest.h"

namespace grix {
namespace {

using namespace servertest;

/// A purchase of each kind that the store makes: a chest opened on the back end, ten of them at once, and gold for
/// gems, which the device completes by itself and only reports.
struct Kind {
    const char* name;
    const char* productId;
    int gemsEach;
    int amount;
};

constexpr Kind kChest{"Chest", "product_chest_1", 100, 1};
constexpr Kind kTenChests{"TenChests", "product_chest_1", 100, 10};
constexpr Kind kGold{"GoldForGems", "product_gold_1", 20, 1};

GameEvent Buy(const Kind& kind, const std::string& eventId) {
    return Plain(eventId, "PURCHASE_PRODUCT_3",
                 fmt::format(R"({{"productId":"{}","purchaseContext":{{"context":"Store",)"
                             R"("costs":{{"currency_diamonds":{}}},"amount":{}}}}})",
                             kind.productId, kind.gemsEach * kind.amount, kind.amount));
}

/// Gems for the new player to pay with.
GameEvent GiveGems() {
    return Cheat("gems", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_diamonds","amount":1500})");
}

/// What the back end holds of the player of this data folder: its gems, how many times it bought the product, and
/// how many items of all other kinds it holds, which the product's reward adds to.
struct Held {
    int gems = 0;
    int bought = 0;
    int otherItems = 0;
};

Held Read(RawClient& raw, const std::string& productId) {
    const HeroPlayerStateDto hero = PlayerOfThisFolder(raw);
    Held held{.gems = servertest::Held(hero, "currency_diamonds")};
    for (const ItemAmountDto& item : hero.inventory->items) {
        if (item.itemId != "currency_diamonds") {
            held.otherItems += item.amount;
        }
    }
    const auto& products = hero.products->products;
    if (const auto bought = std::ranges::find(products, productId, &ProductPlayerStateDto::productId);
        bought != products.end() && bought->purchaseCooldown) {
        held.bought = bought->purchaseCooldown->numActivations;
    }
    return held;
}

/// The game ends in the middle of a purchase for gems: its process is gone, and the next start picks up the saved
/// queue. Whether the back end had already applied the purchase when the answer was lost, or had never heard of it,
/// the gems are paid once and what was bought arrives once.
struct Case {
    const char* name;
    Kind kind;
    /// The batch reached the back end, which applied it, but its answer never came back.
    bool answerLost;
};

void PrintTo(const Case& entry, std::ostream* out) {
    *out << entry.name;
}

class PurchaseRestartTest : public testing::TestWithParam<Case> {};

TEST_P(PurchaseRestartTest, APurchaseCutShortByTheEndOfTheGameIsAppliedOnceAfterTheRestart) {
    const Case& entry = GetParam();
    {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        TempFolder serverFolder;
        LocalServer server(TestOptions(serverFolder));
        const int port = server.Start();
        ASSERT_GT(port, 0);
        const std::string url = fmt::format("http://127.0.0.1:{}", port);
        RawClient raw(port);
        const Kind& kind = entry.kind;
        const int gems = kind.gemsEach * kind.amount;
        const std::string purchaseId = "purchase";

        // A first start that gives the new player gems to pay with.
        ASSERT_NO_FATAL_FAILURE(StartAndSend(url, {GiveGems()}));
        const Held before = Read(raw, kind.productId);
        ASSERT_GE(before.gems, gems);

        // The start in which the purchase is made, and which ends before the answer is read.
        ASSERT_NO_FATAL_FAILURE(StartAndEndBeforeTheAnswer(url, Buy(kind, purchaseId), entry.answerLost));

        // The next start sends what its saved queue holds.
        ASSERT_NO_FATAL_FAILURE(StartAndSend(url));
        const Held after = Read(raw, kind.productId);
        EXPECT_EQ(after.gems, before.gems - gems) << "paid once";
        EXPECT_EQ(after.bought, before.bought + kind.amount) << "bought once";
        EXPECT_GT(after.otherItems, before.otherItems) << "what was bought was received";

        // The same purchase sent yet again by a client that lost its answer once more changes nothing either.
        ASSERT_NO_FATAL_FAILURE(StartAndSend(url, {Buy(kind, purchaseId)}));
        const Held again = Read(raw, kind.productId);
        EXPECT_EQ(again.gems, after.gems);
        EXPECT_EQ(again.bought, after.bought);
        EXPECT_EQ(again.otherItems, after.otherItems) << "nor received twice";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseRestartTest,
    testing::Values(Case{"a chest, answer lost", kChest, true}, Case{"a chest, never sent", kChest, false},
                    Case{"ten chests, answer lost", kTenChests, true},
                    Case{"ten chests, never sent", kTenChests, false}, Case{"gold for gems, answer lost", kGold, true},
                    Case{"gold for gems, never sent", kGold, false}),
    [](const testing::TestParamInfo<Case>& info) {
        return std::string(info.param.kind.name) + (info.param.answerLost ? "AnswerLost" : "NeverSent");
    });

/// The back end's faults that a batch can meet, once before the purchase goes through.
struct Fault {
    const char* name;
    std::map<std::string, int> LocalServer::Options::* faults;
};

constexpr Fault kFaults[] = {
    {"Status500BeforeApplying", &LocalServer::Options::failedBatches},
    {"Status500AfterApplying", &LocalServer::Options::failedAfterApplying},
    {"AnswerLost", &LocalServer::Options::lostAnswers},
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

/// Whatever befalls its batch, a purchase is the same event with the same id each time it is sent, so one kind shows
/// it for all.
class PurchaseFaultTest : public testing::TestWithParam<Fault> {};

TEST_P(PurchaseFaultTest, APurchaseWhoseBatchFailsOnTheBackEndIsPaidAndReceivedOnce) {
    const Fault& fault = GetParam();
    const Kind& kind = kChest;
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TempFolder serverFolder;
    LocalServer::Options options = TestOptions(serverFolder);
    (options.*fault.faults)["PURCHASE_PRODUCT_3"] = 1;
    std::atomic<int> applied = 0;
    options.onEventApplied = [&applied](const std::string&, const GameEvent& event) {
        applied += event.gameEventType == "PURCHASE_PRODUCT_3" ? 1 : 0;
    };
    LocalServer server(options);
    RawClient raw(server.Start());

    // A first start gives the new player gems; what the back end holds is read between the starts, since reading
    // it logs in anew.
    ASSERT_NO_FATAL_FAILURE(StartAndSend(server.Url(), {GiveGems()}));
    const Held before = Read(raw, kind.productId);

    std::vector<MaybeError> answers;
    GameEvent purchase = Buy(kind, "purchase");
    purchase.callback = [&answers](const std::string&, const MaybeError& error) { answers.push_back(error); };
    ASSERT_NO_FATAL_FAILURE(StartAndSend(server.Url(), {std::move(purchase)}));

    ASSERT_EQ(answers.size(), 1u) << "answered once, after the faults";
    EXPECT_EQ(answers[0], std::nullopt);
    EXPECT_EQ(applied, 1);
    const Held after = Read(raw, kind.productId);
    EXPECT_EQ(after.gems, before.gems - kind.gemsEach * kind.amount) << "paid once";
    EXPECT_EQ(after.bought, before.bought + kind.amount) << "bought once";
    EXPECT_GT(after.otherItems, before.otherItems) << "what was bought was received";
}

INSTANTIATE_TEST_SUITE_P(Cases, PurchaseFaultTest, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grix
