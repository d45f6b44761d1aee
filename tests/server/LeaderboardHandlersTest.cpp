/*
 * Checks leaderboards from two sides: the tests write scores and board definitions straight into
 * the back end's database, then ask for the boards through events, as a player would. Each write
 * is committed before the next request, which reads it from the same file. Travel shifts the
 * server's clock, so that seasons, schedules and periods end without waiting, and the order of
 * scoring, travelling and asking is what each test is about. The arena, trophy and guild boards
 * come with a population of bots and guilds; the later tests define small boards of their own,
 * with rewards by place.
 */
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "messages/responses/GuildResponses.h"
#include "messages/responses/PvpResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/PvpStateDto.h"
#include "server/HandlerTest.h"
#include "server/PlayerStates.h"
#include "server/ServerArena.h"
#include "server/ServerChannels.h"
#include "server/ServerClock.h"
#include "server/ServerDatabase.h"
#include "server/ServerGuildBoss.h"
#include "server/ServerLeaderboards.h"
#include "server/ServerPopulation.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

using namespace servertest;
namespace Boards = ServerPopulation::Boards;

// In milliseconds, as the server's clock counts, whereas the day below is in seconds, as Travel
// takes them. Sums that mix the two divide by 1000 first.
constexpr int64_t kHourMs = 60LL * 60 * 1000;
constexpr int64_t kDaySeconds = 24LL * 60 * 60;

// Sends an event on the player route and unwraps the result from its envelope. The login is a
// parameter so that a test can ask as a second player, and value() makes an absent result an error
// at this point.
EventResultDto Ask(RawClient& raw, const Login& login, const std::string& type, const std::string& data) {
    const auto answer =
        raw.PlayerEvent(fmt::format("/player2/userId/{}/sessionId/{}", login.userId, login.sessionId), type, data);
    EXPECT_TRUE(answer);
    return FromJson<PlayerEventResultWrapper>(answer->body).eventResult.value();
}

// Sets only the lower bound of the amount; the tests count on exactly that much being paid.
RewardConfigDto Gold(int amount) {
    RewardConfigDto reward;
    reward.items.insert_or_assign("currency_gold", LootItemDto{.min = amount});
    return reward;
}

/// Positions that follow one another from the first.
void ExpectInOrder(const std::vector<PvpLeaderboardPlayerDto>& rows, int64_t first) {
    // Positions must rise by one with no gap, so from 5 the rows read 5, 6, 7. Ratings may tie
    // between neighbours but not rise, and an empty list passes.
    for (size_t index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(rows[index].position, first + static_cast<int64_t>(index));
        if (index > 0) {
            EXPECT_GE(rows[index - 1].rating, rows[index].rating);
        }
    }
}

// Adds a connection of the test's own to the back end's database, through which scores are set and
// places looked up without an event for it.
class LeaderboardHandlers : public HandlerTest {
protected:
    /// Writes beside the back end, as the feature that scores a board would in its handler.
    template <typename Work>
    void Beside(Work work) {
        ServerChannels channels;
        // The work and the commit of its rows share one transaction, so the back end sees all of a
        // change or none of it.
        database.InTransaction([&] {
            // The time passed in includes any travel, so the rows are written at the moment that
            // the back end takes for now.
            SharedRows rows(database, channels, "", ServerClock::NowMs(database, true));
            work(rows);
            rows.Commit();
        });
    }

    // Scoring takes the player's state as well as the board's rows. Both are written in the same
    // transaction, so the state cannot part from the board.
    void SetScore(const std::string& board, const std::string& userId, int64_t score) {
        Beside([&](SharedRows& rows) {
            PlayerStateDto player = PlayerStates::Load(database, userId);
            ServerLeaderboards::SetScore(rows, board, userId, player, score);
            PlayerStates::Save(database, userId, player);
        });
    }

