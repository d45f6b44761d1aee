/*
 * Kills a forked server at random moments, ten times over the same folder, while a client sends
 * gifts of one gold each. As every gift adds 1, the player's gold counts the gifts applied: it may
 * never fall below the number acknowledged, and after all unanswered gifts are sent again it has
 * to equal the number sent. Each round starts a new server, logs in, settles what the last kill
 * left open, and then sends until the next kill.
 */
#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "server/ForkedServer.h"

namespace grix {
namespace {

using namespace servertest;

int Gold(const PlayerStateDto& player) {
    for (const ItemAmountDto& item : player.hero->inventory->items) {
        if (item.itemId == "currency_gold") {
            return item.amount;
        }
    }
    // A player without a gold entry has none, which is the case before the first gift.
    return 0;
}

Login Connect(RawClient& raw, const std::string& userId) {
    const EventResultDto result = raw.Connect(userId, "secret");
    // Each round needs a new login, as the session id comes from the server that has just started.
    return {userId, FromJson<ConnectResponseDto>(result.eventResponseData.text).userData.sessionId};
}

GameEvent Gift(int index) {
    // The id depends on the index alone: Gift(7) is "gift-7" however often it is built, which is
    // what lets a resend be told from a new gift.
    return Cheat(fmt::format("gift-{}", index), "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":1})");
}

TEST(ServerKillTest, AKilledServerLosesNoAcknowledgedEventAndAppliesNoneTwice) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TempFolder folder;
    std::string userId;
    std::set<int> acknowledged;
    int sent = 0;
    // The fixed seed repeats the same delays of 0 to 40 ms in each run, though where exactly a
    // kill falls still depends on the threads' timing.
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> moment(0, 40);

    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        ForkedServer server(folder);
        ASSERT_GT(server.port, 0);
        RawClient raw(server.port);
        raw.client.set_read_timeout(2s);
        const Login login = userId.empty() ? raw.Register("secret") : Connect(raw, userId);
        userId = login.userId;

        // What was acknowledged before the kill is all there, and the events never answered are sent again as the
        // client's queue does: whether or not they were applied before, they count once.
        ASSERT_GE(Gold(raw.State(login)), static_cast<int>(acknowledged.size()));
        std::vector<GameEvent> again;
        for (int index = 0; index < sent; ++index) {
            if (!acknowledged.contains(index)) {
                again.push_back(Gift(index));
            }
        }
        if (!again.empty()) {
            for (const EventResultDto& result : Results(raw.Batch(login, again))) {
                ASSERT_EQ(Outcome(result), "SUCCESS");
                // Cuts off the five characters of "gift-", so "gift-12" gives 12.
                acknowledged.insert(std::stoi(result.eventId.substr(5)));
            }
        }
        // All gifts are now acknowledged, so a sum above `sent` means one applied twice, and a sum
        // below it one lost.
        ASSERT_EQ(Gold(raw.State(login)), sent);

        // New events in small batches, with resends of acknowledged ones among them, until the kill.
        std::atomic<bool> killed = false;
        std::thread killer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
            server.Kill();
            killed = true;
        });
        while (!killed) {
            std::vector<GameEvent> batch = {Gift(sent), Gift(sent + 1)};
            // An acknowledged gift goes along with the new ones: it has to be answered with
            // SUCCESS again and add no gold.
            if (!acknowledged.empty()) {
                batch.push_back(Gift(*acknowledged.begin()));
            }
            // Counted before the batch goes out, so that gifts whose answer the kill cuts off are
            // among those sent again in the next round.
            sent += 2;
            const httplib::Result answer = raw.Batch(login, batch);
            if (!answer || answer->status != 200) {
                break;
            }
            for (const EventResultDto& result : Results(answer)) {
                ASSERT_EQ(Outcome(result), "SUCCESS");
                acknowledged.insert(std::stoi(result.eventId.substr(5)));
            }
        }
        // The thread uses this round's server and flag by reference, so it has to end before they
        // do.
        killer.join();
    }

    ForkedServer server(folder);
    RawClient raw(server.port);
    const Login login = Connect(raw, userId);
    std::vector<GameEvent> everything;
    for (int index = 0; index < sent; ++index) {
        everything.push_back(Gift(index));
    }
    // Nothing is killed any more: all gifts since the first round are sent once again in one
    // batch, each is answered, and the gold stays the same.
    ASSERT_EQ(Results(raw.Batch(login, everything)).size(), static_cast<size_t>(sent));
    EXPECT_EQ(Gold(raw.State(login)), sent);
    // Without a single acknowledged gift the checks above would prove little.
    EXPECT_GT(acknowledged.size(), 0u);
}

}  // namespace
}  // namespace grix
