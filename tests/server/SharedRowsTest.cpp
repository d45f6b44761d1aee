#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "messages/responses/EventBatchResponseDto.h"
#include "messages/state/PlayerStateDto.h"
#include "server/Accounts.h"
#include "server/HandlerTest.h"
#include "server/PlayerStates.h"
#include "server/ServerChannels.h"
#include "server/ServerDatabase.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

using namespace servertest;

SharedRow Row(std::string kind, std::string key, std::string userId, std::string otherUserId = "") {
    return SharedRow{.kind = std::move(kind),
                     .key = std::move(key),
                     .userId = std::move(userId),
                     .otherUserId = std::move(otherUserId)};
}

/// The keys of every shared record, as kind/key.
std::vector<std::string> Keys(ServerDatabase& database) {
    auto query = database.Prepare("SELECT kind, key FROM shared_rows ORDER BY kind, key");
    std::vector<std::string> keys;
    while (query.Step()) {
        keys.push_back(query.Text(0) + "/" + query.Text(1));
    }
    return keys;
}

std::vector<std::string> Sorted(std::vector<std::string> keys) {
    std::ranges::sort(keys);
    return keys;
}

std::string NameOf(ServerDatabase& database, const std::string& userId) {
    return PlayerStates::Load(database, userId).hero->name;
}