    // Sets the clock's lead over real time and does not add to an earlier travel: two hours and
    // then three end three hours ahead, not five. The seconds are part of the event's id, so a
    // test that travels twice needs two different offsets.
    void Travel(int64_t seconds) {
        ASSERT_EQ(OutcomeOf(Cheat(fmt::format("travel{}", seconds), "CHEAT__SET_DEBUG_DATA",
                                  fmt::format(R"({{"offsetBySeconds":{}}})", seconds))),
                  "SUCCESS");
    }

    int GoldHeld() { return Held(Hero(), "currency_gold"); }

    /// How far ahead of now the raid's season, fought now or next, is an hour past its end, between two seasons.
    int64_t BetweenSeasonsSeconds() {
        // Asks for the time without travel, because Travel counts its offset from there.
        const int64_t nowMs = ServerClock::NowMs(database, false);
        const ServerGuildBoss::Season now = ServerGuildBoss::SeasonAt(nowMs);
        // A season being fought is the one to outlast; if none is, the next one is looked up by
        // its start. With five hours left to fight, the result is six hours, 21600 seconds. It
        // relies on the gap between two seasons being longer than the hour added.
        const ServerGuildBoss::Season ending =
            ServerGuildBoss::IsActive(now, nowMs) ? now : ServerGuildBoss::SeasonAt(now.nextStartsOnMs);
        return (ending.endsOnMs + kHourMs - nowMs) / 1000;
    }

    // The path must be that of the file the back end opened. As a member of the derived class it
    // is closed before the base class and its folder are destroyed.
    ServerDatabase database{folder.Path() / "grix-server.sqlite"};
};

TEST_F(LeaderboardHandlers, TheArenaBoardsAreFilledByThePopulationAndShowThePlayersOwnPlace) {
    // The arena's board is the player's league of the season: the player stands on it from its first page, at its
    // rating, among the bots that fill the league, at the place that its duels show.
    const auto rating = AnswerOf<GetPvpLeaderboardResponseDto>(Ask(raw, login, "GET_PVP_LEADERBOARD_2", "{}"));
    ASSERT_TRUE(rating.leaderboard && rating.leaderboard->myRank);
    const PvpLeaderboardDto& page = *rating.leaderboard;
    // Read after the board was asked for, since asking is what enters the player in the arena.
    const PvpStateDto standing = *Hero().progress->gameModes->pvp;
    EXPECT_EQ(page.numParticipants, standing.actualGroupSize);
    EXPECT_LT(page.numParticipants, 501) << "the lowest league, not every rated player";
    EXPECT_EQ(page.myRank, standing.playerPosition);
    EXPECT_EQ(page.topPlayersTopGroup.size(), 10U);
    ExpectInOrder(page.topPlayersTopGroup, 0);
    // The rows around the player can start at any position, so the first row gives the start and
    // only the succession is checked. An empty list passes here but fails the search for the
    // player's own row below.
    ExpectInOrder(page.local, page.local.empty() ? 0 : page.local.front().position);
    EXPECT_TRUE(std::ranges::any_of(page.local, [&](const PvpLeaderboardPlayerDto& row) {
        return row.userId == login.userId && row.position == *page.myRank;
    }));
    ASSERT_EQ(page.topPlayersOpponentData.size(), 3U);
    EXPECT_TRUE(page.topPlayersOpponentData[0].lineup);

    // The trophy board: unranked until the player has points, then found among the others.
    auto trophies = AnswerOf<GetPvpTrophyLeaderboardResponseDto>(Ask(raw, login, "GET_PVP_TROPHY_LEADERBOARD", "{}"));
    EXPECT_FALSE(trophies.leaderboard->myRank);
    EXPECT_GT(trophies.leaderboard->top.size(), 10U);
    // One point is enough to turn unranked into ranked, but not to be near the top, so the player
    // is looked for among the local rows.
    SetScore(Boards::kPvpTrophies, login.userId, 1);
    trophies = AnswerOf<GetPvpTrophyLeaderboardResponseDto>(Ask(raw, login, "GET_PVP_TROPHY_LEADERBOARD", "{}"));
    ASSERT_TRUE(trophies.leaderboard->myRank);
    // This refers into trophies, so it can be taken only after the second answer has been
    // assigned.
    const auto& local = trophies.leaderboard->local;
    ASSERT_FALSE(local.empty());
    EXPECT_TRUE(std::ranges::any_of(local, [&](const PvpTrophyLeaderboardPlayerDto& row) {
        return row.userId == login.userId && row.position == *trophies.leaderboard->myRank;
    }));
}

