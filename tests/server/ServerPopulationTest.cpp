/*
 * Fills fresh databases with bots and guilds through the server's own seeding and checks what
 * comes out. Each test builds a Seeded, which seeds its own database in its own temporary folder,
 * then reads the rows back through raw SQL, SharedRows or PlayerStates. The tests share the
 * packaged content, which is read once and stays constant. Time is always passed in as
 * milliseconds, so a test moves through a raid season by handing over later moments instead of
 * waiting. The season test depends on its steps running in order, since each builds on the board
 * the last one left.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "messages/state/GuildStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/QuestsPlayerStateDto.h"
#include "server/Accounts.h"
#include "server/HandlerTest.h"
#include "server/PlayerStates.h"
#include "server/ServerChannels.h"
#include "server/ServerDatabase.h"
#include "server/ServerGuildBoss.h"
#include "server/ServerPopulation.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

using namespace servertest;
namespace Kinds = ServerPopulation::Kinds;

constexpr int64_t kNowMs = 1798725600000;  // 31 December 2026, 14:00 UTC
constexpr int64_t kHourMs = 60 * 60 * 1000;
constexpr int64_t kDayMs = 24 * kHourMs;

// Loaded on the first call and kept for the rest of the process, so the tests pay for reading the
// package once. They all see the same object, which is why it is handed out as const.
const GameConfig& Content() {
    static const std::unique_ptr<GameConfig> content = PackagedContent(true);
    return *content;
}

/// Every bot and every shared record, as text, in a fixed order.
std::vector<std::string> Everything(ServerDatabase& database) {
    std::vector<std::string> all;
    // Both queries need their ORDER BY: SQLite promises no row order without one, and the lists
    // are compared position by position.
    auto users = database.Prepare("SELECT user_id, secret_hash, player FROM users WHERE is_bot = 1 ORDER BY user_id");
    while (users.Step()) {
        all.push_back(users.Text(0) + users.Text(1) + users.Text(2));
    }
    // The time of a row's last change is not among the columns, so populations seeded minutes
    // apart can still compare equal.
    auto rows = database.Prepare("SELECT kind, key, grp, user_id, score, value FROM shared_rows ORDER BY kind, key");
    while (rows.Step()) {
        all.push_back(rows.Text(0) + "|" + rows.Text(1) + "|" + rows.Text(2) + "|" + rows.Text(3) + "|" +
                      std::to_string(rows.Integer(4)) + "|" + rows.Text(5));
    }
    return all;
}

// The database is declared after the folder that holds its file, so it is opened after the folder
// exists and closed before the folder goes away. Swapping the two would break both.
struct Seeded {
    TempFolder folder;
    ServerDatabase database{folder.Path() / "grix-server.sqlite"};
    // How many bots the seeding reports: 120 when asked for 120, and 0 for a database that already
    // has its population.
    int made = 0;

    explicit Seeded(ServerPopulation::Settings settings, int64_t nowMs = kNowMs) {
        made = ServerPopulation::SeedIfEmpty(database, &Content(), ServerPopulation::Material::FromPackage(), settings,
                                             nowMs);
    }
};

TEST(ServerPopulation, TheSameSeedMakesTheSamePeopleAndAnotherSeedOthers) {
    const ServerPopulation::Settings settings{.bots = 120};
    Seeded first(settings);
    // A few minutes later, within the same hour: the same people.
    Seeded second(settings, kNowMs + 5 * 60 * 1000);
    // Asks for the same number of bots as the others, so a difference from them comes from the
    // seed and not from the size.
    Seeded other(ServerPopulation::Settings{.seed = 7, .bots = 120});
    EXPECT_EQ(first.made, 120);
    const std::vector<std::string> everything = Everything(first.database);
    const std::vector<std::string> again = Everything(second.database);
    // Stops the test on unequal sizes, because the loop below indexes both lists by the length of
    // the first.
    ASSERT_EQ(everything.size(), again.size());
    for (size_t index = 0; index < everything.size(); ++index) {
        // Going row by row makes a failure print the first differing row and stop, instead of
        // printing both whole populations.
        ASSERT_EQ(everything[index], again[index]);
    }
    EXPECT_NE(everything, Everything(other.database));

    // A database that has its population keeps it.
    EXPECT_EQ(ServerPopulation::SeedIfEmpty(first.database, &Content(), {}, settings, kNowMs), 0);
    // The returned 0 says that no bot was made; this shows that the existing rows were not
    // rewritten either.
    EXPECT_EQ(everything, Everything(first.database));
}

TEST(ServerPopulation, BotsAreWholePlayersInVariedGuildsThatNoOneCanLogInAs) {
    // The default settings are what the fixed numbers below rest on: 500 bots and 20 guilds. A
    // change of those defaults has to be followed here.
    Seeded seeded(ServerPopulation::Settings{});
    ServerDatabase& database = seeded.database;
    ServerChannels channels;
    SharedRows shared(database, channels, "", kNowMs);
    const std::vector<std::string> bots = shared.Bots();
    ASSERT_EQ(bots.size(), 500U);

    std::set<std::string> codes;
    std::set<std::string> names;
    std::set<int> levels;
    int clearedTheFirstWorld = 0;
    for (const std::string& bot : bots) {
        const PlayerStateDto player = PlayerStates::Load(database, bot);
        const HeroPlayerStateDto& hero = *player.hero;
        names.insert(hero.name);
        levels.insert(hero.level);
        EXPECT_FALSE(hero.name.empty());
        EXPECT_FALSE(hero.avatar.empty()) << bot;
        EXPECT_GE(hero.units->units.size(), 4U) << bot;
        const LineupDto& lineup = hero.progress->gameModes->gameModeLineups->at("Pvp");
        // A lineup with one colour filled and the other empty fails too: both must hold a unit.
        EXPECT_FALSE(lineup.unitLineup->RED.empty() || lineup.unitLineup->PURPLE.empty()) << bot;
        EXPECT_GT(hero.progress->gameModes->campaign->completedLocations, 0) << bot;
        // The story's quests of the places behind the bot are claimed, as a referrer counts them, in the story's order.
        const auto claimed = [&](std::string_view questId) {
            // A bot without a quest list counts as having claimed nothing. A quest that is listed
            // but not yet claimed does not count either.
            return hero.quests && std::ranges::any_of(hero.quests->quests, [&](const QuestPlayerStateDto& quest) {
                       return quest.questConfigId == questId && quest.claimedOnce;
                   });
        };
        // Reads as "the second world implies the first". A bot with neither passes, as does one
        // with the first alone or both; the second without the first gives false || false and
        // fails.
        EXPECT_TRUE(claimed("quest_story_world1") || !claimed("quest_story_world2")) << bot;
        clearedTheFirstWorld += claimed("quest_story_world1") ? 1 : 0;
        const std::string& code = hero.referralState->referralCode;
        EXPECT_EQ(code.size(), 8U);
        // The insert reports false for a code already in the set, which catches duplicates across
        // the whole loop.
        EXPECT_TRUE(codes.insert(code).second) << "two bots share " << code;
        const std::optional<SharedRow> owner = shared.Find(Kinds::kReferralCode, code);
        // Must stop the test on a missing row, since the next line dereferences it.
        ASSERT_TRUE(owner);
        EXPECT_EQ(owner->userId, bot);
        EXPECT_TRUE(shared.Find(Kinds::kBot, bot));
    }
    // Names may repeat, unlike referral codes: more than 150 different ones among the 500 bots are
    // enough.
    EXPECT_GT(names.size(), 150U);
    EXPECT_GT(levels.size(), 40U) << "levels spread over the content's range";
    EXPECT_GT(clearedTheFirstWorld, 0);
    EXPECT_LT(clearedTheFirstWorld, 500) << "most bots are early in the game";

    // No secret opens a bot's account.
    Accounts accounts(database);
    EXPECT_FALSE(accounts.HasSecret(bots.front(), ""));
    EXPECT_FALSE(accounts.HasSecret(bots.front(), "anything"));

    const std::vector<SharedRow> guilds = shared.Group(Kinds::kGuild, "");
    ASSERT_EQ(guilds.size(), 20U);
    bool joinableByNewHero = false;
    int full = 0;
    int closed = 0;
    int placed = 0;
    for (const SharedRow& row : guilds) {
        const auto guild = FromJson<GuildStateDto>(row.value);
        const GuildSettingsDto& rules = *guild.guildSettings;
        const std::vector<SharedRow> members = shared.Group(Kinds::kGuildMember, guild.guildId);
        ASSERT_FALSE(members.empty()) << guild.name;
        EXPECT_LE(static_cast<int>(members.size()), rules.maxNumMembers);
        EXPECT_TRUE(guild.bulletin && !guild.bulletin->message.empty()) << guild.name;
        EXPECT_GT(shared.Count(Kinds::kChatLine, guild.guildId), 0) << guild.name;
        // Stays true once one guild meets all three conditions: open to join, no level demanded
        // above 1, and at most 19 members.
        joinableByNewHero =
            joinableByNewHero || (rules.guildJoinType == "OPEN" && rules.minLevelCriteria <= 1 && members.size() <= 19);
        // Full is measured against the guild's own maximum, which may differ from guild to guild.
        full += static_cast<int>(members.size()) == rules.maxNumMembers ? 1 : 0;
        closed += rules.guildJoinType == "CLOSED" ? 1 : 0;
        placed += guild.lastSeasonDungeonPlacement ? 1 : 0;
        int leaders = 0;
        for (const SharedRow& member : members) {
            const PlayerStateDto player = PlayerStates::Load(database, member.userId);
            // Membership is stored twice, in the guild's member row and in the player's own state,
            // and the two have to name the same guild.
            EXPECT_EQ(player.hero->guildId, guild.guildId);
            leaders += FromJson<GuildMemberDto>(member.value).role == "LEADER" ? 1 : 0;
        }
        EXPECT_EQ(leaders, 1) << guild.name;
    }
    EXPECT_TRUE(joinableByNewHero);
    EXPECT_GE(full, 2);
    EXPECT_GE(closed, 2);
    // Equal to the number of guilds asserted above, so each of them has a placement from the last
    // season.
    EXPECT_EQ(placed, 20);

    // The arena boards are filled, each bot once.
    EXPECT_EQ(shared.Count(Kinds::kLeaderboardEntry, ServerPopulation::Boards::kPvpRating), 500);
    EXPECT_GT(shared.Count(Kinds::kLeaderboardEntry, ServerPopulation::Boards::kPvpTrophies), 10);
}

TEST(ServerPopulation, GuildsClimbTheirSeasonWhileItIsFoughtButNeverAGuildWithARaidNorASeasonThatHasEnded) {
    Seeded seeded(ServerPopulation::Settings{});
    ServerChannels channels;
    // Every moment used below is counted from this season's start, its end or the next one's
    // start, so the test follows the schedule if that changes.
    const ServerGuildBoss::Season raid = ServerGuildBoss::SeasonAt(kNowMs);
    const std::string board = ServerPopulation::Boards::GuildSeason(raid.season);
    // Runs one step as the server would at the given moment. The clock is fixed when SharedRows is
    // built, so each step gets a new one, inside its own transaction.
    const auto at = [&](int64_t nowMs, const std::function<void(SharedRows&)>& work) {
        seeded.database.InTransaction([&] {
            SharedRows rows(seeded.database, channels, "", nowMs);
            work(rows);
            rows.Commit();
        });
    };
    const auto score = [&](SharedRows& rows, const std::string& guildId) {
        const std::optional<SharedRow> row = rows.Find(Kinds::kLeaderboardEntry, board + "/" + guildId);
        // A missing row gives -1, which keeps "not on the board" apart from a score of 0.
        return row ? row->score : int64_t{-1};
    };
    // Three guilds of bots alone.
    std::vector<std::string> guilds;
    at(kNowMs, [&](SharedRows& rows) {
        for (const SharedRow& row : rows.Group(Kinds::kGuild, "")) {
            guilds.push_back(row.key);
        }
    });
    ASSERT_GE(guilds.size(), 3U);
    const std::string raiding = guilds[0];
    const std::string climbing = guilds[1];
    const std::string late = guilds[2];

    // A day into the season a real player, gone since, began the first guild's raid, whose blow stands on the board.
    int64_t first = 0;
    at(raid.startsOnMs + kDayMs, [&](SharedRows& rows) {
        // Both rows must be there before the progress runs, since the raid row is what marks this
        // guild as one to leave alone. Its score of 1 is checked again at each later step.
        rows.Put(SharedRow{.kind = ServerGuildBoss::kRaidKind, .key = raiding, .value = "{}"});
        rows.Put(SharedRow{
            .kind = Kinds::kLeaderboardEntry, .key = board + "/" + raiding, .group = board, .score = 1, .value = "{}"});
        ServerPopulation::ProgressGuildSeason(rows);
        first = score(rows, climbing);
    });
    // Also fails if the guild got no row at all, as that would read as -1.
    EXPECT_GT(first, 0);

    int64_t climbed = 0;
    at(raid.startsOnMs + 5 * kDayMs, [&](SharedRows& rows) {
        ServerPopulation::ProgressGuildSeason(rows);
        climbed = score(rows, climbing);
        EXPECT_EQ(score(rows, raiding), 1) << "a guild with a raid is on the board by its raid's blows alone";
        // Removed after the progress has run, so the guild has no row when the season ends and the
        // steps below must give it one.
        rows.Remove(Kinds::kLeaderboardEntry, board + "/" + late);
    });
    EXPECT_GT(climbed, first) << "the guilds climb as the season is fought";

    // Between the raid's seasons, and at the next one's start: the ended season stands as the fight left it, where a
    // guild without a row gets its final standing.
    int64_t lateFinal = 0;
    // Both moments lie past the season's end, yet the scores are still read from the ended
    // season's board, whose name was fixed at the top.
    for (const int64_t nowMs : {raid.endsOnMs + kHourMs, raid.nextStartsOnMs + kHourMs}) {
        at(nowMs, [&](SharedRows& rows) {
            ServerPopulation::ProgressGuildSeason(rows);
            EXPECT_EQ(score(rows, raiding), 1);
            EXPECT_EQ(score(rows, climbing), climbed);
            // The first pass stores the score the late guild was given; the second keeps that
            // value, so the check below then proves that the score has not moved.
            lateFinal = lateFinal == 0 ? score(rows, late) : lateFinal;
            EXPECT_EQ(score(rows, late), lateFinal);
        });
    }
    EXPECT_GT(lateFinal, 0);
}

}  // namespace
}  // namespace grix
