/*
 * Runs the bots of a seeded population at moments that the tests choose, and checks what they
 * leave in the database and on the guild channels. Each Population has its own folder, database
 * and channels, so two of them can be played side by side and compared. The bots' turns go through
 * SharedRows inside a transaction, and the row counts and channel numbers taken before and after
 * show what they did. The tests of elapsed time first catch up at the moment of seeding, from
 * which the later turns are measured.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "server/HandlerTest.h"
#include "server/ServerBots.h"
#include "server/ServerChannels.h"
#include "server/ServerDatabase.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

using namespace servertest;
namespace Kinds = ServerPopulation::Kinds;

constexpr int64_t kSeededMs = 1798725600000;  // 31 December 2026, 14:00 UTC
constexpr int64_t kHourMs = 60LL * 60 * 1000;

const GameConfig& Content() {
    // Loaded at the first call and then shared by every Population, as the reference stays valid
    // for the rest of the run.
    static const std::unique_ptr<GameConfig> content = PackagedContent(true);
    return *content;
}

/// A population, and what its bots have done by a moment.
struct Population {
    // Members are destroyed in reverse order, so the folder has to come first: it outlives the
    // database whose file lies in it.
    TempFolder folder;
    ServerDatabase database{folder.Path() / "grix-server.sqlite"};
    ServerChannels channels;

    Population() { ServerPopulation::SeedIfEmpty(database, &Content(), ServerBots::Lines(), {}, kSeededMs); }

    void CatchUp(int64_t nowMs) {
        // The moment is handed in rather than read from a clock, which makes a run repeatable.
        // Commit comes last, once the bots have had their turns, and still within the transaction.
        database.InTransaction([&] {
            SharedRows rows(database, channels, "", nowMs);
            ServerBots::CatchUp(rows, {});
            rows.Commit();
        });
    }

    int64_t Count(const char* kind) {
        auto query = database.Prepare("SELECT COUNT(*) FROM shared_rows WHERE kind = ?");
        // COUNT(*) gives one row even when nothing matches, so the result of Step needs no check.
        query.Bind(1, kind).Step();
        return query.Integer(0);
    }

    /// What the bots have changed: their states and the shared rows, as text.
    std::vector<std::string> Everything() {
        // Both queries are sorted by key, so that two populations with the same contents give
        // equal lists whatever order their rows were written in.
        std::vector<std::string> all;
        auto users = database.Prepare("SELECT user_id, player FROM users ORDER BY user_id");
        while (users.Step()) {
            all.push_back(users.Text(0) + users.Text(1));
        }
        auto rows = database.Prepare("SELECT kind, key, score, value FROM shared_rows ORDER BY kind, key");
        while (rows.Step()) {
            all.push_back(rows.Text(0) + rows.Text(1) + std::to_string(rows.Integer(2)) + rows.Text(3));
        }
        return all;
    }

    /// The events told on the guilds' channels so far.
    int64_t Told() {
        int64_t told = 0;
        for (int guild = 0; guild < 20; ++guild) {
            const std::string id = fmt::format("guild{:03d}", guild);
            // A channel numbers its events from 1 without gaps, so its last number is also the
            // count of events told. The sum covers guild000 to guild019.
            told += channels.LastSeq(ServerBots::GuildChannel("guildchat", id)) +
                    channels.LastSeq(ServerBots::GuildChannel("guild", id));
        }
        return told;
    }
};

TEST(ServerBots, BotsActOnTheClockTheSameWayForTheSameSeedAndTellTheirGuilds) {
    Population first;
    Population second;
    first.CatchUp(kSeededMs);
    second.CatchUp(kSeededMs);
    first.CatchUp(kSeededMs + 50 * 60 * 1000);
    // The same time reached in steps: the same slots, the same turns.
    second.CatchUp(kSeededMs + 20 * 60 * 1000);
    // One population goes 50 minutes in one step, the other 20 and then 30. A turn that hung on
    // the number of calls would make their contents differ.
    second.CatchUp(kSeededMs + 50 * 60 * 1000);
    EXPECT_EQ(first.Everything(), second.Everything());

    // A population that was only seeded gives the count of lines before any bot acted.
    const int64_t linesBefore = Population().Count(Kinds::kChatLine);
    EXPECT_GT(first.Count(Kinds::kChatLine), linesBefore) << "the bots talked in their guilds";
    EXPECT_GT(first.Told(), 0) << "and their guilds were told, so that open polls wake";
}

TEST(ServerBots, ALongAbsenceBringsOnlyTheLastHoursTurns) {
    Population population;
    population.CatchUp(kSeededMs);
    const int64_t lines = population.Count(Kinds::kChatLine);
    const int64_t told = population.Told();
    population.CatchUp(kSeededMs + 72 * kHourMs);
    // Integer division gives 5 + 3 = 8 turns a slot, so 72 hours away may bring at most kMostSlots
    // * 8 lines, and as many events.
    const int turnsPerSlot = 500 / 100 + 3;
    EXPECT_LE(population.Count(Kinds::kChatLine) - lines, ServerBots::kMostSlots * turnsPerSlot);
    EXPECT_LE(population.Told() - told, ServerBots::kMostSlots * turnsPerSlot);
    // Nothing more within the same slot.
    const int64_t linesNow = population.Count(Kinds::kChatLine);
    const int64_t toldNow = population.Told();
    population.CatchUp(kSeededMs + 72 * kHourMs + 1000);
    EXPECT_EQ(population.Count(Kinds::kChatLine), linesNow);
    EXPECT_EQ(population.Told(), toldNow);
}

TEST(ServerBots, ABotOfTheGuildAnswersAPlayersLineAtOnce) {
    Population population;
    const int64_t lines = population.Count(Kinds::kChatLine);
    population.database.InTransaction([&] {
        SharedRows rows(population.database, population.channels, "", kSeededMs + 1000);
        // No CatchUp runs before this, so the one new line and the channel's number 1 come from
        // the answer alone.
        ServerBots::Answer(rows, "guild000", "someone");
        rows.Commit();
    });
    EXPECT_EQ(population.Count(Kinds::kChatLine), lines + 1);
    EXPECT_EQ(population.channels.LastSeq(ServerBots::GuildChannel("guildchat", "guild000")), 1);
}

}  // namespace
}  // namespace grix