TEST_F(LeaderboardHandlers, TheHallOfFameClosesTheSeasonThatThePlayerPlayedAndShowsItsTrophyPoints) {
    // This player never asks for the arena's board, so the last checks can show that the trophy
    // board alone leaves it outside.
    const Login onlooker = raw.Register("onlooker");
    ASSERT_EQ(Outcome(Ask(raw, login, "GET_PVP_LEADERBOARD_2", "{}")), "SUCCESS") << "the player enters the arena";
    const int64_t now = ServerClock::NowMs(database, true);
    const int64_t nextSeason = ServerArena::SeasonAt(now).nextStartsOnMs;
    // Nothing has travelled yet, so the distance from now is also the offset from real time. The
    // extra hour puts the clock well inside the next season.
    Travel((nextSeason - now + kHourMs) / 1000);

    // No other request of the player comes between the travel and this one, so the ended season
    // has to be settled by asking for the trophy board itself.
    const auto trophies =
        AnswerOf<GetPvpTrophyLeaderboardResponseDto>(Ask(raw, login, "GET_PVP_TROPHY_LEADERBOARD", "{}"));
    ASSERT_TRUE(trophies.leaderboard->myRank) << "the ended season's place gave trophy points";
    const auto& local = trophies.leaderboard->local;
    const auto own = std::ranges::find_if(
        local, [&](const PvpTrophyLeaderboardPlayerDto& row) { return row.userId == login.userId; });
    ASSERT_NE(own, local.end());
    EXPECT_EQ(own->position, *trophies.leaderboard->myRank);
    EXPECT_GT(own->pvpTotalPoints, 0);
    const PvpStateDto standing = *Hero().progress->gameModes->pvp;
    ASSERT_EQ(standing.seasonResults.size(), 1U) << "the season's result waits for the arena to show it";
    // The start of a season already belongs to it, so this names the season travelled into: the
    // player has been moved on from the one that ended.
    EXPECT_EQ(standing.season->season, ServerArena::SeasonAt(nextSeason).season);

    const auto looked =
        AnswerOf<GetPvpTrophyLeaderboardResponseDto>(Ask(raw, onlooker, "GET_PVP_TROPHY_LEADERBOARD", "{}"));
    EXPECT_FALSE(looked.leaderboard->myRank) << "looking at the hall of fame enters no one in the arena";
    // The player may have no arena state at all or one without a season. Testing the state first
    // covers both and never looks into an empty one.
    EXPECT_FALSE(raw.State(onlooker).hero->progress->gameModes->pvp &&
                 raw.State(onlooker).hero->progress->gameModes->pvp->season);
}

TEST_F(LeaderboardHandlers, ANameAndAvatarThatOnePlayerSetsAreWhatAnotherSeesOnTheBoardAsTheyStand) {
    const Login other = raw.Register("other secret");
    // A million points put the player ahead of the whole population, so the first row is the one
    // to read.
    SetScore(Boards::kPvpTrophies, login.userId, 1000000);
    // The name changes after the score was written, so a name copied onto the board at scoring
    // time would be the old one and fail below.
    ASSERT_EQ(Outcome(Ask(raw, login, "SET_PLAYER_DATA", R"({"name":"Top Dog 1","avatar":"avatar_owl"})")), "SUCCESS");

    const auto board =
        AnswerOf<GetPvpTrophyLeaderboardResponseDto>(Ask(raw, other, "GET_PVP_TROPHY_LEADERBOARD", "{}"));
    ASSERT_FALSE(board.leaderboard->top.empty());
    const PvpTrophyLeaderboardPlayerDto& first = board.leaderboard->top.front();
    EXPECT_EQ(first.userId, login.userId);
    EXPECT_EQ(first.displayName, "Top Dog 1");
    EXPECT_EQ(first.avatarId, "avatar_owl");
}