TEST(SharedRows, TwoPlayersAndARecordWrittenByOneEventStandOrFallTogether) {
    TempFolder folder;
    const auto file = folder.Path() / "grix-server.sqlite";
    std::string first;
    std::string second;
    {
        ServerDatabase database(file);
        Accounts accounts(database);
        first = accounts.Register("a", PlayerStates::NewPlayer()).userId;
        second = accounts.Register("b", PlayerStates::NewPlayer()).userId;
    }

    // What an event between two players writes: its own player, the other one and a record of both.
    const auto write = [&](bool killedBeforeTheEnd) {
        const pid_t child = fork();
        if (child == 0) {
            ServerDatabase database(file);
            ServerChannels channels;
            database.InTransaction([&] {
                SharedRows shared(database, channels, first, 1000);
                PlayerStateDto own = PlayerStates::Load(database, first);
                own.hero->name = "first changed";
                PlayerStates::Save(database, first, own);
                shared.Player(second)->hero->name = "second changed";
                shared.Put(Row("referral", second, second, first));
                shared.Commit();
                if (killedBeforeTheEnd) {
                    kill(getpid(), SIGKILL);
                }
            });
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
    };

    write(true);
    {
        ServerDatabase database(file);
        EXPECT_EQ(NameOf(database, first), "");
        EXPECT_EQ(NameOf(database, second), "");
        EXPECT_TRUE(Keys(database).empty());
    }
    write(false);
    ServerDatabase database(file);
    EXPECT_EQ(NameOf(database, first), "first changed");
    EXPECT_EQ(NameOf(database, second), "second changed");
    EXPECT_EQ(Keys(database), std::vector<std::string>{"referral/" + second});
}

TEST(SharedRows, RanksByScoreThenKeyAndCountsWhoStandsAbove) {
    TempFolder folder;
    ServerDatabase database(folder.Path() / "grix-server.sqlite");
    ServerChannels channels;
    SharedRows shared(database, channels, "", 1000);
    const struct {
        const char* key;
        int64_t score;
    } entries[] = {{"d", 10}, {"b", 30}, {"c", 30}, {"a", 5}, {"e", 20}};
    for (const auto& entry : entries) {
        SharedRow row = Row("board_entry", entry.key, entry.key);
        row.group = "trophies";
        row.score = entry.score;
        shared.Put(row);
    }
    SharedRow elsewhere = Row("board_entry", "z", "z");
    elsewhere.group = "other";
    elsewhere.score = 100;
    shared.Put(elsewhere);

    std::vector<std::string> ranked;
    for (const SharedRow& row : shared.Ranked("board_entry", "trophies", 1, 3)) {
        ranked.push_back(row.key);
    }
    EXPECT_EQ(ranked, (std::vector<std::string>{"c", "e", "d"}));
    EXPECT_EQ(shared.Count("board_entry", "trophies"), 5);
    EXPECT_EQ(shared.CountAbove("board_entry", "trophies", 30, "b"), 0);
    EXPECT_EQ(shared.CountAbove("board_entry", "trophies", 30, "c"), 1);
    EXPECT_EQ(shared.CountAbove("board_entry", "trophies", 5, "a"), 4);
    EXPECT_EQ(shared.Find("board_entry", "e")->changedOnMs, 1000);

    // Around a place, however far down: those above it, itself, those below, in rank order.
    const auto around = [&](int64_t score, const char* key, int64_t before, int64_t after) {
        std::vector<std::string> keys;
        for (const SharedRow& row : shared.Around("board_entry", "trophies", score, key, before, after)) {
            keys.push_back(row.key);
        }
        return keys;
    };
    EXPECT_EQ(around(20, "e", 2, 1), (std::vector<std::string>{"b", "c", "e", "d"}));
    EXPECT_EQ(around(30, "c", 1, 1), (std::vector<std::string>{"b", "c", "e"}));
    EXPECT_EQ(around(5, "a", 9, 9), (std::vector<std::string>{"b", "c", "e", "d", "a"}));
    // The counts by score follow a replaced and a removed record.
    SharedRow moved = Row("board_entry", "a", "a");
    moved.group = "trophies";
    moved.score = 40;
    shared.Put(moved);
    shared.Remove("board_entry", "d");
    EXPECT_EQ(shared.Count("board_entry", "trophies"), 4);
    EXPECT_EQ(shared.CountAbove("board_entry", "trophies", 20, "e"), 3);
}

/// A back end with two players and shared records about each, some of both and some of no player, written beside
/// the back end as a feature's handler would write them.
class SharedRowsOfPlayers : public HandlerTest {
protected:
    void SetUp() override {
        ServerChannels channels;
        SharedRows shared(database, channels, "", 1000);
        shared.Put(Row("guild", "g1", ""));
        shared.Put(Row("guild_member", login.userId, login.userId));
        shared.Put(Row("guild_member", other.userId, other.userId));
        shared.Put(Row("referral", other.userId, other.userId, login.userId));
        shared.Put(Row("chat_line", "g1.1", login.userId));
        shared.Put(Row("chat_line", "g1.2", other.userId));
    }

    /// The records beside the back end's own population, which stays as it is throughout.
    std::vector<std::string> Remaining() {
        std::vector<std::string> remaining;
        std::ranges::set_difference(Sorted(Keys(database)), population, std::back_inserter(remaining));
        return remaining;
    }

    const Login other = raw.Register("other secret");
    ServerDatabase database{folder.Path() / "grix-server.sqlite"};
    const std::vector<std::string> population = Sorted(Keys(database));
};

TEST_F(SharedRowsOfPlayers, AResetOrAConfirmedDeletionLeavesNoRecordOfThePlayer) {
    const struct {
        const char* what;
        std::vector<GameEvent> events;
    } cases[] = {
        {"reset", {Cheat("reset", "CHEAT__RESET_ALL", "{}")}},
        {"deletion", {Plain("ask", "REQUEST_ACCOUNT_DELETION", "{}"), Plain("confirm", "RTBF_CONFIRM_DELETION", "{}")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const GameEvent& event : c.events) {
            ASSERT_EQ(OutcomeOf(event), "SUCCESS");
        }
        EXPECT_EQ(Remaining(), Sorted({"chat_line/g1.2", "guild/g1", "guild_member/" + other.userId}));
    }
}

TEST_F(SharedRowsOfPlayers, ARequestedDeletionKeepsTheRecordsUntilItIsConfirmed) {
    ASSERT_EQ(OutcomeOf(Plain("ask", "REQUEST_ACCOUNT_DELETION", "{}")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("cancel", "RTBF_CANCEL_DELETION", "{}")), "SUCCESS");
    EXPECT_EQ(Remaining().size(), 6u);
    EXPECT_FALSE(population.empty());
}

TEST_F(SharedRowsOfPlayers, TheKeptPlayerComesBackWithItsRecordsAndThePopulationsButNotAnotherPlayers) {
    ASSERT_EQ(raw.client
                  .Post(fmt::format("/dev/keepPlayer/userId/{}/sessionId/{}", login.userId, login.sessionId), "",
                        "application/json")
                  ->status,
              200);
    ServerChannels channels;
    SharedRows shared(database, channels, "", 2000);
    // What a sample does after the keep: the player leaves, the guild changes, another player chats on.
    shared.Remove("guild_member", login.userId);
    SharedRow renamed = Row("guild", "g1", "");
    renamed.value = R"({"name":"renamed"})";
    shared.Put(renamed);
    shared.Put(Row("chat_line", "g1.3", other.userId));

    ASSERT_EQ(raw.client
                  .Post(fmt::format("/dev/restorePlayer/userId/{}/sessionId/{}", login.userId, login.sessionId), "",
                        "application/json")
                  ->status,
              200);
    EXPECT_EQ(Remaining(),
              Sorted({"chat_line/g1.1", "chat_line/g1.2", "chat_line/g1.3", "guild/g1", "guild_member/" + login.userId,
                      "guild_member/" + other.userId, "referral/" + other.userId}));
    EXPECT_EQ(shared.Find("guild", "g1")->value, "{}");
}

TEST_F(SharedRowsOfPlayers, ATimeTravelMovesEveryPlayersClock) {
    ASSERT_EQ(OutcomeOf(Cheat("travel", "CHEAT__SET_DEBUG_DATA", R"({"offsetBySeconds":86400})")), "SUCCESS");
    EXPECT_EQ(raw.State(other).hero->debugData->offsetBySeconds, 86400);
    EXPECT_EQ(Hero().debugData->offsetBySeconds, 86400);
    ASSERT_EQ(OutcomeOf(Cheat("back", "CHEAT__SET_DEBUG_DATA", R"({"offsetBySeconds":0})")), "SUCCESS");
    EXPECT_EQ(raw.State(other).hero->debugData->offsetBySeconds, 0);
}

// A device learns another's travel only from a whole state: the answer to its next batch carries one, whatever the
// batch held, so that its countdowns move on with the back end's clock (a challenge that another member's travel
// ended shows its end), and the batches after it carry none.
TEST_F(SharedRowsOfPlayers, AnotherDevicesTravelComesWithTheAnswerToTheNextBatchOfEachOtherDevice) {
    const auto toldOffset = [&](const Login& who, const std::string& id) {
        const auto answer = raw.Batch(who, {Plain(id, "GET_LIVE_EVENTS", "{}")});
        EXPECT_EQ(Outcome(Results(answer).at(0)), "SUCCESS") << id;
        const auto batch = FromJson<EventBatchResponseDto>(answer->body);
        return batch.player && batch.player->hero ? batch.player->hero->debugData->offsetBySeconds : int64_t{-1};
    };
    ASSERT_EQ(OutcomeOf(Cheat("travel", "CHEAT__SET_DEBUG_DATA", R"({"offsetBySeconds":3600})")), "SUCCESS");

    EXPECT_EQ(toldOffset(other, "after-the-travel"), 3600) << "the other device is told of the travel";
    EXPECT_EQ(toldOffset(other, "told-already"), -1);
    EXPECT_EQ(toldOffset(login, "own-travel"), -1) << "the device that travelled knows its clock";
}

// A device counts its travel from the clock that it was last told of (its own travel, or a whole state). One that has
// not heard of another's travel would set the clock back for everyone: it is brought to the back end's clock instead,
// by the whole state that its answer carries, and its next travel goes on from there. A device that was told sets it
// where it asks, back too, as the screen samples do.
TEST_F(SharedRowsOfPlayers, ATravelFromADeviceThatHadNotHeardOfAnothersBringsItToTheClockAndSetsNothingBack) {
    const auto offsetAfter = [&](const Login& who, const std::string& id, int64_t seconds) {
        const auto answer =
            raw.Batch(who, {Cheat(id, "CHEAT__SET_DEBUG_DATA", fmt::format(R"({{"offsetBySeconds":{}}})", seconds))});
        EXPECT_EQ(Outcome(Results(answer).at(0)), "SUCCESS") << id;
        const auto batch = FromJson<EventBatchResponseDto>(answer->body);
        return batch.player && batch.player->hero ? batch.player->hero->debugData->offsetBySeconds : int64_t{-1};
    };
    constexpr int64_t kDay = 86400;

    EXPECT_EQ(offsetAfter(login, "two-days", 2 * kDay), -1) << "set as asked, so the answer carries no state";
    EXPECT_EQ(offsetAfter(other, "a-day-from-nothing", kDay), 2 * kDay) << "the other device is brought to the clock";
    EXPECT_EQ(raw.State(login).hero->debugData->offsetBySeconds, 2 * kDay);
    EXPECT_EQ(offsetAfter(other, "a-day-on", 3 * kDay), -1);

    // The player's device, told last of two days, is brought to three; once told, it sets the clock back.
    EXPECT_EQ(offsetAfter(login, "back-unheard", 0), 3 * kDay);
    EXPECT_EQ(offsetAfter(login, "back", 0), -1);
    EXPECT_EQ(raw.State(other).hero->debugData->offsetBySeconds, 0);

    // A kept record put back leaves the clock that the device was told of, since the device is not told of the
    // restore: its travel back from there is taken as asked.
    const auto developers = [&](const std::string& route) {
        return raw.client
            .Post(fmt::format("/dev/{}/userId/{}/sessionId/{}", route, login.userId, login.sessionId), "",
                  "application/json")
            ->status;
    };
    ASSERT_EQ(developers("keepPlayer"), 200);
    EXPECT_EQ(offsetAfter(login, "ahead-again", 2 * kDay), -1);
    ASSERT_EQ(developers("restorePlayer"), 200);
    EXPECT_EQ(offsetAfter(login, "back-after-restore", kDay), -1);
    EXPECT_EQ(raw.State(other).hero->debugData->offsetBySeconds, kDay);
}

}  // namespace
}  // namespace grix
