#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "messages/state/PlayerStateDto.h"
#include "server/Accounts.h"
#include "server/HandlerTest.h"
#include "server/PlayerStates.h"
#include "server/ServerDatabase.h"

namespace grix {
namespace {

using namespace servertest;

TEST(ServerDatabase, KeptStatementsStartAfreshAndOneTextInUseTwiceHasTwo) {
    TempFolder folder;
    ServerDatabase database(folder.Path() / "grix-server.sqlite");
    database.Execute("CREATE TABLE numbers (n INTEGER); INSERT INTO numbers VALUES (1), (2), (3);");
    constexpr std::string_view kAbove = "SELECT n FROM numbers WHERE n > ? ORDER BY n";
    // A read of the same text inside a read of it.
    std::vector<std::string> pairs;
    {
        auto outer = database.Prepare(kAbove);
        outer.Bind(1, int64_t{1});
        while (outer.Step()) {
            auto inner = database.Prepare(kAbove);
            inner.Bind(1, outer.Integer(0));
            while (inner.Step()) {
                pairs.push_back(std::to_string(outer.Integer(0)) + "<" + std::to_string(inner.Integer(0)));
            }
        }
    }
    EXPECT_EQ(pairs, std::vector<std::string>{"2<3"});
    // A kept statement left half read and bound comes back reset, with no parameter: n > NULL holds for none.
    {
        auto half = database.Prepare(kAbove);
        ASSERT_TRUE(half.Bind(1, int64_t{0}).Step());
    }
    EXPECT_FALSE(database.Prepare(kAbove).Step());
    // A single statement's text runs from its kept statement each time; a fault is still told.
    for (int round = 0; round < 3; ++round) {
        database.Execute("INSERT INTO numbers VALUES (4)");
    }
    auto count = database.Prepare("SELECT COUNT(*) FROM numbers WHERE n = 4");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Integer(0), 3);
    EXPECT_THROW(database.Execute("INSERT INTO missing VALUES (1)"), std::runtime_error);
    EXPECT_THROW(database.Execute("INSERT INTO numbers VALUES (5); INSERT INTO missing VALUES (1)"),
                 std::runtime_error);
}

TEST(PlayerStateCache, ReadsWhatTheDatabaseHoldsWhoeverWroteIt) {
    TempFolder folder;
    ServerDatabase database(folder.Path() / "grix-server.sqlite");
    Accounts accounts(database);
    const std::string userId = accounts.Register("a", PlayerStates::NewPlayer()).userId;
    PlayerStateCache cache;

    // A change made to what was read, and never kept, stays out.
    PlayerStateDto read = cache.Load(database, userId);
    read.hero->name = "given up";
    EXPECT_EQ(cache.Load(database, userId).hero->name, PlayerStates::Load(database, userId).hero->name);

    // What an event keeps is read back as it stored it.
    PlayerStateDto player = cache.Load(database, userId);
    player.hero->name = "kept";
    std::string text = ToJson(player);
    PlayerStates::SaveText(database, userId, text);
    cache.Keep(userId, text, player);
    EXPECT_EQ(cache.Load(database, userId).hero->name, "kept");

    // Another path's write is seen.
    PlayerStateDto other = PlayerStates::Load(database, userId);
    other.hero->name = "written elsewhere";
    PlayerStates::Save(database, userId, other);
    EXPECT_EQ(cache.Load(database, userId).hero->name, "written elsewhere");

    // A kept state whose write was rolled back is not: the database's is read.
    EXPECT_THROW(database.InTransaction([&] {
        PlayerStateDto lost = cache.Load(database, userId);
        lost.hero->name = "rolled back";
        const std::string lostText = ToJson(lost);
        PlayerStates::SaveText(database, userId, lostText);
        cache.Keep(userId, lostText, lost);
        throw std::runtime_error("undone");
    }),
                 std::runtime_error);
    EXPECT_EQ(cache.Load(database, userId).hero->name, "written elsewhere");
}

}  // namespace
}  // namespace grix