TEST_F(LeaderboardHandlers, TheGuildSeasonBoardRanksThePopulationsGuildsWithEarlierWinnersAndTheyClimb) {
    const auto ask = [&] {
        return AnswerOf<GetGuildSeasonLeaderboardResponseDto>(
            Ask(raw, login, "GET_GUILD_SEASON_LEADERBOARD_2", R"({"guildId":"guild005"})"));
    };
    // From a day into a season that is fought, which the next three days do not end.
    const int64_t fought = BetweenSeasonsSeconds() + kDaySeconds;
    Travel(fought);
    const GetGuildSeasonLeaderboardResponseDto first = ask();
    ASSERT_TRUE(first.leaderboard && first.season);
    EXPECT_EQ(first.leaderboard->top.size(), 10U);
    EXPECT_GE(first.leaderboard->guildPosition, 0);
    EXPECT_FALSE(first.leaderboard->local.empty());
    ASSERT_EQ(first.leaderboard->previousWinners.size(), 3U);
    EXPECT_EQ(first.leaderboard->previousWinners[0].size(), 3U);
    // Times arrive as decimal strings of milliseconds and are compared as numbers, because text of
    // unequal length would sort wrongly.
    EXPECT_LT(std::stoll(first.season->seasonStartedOn), std::stoll(first.season->seasonEndsOn));
    // The rows are in the order of what they show: the round of the raid, the tier, then the boss of the tier, then
    // the damage to it.
    const auto shown = [](const auto& row) {
        // Tuples compare from left to right, and a later field counts only where those before it
        // are equal: round 1 at tier 0 stands above round 0 at tier 5. The order of the fields is
        // therefore the ranking rule.
        return std::tuple(row.loopIndex, row.tierReached, row.setReached, row.bossDamageDealtOnLastSet);
    };
    for (size_t place = 1; place < first.leaderboard->top.size(); ++place) {
        EXPECT_GE(shown(first.leaderboard->top[place - 1]), shown(first.leaderboard->top[place])) << place;
    }

    // Includes the first offset again, since each travel counts from real time: this is three days
    // after the first look.
    Travel(fought + 3 * kDaySeconds);
    const GetGuildSeasonLeaderboardResponseDto later = ask();
    // In a new season the guilds start over and the two sums would say nothing about progress, so
    // only the earlier winners are checked then.
    if (later.season->season == first.season->season) {
        int64_t before = 0;
        int64_t after = 0;
        for (const auto& row : first.leaderboard->top) {
            // Folds tier and damage into one figure, so tier 2 with 300 damage adds 2300. The sums
            // need only differ, not grow, because the top ten may be other guilds by then and a
            // new tier starts its damage afresh.
            before += row.tierReached * 1000 + row.bossDamageDealtOnLastSet;
        }
        for (const auto& row : later.leaderboard->top) {
            after += row.tierReached * 1000 + row.bossDamageDealtOnLastSet;
        }
        EXPECT_NE(before, after) << "the guilds moved on as the season went by";
    } else {
        EXPECT_EQ(later.leaderboard->previousWinners.size(), 3U);
    }
}

TEST_F(LeaderboardHandlers, BetweenTheRaidsSeasonsTheBoardIsTheNextSeasonsAndTheEndedOneLeadsThoseBefore) {
    const int64_t between = BetweenSeasonsSeconds();
    Travel(between);
    const int64_t nowMs = ServerClock::NowMs(database, true);
    // In the gap the population still names the season that has ended, while the board asked for
    // below belongs to the one after it.
    const int ended = ServerPopulation::GuildSeasonAt(nowMs).season;

    const auto answer = AnswerOf<GetGuildSeasonLeaderboardResponseDto>(
        Ask(raw, login, "GET_GUILD_SEASON_LEADERBOARD_2", R"({"guildId":"guild005"})"));
    ASSERT_TRUE(answer.leaderboard && answer.season);
    EXPECT_EQ(answer.season->season, ended + 1) << "the season that the guild's state names";
    EXPECT_GT(std::stoll(answer.season->seasonStartedOn), nowMs) << "and which has not begun";
    EXPECT_TRUE(answer.leaderboard->top.empty());

    std::vector<std::string> winners;
    ServerLeaderboards::Place place;
    // Takes the expected winners and place from the stored rows of the ended season, so the answer
    // is checked against the data and not against itself.
    Beside([&](SharedRows& rows) {
        for (const SharedRow& row : rows.Ranked(ServerPopulation::Kinds::kLeaderboardEntry,
                                                ServerPopulation::Boards::GuildSeason(ended), 0, 3)) {
            // The guild's id is what follows the last slash of the key, so a key ending in
            // /guild005 gives guild005. Without a slash, npos plus one wraps to 0 and the whole
            // key is kept.
            winners.push_back(row.key.substr(row.key.rfind('/') + 1));
        }
        place = ServerLeaderboards::PlaceOf(rows, ServerPopulation::Boards::GuildSeason(ended), "guild005");
    });
    ASSERT_FALSE(answer.leaderboard->previousWinners.empty());
    std::vector<std::string> shown;
    for (const auto& row : answer.leaderboard->previousWinners.front()) {
        shown.push_back(row.guildId);
    }
    EXPECT_EQ(shown, winners) << "the ended season leads the seasons before";
    ASSERT_TRUE(place.rank);
    EXPECT_EQ(answer.leaderboard->guildPosition, *place.rank) << "the guild's place at the ended season's end";
    EXPECT_FALSE(answer.leaderboard->local.empty());
}

TEST_F(LeaderboardHandlers, AScheduleGivesTheRewardOfTheFinalPlaceOnceItStandsAndOnlyOnce) {
    const int64_t now = ServerClock::NowMs(database, true);
    ServerLeaderboards::Definition definition{.leaderboardId = "festival"};
    LeaderboardRewardScheduleDto schedule{.rewardScheduleId = "final",
                                          .mainSchedule = true,
                                          .finalPositionAvailableOn = fmt::format("{}", now + kHourMs),
                                          .endsOn = fmt::format("{}", now + kHourMs)};
    // Places count from 0 and each entry is an upper limit, the narrowest that fits being paid.
    // The tenth of twenty is at 50 percent, beyond the first place and the top 10 percent, so it
    // gets the 10 gold.
    schedule.rewards = {{.positionAbsolute = 0, .reward = Gold(100)},
                        {.positionPercentage = 10, .reward = Gold(50)},
                        {.positionPercentage = 100, .reward = Gold(10)}};
    definition.rewardSchedules = {schedule};
    Beside([&](SharedRows& rows) { ServerLeaderboards::Define(rows, definition); });
    // Nineteen bots score 100 to 118, one point apart, which makes twenty on the board with the
    // player.
    for (int bot = 0; bot < 19; ++bot) {
        SetScore("festival", fmt::format("bot{:06d}", bot), 100 + bot);
    }
    // Eight bots, at 111 to 118, are ahead by score and bot000010 ties at 110. The rank of 9
    // expected below counts the tied bot as ahead too.
    SetScore("festival", login.userId, 110);  // the tenth of twenty: in the top 50 %

    const auto state = AnswerOf<GetLeaderboardStateResponseDto>(
        Send(Plain("state", "GET_LEADERBOARD_STATE", R"({"leaderboardId":"festival"})")));
    ASSERT_TRUE(state.leaderboard);
    ASSERT_EQ(state.leaderboard->rewardSchedules.size(), 1U);
    const LeaderboardRewardScheduleDto& open = state.leaderboard->rewardSchedules[0];
    EXPECT_EQ(open.rank, 9);
    EXPECT_EQ(open.numParticipants, 20);
    // Before the final time the rank is only that of the moment, so no reward is named with it.
    EXPECT_FALSE(open.finalPositionFixed);
    EXPECT_FALSE(open.reward);
    ASSERT_EQ(Hero().leaderboards->leaderboards.size(), 1U) << "the state keeps the board for the full state";

    const GameEvent claim =
        Plain("claim", "CLAIM_LEADERBOARD_REWARD", R"({"leaderboardId":"festival","rewardScheduleId":"final"})");
    EXPECT_EQ(OutcomeOf(claim), "not_allowed") << "the places do not stand yet";
    EXPECT_EQ(OutcomeOf(Plain("other", "CLAIM_LEADERBOARD_REWARD",
                              R"({"leaderboardId":"festival","rewardScheduleId":"none"})")),
              "bad_request");

    // The places are final one hour after the start, so two hours leave the clock an hour beyond
    // that.
    Travel(2 * 60 * 60);
    const int before = GoldHeld();
    const auto claimed = AnswerOf<ClaimLeaderboardRewardResponseDto>(Send(
        Plain("claim2", "CLAIM_LEADERBOARD_REWARD", R"({"leaderboardId":"festival","rewardScheduleId":"final"})")));
    ASSERT_TRUE(claimed.rewardResult);
    EXPECT_EQ(GoldHeld(), before + 10);
    EXPECT_TRUE(Hero().leaderboards->leaderboards[0].rewardSchedules[0].claimed);
    EXPECT_EQ(OutcomeOf(Plain("claim3", "CLAIM_LEADERBOARD_REWARD",
                              R"({"leaderboardId":"festival","rewardScheduleId":"final"})")),
              "not_allowed");
    // Checked once more after the refusal, which must not have paid although it came under a new
    // event id.
    EXPECT_EQ(GoldHeld(), before + 10);
}

// A board of two schedules, as a festival's phases: the first's places stand at its end and hold while the scores of
// the second move the board; a board defined anew with a later end for the first opens its places again, and they
// are kept anew at that end.
TEST_F(LeaderboardHandlers, AnEndedSchedulesPlacesHoldWhileTheBoardMovesOnUntilItIsDefinedAnew) {
    // Writes the whole definition under the same board id, so a second call replaces the end times
    // while the scores already on the board stay.
    const auto define = [&](int64_t firstEndsMs, int64_t lastEndsMs) {
        ServerLeaderboards::Definition definition{.leaderboardId = "phases"};
        for (const auto& [id, endsMs] : {std::pair{"first", firstEndsMs}, std::pair{"last", lastEndsMs}}) {
            LeaderboardRewardScheduleDto schedule{.rewardScheduleId = id,
                                                  .finalPositionAvailableOn = fmt::format("{}", endsMs),
                                                  .endsOn = fmt::format("{}", endsMs)};
            // The limits count from 0: place 0 gets 100 gold and places 1 to 9 get 1, so the claim
            // at the end tells by its amount which rank was paid.
            schedule.rewards = {{.positionAbsolute = 0, .reward = Gold(100)},
                                {.positionAbsolute = 9, .reward = Gold(1)}};
            definition.rewardSchedules.push_back(schedule);
        }
        Beside([&](SharedRows& rows) { ServerLeaderboards::Define(rows, definition); });
    };
    int asked = 0;
    // The counter gives each question an event id of its own. A schedule that is not found yields
    // -2, which none of the checks expects, and its explicit int64_t matches the type of rank, as
    // a lambda's deduced return type requires.
    const auto rankIn = [&](const char* scheduleId) {
        const auto state = AnswerOf<GetLeaderboardStateResponseDto>(
            Send(Plain(fmt::format("state{}", ++asked), "GET_LEADERBOARD_STATE", R"({"leaderboardId":"phases"})")));
        for (const LeaderboardRewardScheduleDto& schedule : state.leaderboard.value().rewardSchedules) {
            if (schedule.rewardScheduleId == scheduleId) {
                return schedule.rank;
            }
        }
        return int64_t{-2};
    };
    const int64_t now = ServerClock::NowMs(database, true);
    define(now + kHourMs, now + 4 * kHourMs);
    SetScore("phases", login.userId, 100);
    SetScore("phases", "bot000001", 50);
    Travel(2 * 60 * 60);
    // At two hours the first schedule has ended and the last has not, so the bot's 500 against the
    // player's 100 may move only the last. Nobody has asked for the first's places since its end,
    // so they must hold without a question having fixed them.
    SetScore("phases", "bot000001", 500);
    EXPECT_EQ(rankIn("first"), 0) << "the first schedule's place at its end";
    EXPECT_EQ(rankIn("last"), 1) << "the board of now";

    // Defined anew, the first schedule ends later: its places move with the board until that end, then hold.
    define(now + 3 * kHourMs, now + 4 * kHourMs);
    // With its end moved to three hours and the clock at two, the first schedule is open again and
    // shows the bot in front.
    EXPECT_EQ(rankIn("first"), 1);
    // One minute past the new end of the first schedule and 59 minutes before that of the last.
    Travel(3 * 60 * 60 + 60);
    // Puts the player in front again, which only the schedule still running may show.
    SetScore("phases", login.userId, 1000);
    EXPECT_EQ(rankIn("first"), 1) << "kept anew at the later end";
    EXPECT_EQ(rankIn("last"), 0);

    const int before = GoldHeld();
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_LEADERBOARD_REWARD",
                              R"({"leaderboardId":"phases","rewardScheduleId":"first"})")),
              "SUCCESS");
    EXPECT_EQ(GoldHeld(), before + 1) << "the second place's reward";
}

TEST_F(LeaderboardHandlers, APeriodsResultIsClaimedOnceItHasEndedOldestFirst) {
    ServerLeaderboards::Definition definition{.leaderboardId = "daily"};
    // The first place is paid 30 gold and places 1 to 99 are paid 5, so the amount tells which
    // place was counted.
    definition.period =
        PeriodStateDto{.rewards = {{.position = 0, .reward = Gold(30)}, {.position = 99, .reward = Gold(5)}}};
    Beside([&](SharedRows& rows) { ServerLeaderboards::Define(rows, definition); });
    SetScore("daily", "bot000001", 50);
    SetScore("daily", login.userId, 100);

    // Before today's period ends a claim finds only the days before it, without a place, which pay nothing.
    const auto early = AnswerOf<ClaimPeriodResultResponseDto>(
        Send(Plain("early", "CLAIM_PERIOD_RESULT", R"({"leaderboardId":"daily"})")));
    EXPECT_FALSE(early.rewardResult);
    EXPECT_EQ(early.periodResults.size(), 1U) << "today's, still running";
    const GameEvent claim = Plain("claim", "CLAIM_PERIOD_RESULT", R"({"leaderboardId":"daily"})");
    // The early claim has used up the days that were over, which leaves only today's. With nothing
    // ended to claim, the answer is a refusal and not an empty result.
    EXPECT_EQ(OutcomeOf(claim), "not_allowed") << "today's period runs on";
    EXPECT_EQ(OutcomeOf(Plain("plain", "CHEAT__SET_PERIOD_RESULT_ENDTIME", R"({"leaderboardId":"daily"})")),
              "not_allowed");
    // Ends today's period without moving the clock, so the first half of the test pays out on the
    // same day as the scores.
    ASSERT_EQ(OutcomeOf(Cheat("end", "CHEAT__SET_PERIOD_RESULT_ENDTIME", R"({"leaderboardId":"daily"})")), "SUCCESS");

    const int before = GoldHeld();
    const auto claimed = AnswerOf<ClaimPeriodResultResponseDto>(
        Send(Plain("claim2", "CLAIM_PERIOD_RESULT", R"({"leaderboardId":"daily"})")));
    ASSERT_TRUE(claimed.rewardResult);
    EXPECT_EQ(GoldHeld(), before + 30) << "first place of the period";
    // Today's period has been ended and claimed, and none runs in its place until the next day.
    EXPECT_TRUE(claimed.periodResults.empty());
    EXPECT_EQ(OutcomeOf(Plain("claim3", "CLAIM_PERIOD_RESULT", R"({"leaderboardId":"daily"})")), "not_allowed");

    // The next day's period, played and ended by the clock.
    Travel(24 * 60 * 60);
    // Bot 2 scores 500 and the player 120 in the new period, so the player comes second this time.
    SetScore("daily", "bot000002", 500);
    SetScore("daily", login.userId, 120);
    // Two days from real time is one day after those scores, which ends the period they were made
    // in.
    Travel(2 * 24 * 60 * 60);
    const auto next = AnswerOf<ClaimPeriodResultResponseDto>(
        Send(Plain("claim4", "CLAIM_PERIOD_RESULT", R"({"leaderboardId":"daily"})")));
    ASSERT_TRUE(next.rewardResult);
    // The 30 gold of the first claim and the 5 for a second place make 35. A first place paid
    // again would make 60.
    EXPECT_EQ(GoldHeld(), before + 35) << "second place of that period";
    ASSERT_EQ(next.periodResults.size(), 1U) << "the period of now, still running";
    EXPECT_GT(std::stoll(next.periodResults[0].endTime), ServerClock::NowMs(database, true));
}

// The period of now is served while it runs, with or without the player's place; one that ends without a place
// leaves the results, and the device that held it claims it: that claim pays nothing and hands back the results as
// they stand, so that the device stops offering it.
TEST_F(LeaderboardHandlers, APeriodThatEndedWithoutThePlayersPlaceIsClaimedForNothing) {
    ServerLeaderboards::Definition definition{.leaderboardId = "daily"};
    // The reward reaches down to place 99, so when nothing is paid it is for want of a place and
    // not because the place was too low.
    definition.period = PeriodStateDto{.rewards = {{.position = 99, .reward = Gold(5)}}};
    Beside([&](SharedRows& rows) { ServerLeaderboards::Define(rows, definition); });
    // Only a bot scores, so the period ends with someone on the board but without the player.
    SetScore("daily", "bot000001", 50);
    Travel(24 * 60 * 60);

    const int before = GoldHeld();
    const auto claimed = AnswerOf<ClaimPeriodResultResponseDto>(
        Send(Plain("claim", "CLAIM_PERIOD_RESULT", R"({"leaderboardId":"daily"})")));
    EXPECT_FALSE(claimed.rewardResult);
    EXPECT_EQ(GoldHeld(), before);
    ASSERT_EQ(claimed.periodResults.size(), 1U) << "the period of now alone";
    // An end still ahead of the travelled clock shows that the one result left is the running
    // period, not the one just claimed.
    EXPECT_GT(std::stoll(claimed.periodResults[0].endTime), ServerClock::NowMs(database, true));
    EXPECT_EQ(OutcomeOf(Plain("claim2", "CLAIM_PERIOD_RESULT", R"({"leaderboardId":"daily"})")), "not_allowed")
        << "nothing more has ended";
}

}  // namespace
}  // namespace grix
