#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Require.h"
#include "battle/flow/InGameEvents.h"
#include "content/GameConfig.h"
#include "content/units/UnitConfigFactory.h"
#include "engine/device/DeviceClock.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/PvpResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/leaderboards/PeriodProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitTranslation.h"
#include "server/HandlerTest.h"
#include "server/ReportedBattles.h"
#include "server/ServerArena.h"

namespace grix {
namespace {

using namespace servertest;

/// A player who has set its four-unit line-up, as the arena asks of whoever fights or defends.
void SetLineup(RawClient& raw, const Login& login) {
    const std::vector<GameEvent> events{
        Cheat("units", "CHEAT__UNLOCK_UNITS",
              R"({"unitIds":["unit_nisse","unit_bear","unit_landwight","unit_beaver_warrior"]})"),
        Plain("red", "UPDATE_LINEUP_2", R"({"unitElement":"RED","unitId":"unit_nisse","gameMode":"Pvp"})"),
        Plain("yellow", "UPDATE_LINEUP_2", R"({"unitElement":"YELLOW","unitId":"unit_bear","gameMode":"Pvp"})"),
        Plain("green", "UPDATE_LINEUP_2", R"({"unitElement":"GREEN","unitId":"unit_landwight","gameMode":"Pvp"})"),
        Plain("purple", "UPDATE_LINEUP_2",
              R"({"unitElement":"PURPLE","unitId":"unit_beaver_warrior","gameMode":"Pvp"})"),
    };
    for (const EventResultDto& result : Results(raw.Batch(login, events))) {
        ASSERT_EQ(Outcome(result), "SUCCESS")
            << (result.failure && result.failure->failureData ? result.failure->failureData->message : "");
    }
}

/// A player registered, with its line-up set, on a developer's back end on those options, which a later back end on
/// the same data folder finds.
Login RegisteredWithALineup(const LocalServer::Options& options, const std::string& name) {
    LocalServer developers(options);
    RawClient raw{developers.Start()};
    const Login login = raw.Register(name);
    SetLineup(raw, login);
    return login;
}

std::string Start(const std::string& setId, int index, const std::string& round) {
    return ToJson(StartEncounterRequestDto{
        .locationId = "location_pvp", .encounterIndex = index, .gameRoundId = round, .encounterSetId = setId});
}

/// The report of a duel won in that round with that damage, the opponent's whole health, in that many turns.
std::string WinReport(const std::string& round, int damage, int turns) {
    CompleteEncounterRequestDto request{.locationId = "location_pvp", .gameRoundId = round, .damageDealt = damage};
    request.levelPlayData = LevelPlayDataDto{.levelId = "pvp_arena_1",
                                             .turnsPlayed = turns,
                                             .heroHpLeft = 1,
                                             .damageDealt = damage,
                                             .levelEndReason = "WIN",
                                             .enemyStartHp = damage};
    return ToJson(request);
}

class ArenaHandlers : public HandlerTest {
protected:
    void SetUp() override { SetLineup(raw, login); }

    PvpStateDto Standing() { return *Hero().progress->gameModes->pvp; }

    GetPvpEncountersResponseDto Offer(const std::string& id) {
        return AnswerOf<GetPvpEncountersResponseDto>(Send(Plain(id, "GET_PVPS_3", R"({"leaguesVersion":""})")));
    }

    struct Begun {
        PvpEncounterDto duel;
        std::string round;
        std::string setId;
    };

    /// Starts the first duel of a new offer.
    Begun Begin(const std::string& id) {
        const GetPvpEncountersResponseDto offer = Offer(id + "-offer");
        EXPECT_FALSE(offer.pvpState->pvpEncounters.empty());
        const std::string round = id + "-round";
        EXPECT_EQ(OutcomeOf(Plain(id + "-start", "START_LOCATION_3", Start(offer.pvpState->encounterSetId, 0, round))),
                  "SUCCESS");
        Fought(round, offer.pvpState->pvpEncounters.at(0));
        return {offer.pvpState->pvpEncounters.at(0), round, offer.pvpState->encounterSetId};
    }

    /// The report of a duel's end as its device sends it, once the duel's turns can have been played since its start:
    /// a win takes the opponent's whole health in the turns that the player's creatures need for it, and a loss leaves
    /// the opponent the health given, of which it dealt nothing.
    std::string Report(const std::string& round, const std::string& reason, int enemyHpLeft, int heroHpLeft) {
        const auto begun = opponentHp.find(round);
        const int hp = begun != opponentHp.end() ? begun->second : enemyHpLeft;
        const bool won = reason == "WIN";
        const int startHp = won ? hp : enemyHpLeft;
        const int turns = std::max(9, won ? TurnsToDeal(*content, raw.State(login), hp) : 0);
        engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(turns));
        CompleteEncounterRequestDto request{
            .locationId = "location_pvp", .gameRoundId = round, .damageDealt = startHp - enemyHpLeft};
        request.levelPlayData = LevelPlayDataDto{.levelId = "pvp_arena_1",
                                                 .turnsPlayed = turns,
                                                 .heroHpLeft = heroHpLeft,
                                                 .enemyHpLeft = enemyHpLeft,
                                                 .damageDealt = startHp - enemyHpLeft,
                                                 .levelEndReason = reason,
                                                 .enemyStartHp = startHp};
        return ToJson(request);
    }

    /// The round begun against the duel, whose opponent's health its report takes off.
    void Fought(const std::string& round, const PvpEncounterDto& duel) {
        opponentHp[round] = ServerArena::Health(*content, Required(duel.opponent));
    }

    void Travel(int64_t seconds) {
        ASSERT_EQ(OutcomeOf(Cheat(fmt::format("travel{}", seconds), "CHEAT__SET_DEBUG_DATA",
                                  fmt::format(R"({{"offsetBySeconds":{}}})", seconds))),
                  "SUCCESS");
    }

    std::unique_ptr<GameConfig> content = PackagedContent(true);
    std::map<std::string, int> opponentHp;
};

TEST_F(ArenaHandlers, OffersFourUnitDefencesOfTheBotsAndOfTheOtherRealPlayer) {
    Login other = raw.Register("other");
    SetLineup(raw, other);
    ASSERT_EQ(Outcome(Results(raw.Batch(other, {Plain("enter", "GET_PVPS_3", "{}")})).at(0)), "SUCCESS");

    const GetPvpEncountersResponseDto answer = Offer("offer");
    const PvpStateDto& state = *answer.pvpState;
    ASSERT_TRUE(state.season);
    EXPECT_EQ(state.pvpLeagues.size(), 6U);
    EXPECT_EQ(state.rating, ServerArena::kStartRating);
    EXPECT_FALSE(state.encounterSetId.empty());
    ASSERT_TRUE(state.playerPosition);
    EXPECT_GT(state.actualGroupSize, 1);
    ASSERT_EQ(state.pvpEncounters.size(), 2U);
    for (const PvpEncounterDto& duel : state.pvpEncounters) {
        ASSERT_TRUE(duel.opponent && duel.opponent->units && duel.opponent->lineup);
        EXPECT_EQ(duel.opponent->units->units.size(), 4U) << duel.opponent->userId;
        EXPECT_GT(duel.ratingGain, 0);
        EXPECT_LT(duel.ratingLoss, 0);
        EXPECT_NE(duel.opponent->userId, login.userId);
    }
    EXPECT_EQ(state.pvpEncounters[0].opponent->userId, other.userId);

    // The state keeps the standing, so the client's full state knows the league.
    EXPECT_TRUE(Standing().season);
}

/// A defence's team power with its hero, as the duel's card shows it.
int TeamPowerOf(const GameConfig& content, const PvpOpponentDto& defence) {
    std::vector<UnitConfig> lineup;
    for (const UnitPlayerStateDto& unit : Required(defence.units).units) {
        const UnitInfo info = ResponseDtoTranslator::GetUnitInfo(unit);
        lineup.push_back(UnitConfigFactory::CreateFromProgression(Required(content.GetUnit(unit.unitId, false)), &info,
                                                                  content, {}, {}, {}, true));
    }
    return UnitCalculator::GetTeamPowerWithEquipment(
        lineup, defence.level, defence.equipment ? defence.equipment->totalEquipmentLevel : 0, content);
}

TEST_F(ArenaHandlers, OffersDuelsNearThePlayersStrengthEvenInALeagueOfFarStrongerBots) {
    const std::unique_ptr<GameConfig> content = PackagedContent(true);
    // A hero well on in the game, whom the bots of every league but the highest outnumber in strength.
    ASSERT_EQ(OutcomeOf(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":30,"experienceOnLevel":0})")), "SUCCESS");
    Offer("enter");
    const HeroPlayerStateDto hero = Hero();
    PvpOpponentDto own{.level = hero.level, .units = UnitsDto{}};
    for (const char* unitId : {"unit_nisse", "unit_bear", "unit_landwight", "unit_beaver_warrior"}) {
        own.units->units.push_back(Required(UnitOf(hero, unitId)));
    }
    const int ownPower = TeamPowerOf(*content, own);
    ASSERT_GT(ownPower, 0);

    // The lowest league, where a new player starts, and the highest, the legend league, where a developer puts a new
    // player among the strongest bots of the population.
    for (const int league : {0, 5}) {
        SCOPED_TRACE(league);
        ASSERT_EQ(OutcomeOf(Cheat(fmt::format("league{}", league), "CHEAT__SET_PVP_HIGHEST_LEAGUE",
                                  fmt::format(R"({{"leagueIndex":{}}})", league))),
                  "SUCCESS");
        const GetPvpEncountersResponseDto answer = Offer(fmt::format("offer{}", league));
        ASSERT_EQ(answer.pvpState->leagueIndex, league);
        ASSERT_EQ(answer.pvpState->pvpEncounters.size(), 2U);
        for (const PvpEncounterDto& duel : answer.pvpState->pvpEncounters) {
            const int power = TeamPowerOf(*content, Required(duel.opponent));
            EXPECT_LE(power * 2, ownPower * 3) << duel.opponent->userId << " of level " << duel.opponent->level;
            EXPECT_GE(power * 3, ownPower * 2) << duel.opponent->userId << " of level " << duel.opponent->level;
            EXPECT_GE(duel.opponent->position, 0);
        }
    }
}

/// The player's page of the arena's board, of its league of the season.
PvpLeaderboardDto LeaguePage(RawClient& raw, const Login& login) {
    return Required(AnswerOf<GetPvpLeaderboardResponseDto>(raw.Ask(login, "GET_PVP_LEADERBOARD_2", "{}")).leaderboard);
}

std::vector<std::string> UsersOf(const std::vector<PvpLeaderboardPlayerDto>& rows) {
    std::vector<std::string> users;
    for (const PvpLeaderboardPlayerDto& row : rows) {
        users.push_back(row.userId);
    }
    return users;
}

TEST_F(ArenaHandlers, EveryLeagueUpToTheLegendLeagueHasItsBotsAndTheLegendLeaguesBestStandOnTop) {
    Offer("enter");
    // The legend league's own top, which every league's page shows above its own group.
    ASSERT_EQ(OutcomeOf(Cheat("legend", "CHEAT__SET_PVP_LEAGUE", R"({"leagueIndex":5})")), "SUCCESS");
    const PvpLeaderboardDto legend = LeaguePage(raw, login);
    ASSERT_FALSE(legend.topPlayersLocalGroup.empty());
    EXPECT_EQ(UsersOf(legend.topPlayersTopGroup), UsersOf(legend.topPlayersLocalGroup));

    int64_t bots = 0;
    int previousBest = std::numeric_limits<int>::max();
    int previousMedals = std::numeric_limits<int>::max();
    for (int league = 5; league >= 0; --league) {
        SCOPED_TRACE(league);
        ASSERT_EQ(OutcomeOf(Cheat(fmt::format("league{}", league), "CHEAT__SET_PVP_LEAGUE",
                                  fmt::format(R"({{"leagueIndex":{}}})", league))),
                  "SUCCESS");
        const PvpLeaderboardDto page = LeaguePage(raw, login);
        ASSERT_GT(page.numParticipants, 1) << "the league's bots beside the player";
        bots += page.numParticipants - 1;
        EXPECT_EQ(UsersOf(page.topPlayersTopGroup), UsersOf(legend.topPlayersLocalGroup));
        // The best bots stand in the highest leagues.
        const auto best = std::ranges::find_if(
            page.topPlayersLocalGroup, [&](const PvpLeaderboardPlayerDto& row) { return row.userId != login.userId; });
        ASSERT_NE(best, page.topPlayersLocalGroup.end());
        EXPECT_LE(best->rating, previousBest);
        previousBest = best->rating;
        EXPECT_EQ(Offer(fmt::format("offer{}", league)).pvpState->pvpEncounters.size(), 2U);
        // A day's first place pays no less in a higher league.
        const PvpStateDto standing = Standing();
        const int firstPlaceMedals =
            Required(Required(Required(standing.period).rewards.at(0).reward).items.Find("currency_pvp")).min;
        EXPECT_LE(firstPlaceMedals, previousMedals);
        previousMedals = firstPlaceMedals;
    }
    EXPECT_EQ(bots, 500) << "every bot of the population stands in one league";
}

// A device that asked twice in a row (the league cheat asks again by itself) may show the first answer: its duels stand
// until a battle begins, from whichever set, and that battle spends them all.
TEST_F(ArenaHandlers, TheSetsOfferedBeforeTheNewestStandUntilADuelBegins) {
    const GetPvpEncountersResponseDto first = Offer("first");
    const GetPvpEncountersResponseDto second = Offer("second");
    ASSERT_NE(first.pvpState->encounterSetId, second.pvpState->encounterSetId);

    ASSERT_EQ(OutcomeOf(Plain("start", "START_LOCATION_3", Start(first.pvpState->encounterSetId, 1, "round"))),
              "SUCCESS");
    Fought("round", first.pvpState->pvpEncounters.at(1));
    const EventResultDto won = Send(Plain("won", "COMPLETE_LOCATION_3", Report("round", "WIN", 0, 100)));
    ASSERT_EQ(Outcome(won), "SUCCESS");
    EXPECT_EQ(Standing().rating, ServerArena::kStartRating + first.pvpState->pvpEncounters.at(1).ratingGain)
        << "the duel of the set that was started";

    for (const GetPvpEncountersResponseDto* offer : {&first, &second}) {
        EXPECT_EQ(
            OutcomeOf(Plain("again-" + offer->pvpState->encounterSetId, "START_LOCATION_3",
                            Start(offer->pvpState->encounterSetId, 0, "again-" + offer->pvpState->encounterSetId))),
            "not_allowed");
    }
}

TEST(ArenaLeagues, ASmallPopulationStillGivesEveryLeagueBotsToDuel) {
    TempFolder folder;
    LocalServer::Options options = TestOptions(folder);
    options.bots = 20;
    LocalServer server{options};
    RawClient raw{server.Start()};
    const Login login = raw.Register("small");
    SetLineup(raw, login);
    ASSERT_EQ(Outcome(Results(raw.Batch(login, {Plain("enter", "GET_PVPS_3", "{}")})).at(0)), "SUCCESS");

    int64_t bots = 0;
    for (int league = 0; league < 6; ++league) {
        SCOPED_TRACE(league);
        const EventResultDto moved =
            Results(raw.Batch(login, {Cheat(fmt::format("league{}", league), "CHEAT__SET_PVP_LEAGUE",
                                            fmt::format(R"({{"leagueIndex":{}}})", league))}))
                .at(0);
        ASSERT_EQ(Outcome(moved), "SUCCESS");
        const PvpLeaderboardDto page = LeaguePage(raw, login);
        EXPECT_GT(page.numParticipants, 1) << "the league's bots beside the player";
        bots += page.numParticipants - 1;
    }
    EXPECT_EQ(bots, 20);
}

TEST_F(ArenaHandlers, ADuelMovesTheRatingScoreAndTierOnceAndItsSetIsSpent) {
    const auto [duel, round, setId] = Begin("first");
    const EventResultDto won = Send(Plain("first-won", "COMPLETE_LOCATION_3", Report(round, "WIN", 0, 100)));
    const auto answer = AnswerOf<CompleteEncounterResponseDto>(won);
    ASSERT_TRUE(answer.gameMode && answer.gameMode->pvp);
    EXPECT_EQ(Standing().rating, ServerArena::kStartRating + duel.ratingGain);
    EXPECT_EQ(Standing().score, 1);
    EXPECT_EQ(answer.gameMode->pvp->newPosition, *Standing().playerPosition);

    // The set served its one battle.
    EXPECT_EQ(OutcomeOf(Plain("again", "START_LOCATION_3", Start(setId, 0, "again-round"))), "not_allowed");

    // A loss costs what the offer said.
    const int before = Standing().rating;
    const auto [lost, lostRound, lostSet] = Begin("second");
    ASSERT_EQ(OutcomeOf(Plain("second-lost", "FAIL_LOCATION", Report(lostRound, "LOSE", 50, 0))), "SUCCESS");
    EXPECT_EQ(Standing().rating, before + lost.ratingLoss);

    // The fourth point completes the first tier, whose reward is claimed once.
    ASSERT_EQ(OutcomeOf(Cheat("score", "CHEAT__SET_PVP_SCORE", R"({"score":3})")), "SUCCESS");
    EXPECT_FALSE(Standing().tierReward);
    const auto [third, thirdRound, thirdSet] = Begin("third");
    ASSERT_EQ(OutcomeOf(Plain("third-won", "COMPLETE_LOCATION_3", Report(thirdRound, "WIN", 0, 10))), "SUCCESS");
    ASSERT_TRUE(Standing().tierReward);
    EXPECT_EQ(Standing().tierReward->tierIndex, 0);
    const int pvpCoins = Held(Hero(), "currency_pvp");
    const auto claimed = AnswerOf<ClaimPvpRewardResponseDto>(Send(Plain("tier", "CLAIM_PVP_TIER_REWARD_3", "{}")));
    EXPECT_TRUE(claimed.rewardResult);
    EXPECT_EQ(Held(Hero(), "currency_pvp"), pvpCoins + 10);
    EXPECT_FALSE(Standing().tierReward);
    EXPECT_EQ(OutcomeOf(Plain("tier-again", "CLAIM_PVP_TIER_REWARD_3", "{}")), "not_allowed");
}

// After a lost duel the league's page places everyone once, the player at the rating that the loss left and at the
// place that its standing gives.
TEST_F(ArenaHandlers, AfterALossThePageHoldsEachPlaceOnce) {
    const auto [duel, round, setId] = Begin("first");
    ASSERT_EQ(OutcomeOf(Plain("first-lost", "FAIL_LOCATION", Report(round, "LOSE", 50, 0))), "SUCCESS");
    const PvpStateDto standing = Standing();
    ASSERT_EQ(standing.rating, ServerArena::kStartRating + duel.ratingLoss);

    const PvpLeaderboardDto page = LeaguePage(raw, login);
    std::vector<int64_t> places;
    for (const auto* rows : {&page.topPlayersLocalGroup, &page.local}) {
        for (const PvpLeaderboardPlayerDto& row : *rows) {
            places.push_back(row.position);
            if (row.userId == login.userId) {
                EXPECT_EQ(row.rating, standing.rating);
                EXPECT_EQ(row.position, Required(page.myRank));
            }
        }
    }
    std::ranges::sort(places);
    EXPECT_EQ(std::ranges::adjacent_find(places), places.end()) << "two rows at one place";
    EXPECT_EQ(Required(page.myRank), Required(standing.playerPosition));
}

// A player who lags far behind its league (here a new hero among the legend league's bots) is offered bots from beyond
// it. Each opponent shows the place that the league's board gives it, or none: a bot off the board would otherwise
// stand at a place that another holds there, or that the other duel's bot holds too.
TEST_F(ArenaHandlers, AnOpponentFromBeyondTheLeagueHoldsNoPlaceInIt) {
    ASSERT_EQ(OutcomeOf(Cheat("legend", "CHEAT__SET_PVP_HIGHEST_LEAGUE", R"({"leagueIndex":5})")), "SUCCESS");
    const GetPvpEncountersResponseDto answer = Offer("offer");
    ASSERT_EQ(answer.pvpState->leagueIndex, 5);
    ASSERT_EQ(answer.pvpState->pvpEncounters.size(), 2U);

    const PvpLeaderboardDto page = LeaguePage(raw, login);
    ASSERT_EQ(static_cast<int64_t>(page.topPlayersLocalGroup.size() + page.local.size()), page.numParticipants)
        << "the legend league is small enough to show whole";
    std::vector<int64_t> places;
    int outsiders = 0;
    for (const PvpEncounterDto& duel : answer.pvpState->pvpEncounters) {
        const PvpOpponentDto& opponent = Required(duel.opponent);
        SCOPED_TRACE(opponent.userId);
        std::optional<int64_t> onBoard;
        for (const auto* rows : {&page.topPlayersLocalGroup, &page.local}) {
            for (const PvpLeaderboardPlayerDto& row : *rows) {
                if (row.userId == opponent.userId) {
                    onBoard = row.position;
                }
            }
        }
        if (onBoard) {
            EXPECT_EQ(opponent.position, *onBoard);
            places.push_back(opponent.position);
        } else {
            EXPECT_EQ(opponent.position, std::numeric_limits<int32_t>::max()) << "unranked";
            ++outsiders;
        }
    }
    EXPECT_GT(outsiders, 0) << "the fixture offers a bot from beyond the league";
    std::ranges::sort(places);
    EXPECT_EQ(std::ranges::adjacent_find(places), places.end()) << "two duels at one place";
}

// The other real player of the league, offered first in every set, stands aside once beaten while anyone else is
// left; a loss lets it come back.
TEST_F(ArenaHandlers, TheOpponentJustBeatenIsNotOfferedAgainWhileOthersFit) {
    Login other = raw.Register("other");
    SetLineup(raw, other);
    ASSERT_EQ(Outcome(Results(raw.Batch(other, {Plain("enter", "GET_PVPS_3", "{}")})).at(0)), "SUCCESS");
    const auto offers = [&](const GetPvpEncountersResponseDto& offer) {
        return std::ranges::any_of(offer.pvpState->pvpEncounters,
                                   [&](const PvpEncounterDto& duel) { return duel.opponent->userId == other.userId; });
    };

    const auto [duel, round, setId] = Begin("first");
    ASSERT_EQ(duel.opponent->userId, other.userId);
    ASSERT_EQ(OutcomeOf(Plain("first-won", "COMPLETE_LOCATION_3", Report(round, "WIN", 0, 100))), "SUCCESS");
    for (const std::string id : {"next", "after"}) {
        const GetPvpEncountersResponseDto offer = Offer(id);
        EXPECT_EQ(offer.pvpState->pvpEncounters.size(), 2U) << id;
        EXPECT_FALSE(offers(offer)) << id;
    }

    const auto [lost, lostRound, lostSet] = Begin("second");
    ASSERT_EQ(OutcomeOf(Plain("second-lost", "FAIL_LOCATION", Report(lostRound, "LOSE", 50, 0))), "SUCCESS");
    EXPECT_TRUE(offers(Offer("again")));
}

std::vector<std::string> OpponentsOf(const GetPvpEncountersResponseDto& offer) {
    std::vector<std::string> ids;
    for (const PvpEncounterDto& duel : offer.pvpState->pvpEncounters) {
        ids.push_back(duel.opponent->userId);
    }
    return ids;
}

bool SharesAny(const std::vector<std::string>& one, const std::vector<std::string>& other) {
    return std::ranges::any_of(one, [&](const std::string& id) { return std::ranges::find(other, id) != other.end(); });
}

/// The device's purchase of a refresh of the duels on offer, at its price.
GameEvent BuyRefresh(const std::string& id) {
    return Plain(id, "PURCHASE_PRODUCT_3",
                 R"({"productId":"product_pvp_get_new_encounters","purchaseContext":{"context":"Pvp",)"
                 R"("costs":{"currency_diamonds":10},"amount":1}})");
}

GameEvent GiveGems(const std::string& id) {
    return Cheat(id, "CHEAT__GIVE_ITEM", R"({"itemId":"currency_diamonds","amount":100})");
}

// A bought refresh leaves out the opponents just offered while the arena's bots hold others who fit, and brings
// someone not offered before; the set that it brings is the one on offer, and it costs its price.
TEST_F(ArenaHandlers, ABoughtRefreshBringsOpponentsNotJustOfferedEachTime) {
    ASSERT_EQ(OutcomeOf(GiveGems("gems")), "SUCCESS");
    std::vector<std::string> offered = OpponentsOf(Offer("first"));
    std::vector<std::string> last = offered;
    ASSERT_EQ(last.size(), 2U);
    GetPvpEncountersResponseDto refreshed;
    for (const std::string id : {"refresh1", "refresh2"}) {
        SCOPED_TRACE(id);
        const int gems = Held(Hero(), "currency_diamonds");
        ASSERT_EQ(OutcomeOf(BuyRefresh(id)), "SUCCESS");
        EXPECT_EQ(Held(Hero(), "currency_diamonds"), gems - 10);
        refreshed = Offer(id + "-offer");
        const std::vector<std::string> set = OpponentsOf(refreshed);
        EXPECT_EQ(set.size(), 2U);
        EXPECT_FALSE(SharesAny(set, last)) << fmt::format("{} after {}", fmt::join(set, ","), fmt::join(last, ","));
        EXPECT_TRUE(std::ranges::any_of(set, [&](const std::string& opponent) {
            return std::ranges::find(offered, opponent) == offered.end();
        })) << fmt::format("{} after {}", fmt::join(set, ","), fmt::join(offered, ","));
        offered.insert(offered.end(), set.begin(), set.end());
        last = set;
    }
    ASSERT_EQ(OutcomeOf(Plain("start", "START_LOCATION_3", Start(refreshed.pvpState->encounterSetId, 1, "round"))),
              "SUCCESS");
}

// Two players on one back end of two bots: a refresh with no one else to offer is refused and costs nothing; once
// another player enters the arena, a refresh brings that player and charges only the one who bought it. The first
// player has no defence of its own, so that any other defence is a fair match for it.
TEST(ArenaRefresh, IsRefusedUnchargedWithNoOneNewAndBringsTheOtherPlayerOnceThereIsOne) {
    TempFolder folder;
    LocalServer::Options options = TestOptions(folder);
    options.bots = 2;
    LocalServer server{options};
    RawClient raw{server.Start()};
    const auto send = [&](const Login& login, const GameEvent& event) {
        return Results(raw.Batch(login, {event})).at(0);
    };
    const auto offer = [&](const Login& login, const std::string& id) {
        const EventResultDto result = send(login, Plain(id, "GET_PVPS_3", "{}"));
        EXPECT_EQ(Outcome(result), "SUCCESS") << id;
        return AnswerOf<GetPvpEncountersResponseDto>(result);
    };
    const auto gems = [&](const Login& login) { return Held(*raw.State(login).hero, "currency_diamonds"); };

    const Login first = raw.Register("first");
    ASSERT_EQ(Outcome(send(first, GiveGems("gems"))), "SUCCESS");
    const std::vector<std::string> bots = OpponentsOf(offer(first, "enter"));
    ASSERT_FALSE(bots.empty());
    const int held = gems(first);
    EXPECT_EQ(Outcome(send(first, BuyRefresh("alone"))), kNoNewPvpOpponents);
    EXPECT_EQ(gems(first), held);
    EXPECT_EQ(OpponentsOf(offer(first, "after-refusal")), bots) << "the offer is as it was";

    const Login second = raw.Register("second");
    SetLineup(raw, second);
    ASSERT_EQ(Outcome(send(second, GiveGems("gems"))), "SUCCESS");
    const std::vector<std::string> secondSees = OpponentsOf(offer(second, "enter"));
    const int secondHeld = gems(second);

    ASSERT_EQ(Outcome(send(first, BuyRefresh("with-another"))), "SUCCESS");
    EXPECT_EQ(gems(first), held - 10);
    EXPECT_EQ(gems(second), secondHeld);
    const std::vector<std::string> refreshed = OpponentsOf(offer(first, "refreshed"));
    EXPECT_NE(std::ranges::find(refreshed, second.userId), refreshed.end());
    EXPECT_EQ(OpponentsOf(offer(second, "again")), secondSees) << "the other's refresh leaves this player's offer be";
}

// The spells cast in a duel are used up, won or lost, as the device uses them up: the two sides keep the same charges.
TEST_F(ArenaHandlers, TheSpellsCastInADuelAreUsedUpWhetherItIsWonOrLost) {
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Cheat("spells", "CHEAT__GIVE_ITEM", R"({"itemId":"item_spell_sunspear","amount":2})")),
              "SUCCESS");
    for (const char* result : {"WIN", "LOSE"}) {
        SCOPED_TRACE(result);
        const bool won = std::string_view(result) == "WIN";
        const int before = Held(Hero(), "item_spell_sunspear");
        const auto [duel, round, setId] = Begin(result);
        CompleteEncounterRequestDto report =
            FromJson<CompleteEncounterRequestDto>(Report(round, result, won ? 0 : 50, won ? 100 : 0));
        report.levelPlayData->e =
            fmt::format("{};1;item_spell_sunspear;0|", static_cast<int>(InGameEventType::SpellEvent));
        ASSERT_EQ(OutcomeOf(Plain(std::string(result) + "-end", won ? "COMPLETE_LOCATION_3" : "FAIL_LOCATION",
                                  ToJson(report))),
                  "SUCCESS");
        EXPECT_EQ(Held(Hero(), "item_spell_sunspear"), before - 1);
    }
}

// The arena's plays are the place's start cooldown, five a day as the device counts them: a sixth duel is refused,
// a play ticket spent on the start product just before pays for one, and the next day gives five again.
TEST_F(ArenaHandlers, ADayHoldsTheArenasPlaysAndAPlayTicketPaysForADuelPastThem) {
    const auto fight = [&](const std::string& id) {
        const auto [duel, round, setId] = Begin(id);
        ASSERT_EQ(OutcomeOf(Plain(id + "-end", "FAIL_LOCATION", Report(round, "LOSE", 50, 0))), "SUCCESS");
    };
    const auto plays = [&] {
        const HeroPlayerStateDto hero = Hero();
        for (const LocationPlayerStateDto& location : hero.progress->locations) {
            if (location.locationId == "location_pvp" && location.startLocationCooldown) {
                return location.startLocationCooldown->numActivations;
            }
        }
        return 0;
    };
    for (int duel = 0; duel < 5; ++duel) {
        fight(fmt::format("play{}", duel));
    }
    EXPECT_EQ(plays(), 5) << "the state counts the plays, as the device's location record does";
    const GetPvpEncountersResponseDto offer = Offer("sixth-offer");
    const std::string setId = offer.pvpState->encounterSetId;
    EXPECT_EQ(OutcomeOf(Plain("sixth", "START_LOCATION_3", Start(setId, 0, "sixth"))), "not_enough");

    ASSERT_EQ(
        OutcomeOf(Cheat("tickets", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_heroarena_play_ticket","amount":1})")),
        "SUCCESS");
    const std::string ticket = R"({"productId":"product_heroarena_start_encounter",)"
                               R"("purchaseContext":{"context":"PreGame",)"
                               R"("costs":{"currency_heroarena_play_ticket":1},"amount":1}})";
    ASSERT_EQ(OutcomeOf(Plain("ticket", "PURCHASE_PRODUCT_3", ticket)), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("paid", "START_LOCATION_3", Start(setId, 0, "paid"))), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("paid-end", "FAIL_LOCATION", Report("paid", "LOSE", 50, 0))), "SUCCESS");
    const GetPvpEncountersResponseDto next = Offer("spent-offer");
    EXPECT_EQ(OutcomeOf(Plain("spent", "START_LOCATION_3", Start(next.pvpState->encounterSetId, 0, "spent"))),
              "not_enough")
        << "one ticket pays for one duel";

    Travel(24 * 60 * 60);
    fight("next-day");
}

TEST_F(ArenaHandlers, ADevelopersDuelStartIsNeverShortOfPlaysAndCountsAsTheDeviceCountsIt) {
    for (int duel = 0; duel < 5; ++duel) {
        const auto [opponent, round, setId] = Begin(fmt::format("play{}", duel));
        ASSERT_EQ(OutcomeOf(Plain(round + "-end", "FAIL_LOCATION", Report(round, "LOSE", 50, 0))), "SUCCESS");
    }
    const GetPvpEncountersResponseDto offer = Offer("sixth-offer");
    const std::string setId = offer.pvpState->encounterSetId;
    ASSERT_EQ(OutcomeOf(Plain("plain", "START_LOCATION_3", Start(setId, 0, "plain"))), "not_enough");

    EXPECT_EQ(OutcomeOf(Cheat("cheat", "START_LOCATION_3", Start(setId, 0, "cheat"))), "SUCCESS");
    int plays = 0;
    const HeroPlayerStateDto hero = Hero();
    for (const LocationPlayerStateDto& location : hero.progress->locations) {
        if (location.locationId == "location_pvp" && location.startLocationCooldown) {
            plays = location.startLocationCooldown->numActivations;
        }
    }
    EXPECT_EQ(plays, 6);
}

TEST_F(ArenaHandlers, AWinThatDoesNotFitItsDuelIsRefusedAndMovesNothing) {
    const auto [duel, round, setId] = Begin("duel");
    const int rating = Standing().rating;
    const struct {
        const char* name;
        std::string report;
    } unfit[] = {
        {"the opponent standing", Report(round, "WIN", 120, 50)},
        {"the player beaten", Report(round, "WIN", 0, 0)},
        {"a loss reported as a win", Report(round, "LOSE", 0, 50)},
        {"no report", ToJson(CompleteEncounterRequestDto{.locationId = "location_pvp", .gameRoundId = round})},
        {"another battle", Report("no-such-round", "WIN", 0, 50)},
    };
    int index = 0;
    for (const auto& c : unfit) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OutcomeOf(Plain(fmt::format("unfit{}", index++), "COMPLETE_LOCATION_3", c.report)), "not_allowed");
        EXPECT_EQ(Standing().rating, rating);
        EXPECT_EQ(Standing().score, 0);
    }
    // The duel stays begun, and its fitting end counts.
    EXPECT_EQ(OutcomeOf(Plain("fit", "COMPLETE_LOCATION_3", Report(round, "WIN", 0, 50))), "SUCCESS");
    EXPECT_EQ(Standing().rating, rating + duel.ratingGain);
}

// A duel's report is checked as the raid's and the challenge's are: against the opponent's health as offered, the
// turns that the time since the back end began the duel holds, and what the player's creatures deal in them. A win
// forged at the start changes nothing, and pays nothing.
TEST_F(ArenaHandlers, AForgedWinIsRefusedAndPaysNothing) {
    const auto [duel, round, setId] = Begin("duel");
    const int hp = ServerArena::Health(*content, Required(duel.opponent));
    const int rating = Standing().rating;
    const int medals = Held(Hero(), "currency_pvp");
    const auto win = [&round](int startHp, int turns) { return WinReport(round, startHp, turns); };
    const int oneTurn = static_cast<int>(MostToDeal(*content, raw.State(login), 1));
    ASSERT_GT(hp, oneTurn) << "the opponent stands more than a turn of the player's creatures";
    const struct {
        const char* name;
        std::string report;
    } forged[] = {
        {"the most damage there is, at once", win(999'999, 1)},
        {"the opponent's health in one turn", win(hp, 1)},
        {"an opponent of no health", win(0, 1)},
        {"turns that the time since the start does not hold", win(hp, 40)},
    };
    int index = 0;
    for (const auto& c : forged) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OutcomeOf(Plain(fmt::format("forged{}", index++), "COMPLETE_LOCATION_3", c.report)), "not_allowed");
        EXPECT_EQ(Standing().rating, rating);
        EXPECT_EQ(Standing().score, 0);
        EXPECT_EQ(Held(Hero(), "currency_pvp"), medals);
    }
    EXPECT_EQ(OutcomeOf(Plain("fit", "COMPLETE_LOCATION_3", Report(round, "WIN", 0, 50))), "SUCCESS");
    EXPECT_EQ(Standing().rating, rating + duel.ratingGain);
}

// A players' back end, started without cheats on the data that a developer's back end set up, refuses the forged win
// over its own protocol, sent as played or as a developers' win, and takes the duel's fitting end once its turns can
// have been played.
TEST(ArenaWithoutCheats, AWinSentAtTheStartWithAllTheDamageThereIsIsRefusedAndMovesNothing) {
    const std::unique_ptr<GameConfig> content = PackagedContent(true);
    TempFolder folder;
    LocalServer::Options options = TestOptions(folder);
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    const Login login = RegisteredWithALineup(options, "secret");
    options.allowCheats = false;
    LocalServer players(options);
    RawClient raw{players.Start()};
    const auto send = [&](const GameEvent& event) { return Results(raw.Batch(login, {event})).at(0); };
    const auto standing = [&] { return *raw.State(login).hero->progress->gameModes->pvp; };
    const auto offer =
        AnswerOf<GetPvpEncountersResponseDto>(send(Plain("offer", "GET_PVPS_3", R"({"leaguesVersion":""})")));
    ASSERT_FALSE(offer.pvpState->pvpEncounters.empty());
    const PvpEncounterDto& duel = offer.pvpState->pvpEncounters.at(0);
    const int hp = ServerArena::Health(*content, Required(duel.opponent));
    ASSERT_EQ(Outcome(send(Plain("start", "START_LOCATION_3", Start(offer.pvpState->encounterSetId, 0, "round")))),
              "SUCCESS");
    const PvpStateDto before = standing();
    const int medals = Held(*raw.State(login).hero, "currency_pvp");

    for (const bool asCheat : {false, true}) {
        SCOPED_TRACE(asCheat ? "sent as a cheat" : "sent as played");
        const std::string id = asCheat ? "forged-cheat" : "forged";
        EXPECT_EQ(Outcome(send(asCheat ? Cheat(id, "COMPLETE_LOCATION_3", WinReport("round", 999'999, 1))
                                       : Plain(id, "COMPLETE_LOCATION_3", WinReport("round", 999'999, 1)))),
                  "not_allowed");
        const PvpStateDto after = standing();
        EXPECT_EQ(after.rating, before.rating);
        EXPECT_EQ(after.score, before.score);
        EXPECT_EQ(Held(*raw.State(login).hero, "currency_pvp"), medals);
    }

    const int turns = TurnsToDeal(*content, raw.State(login), hp);
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(turns));
    EXPECT_EQ(Outcome(send(Plain("fit", "COMPLETE_LOCATION_3", WinReport("round", hp, turns)))), "SUCCESS");
    EXPECT_EQ(standing().rating, before.rating + duel.ratingGain);
}

// A developer's back end may run the machine's clock faster for a tool that plays its duels that much faster: the turns
// of a duel are still bounded by the time since its start, counted on that clock. A players' back end, whatever its
// rate, times them at the device's pace.
TEST(ArenaMachineClock, BoundsADuelsTurnsByTheTimeSinceItsStartOnTheClockAtItsRate) {
    const std::unique_ptr<GameConfig> content = PackagedContent(true);
    const struct {
        const char* name;
        int rate;
        bool cheats;
        const char* tenthOfTheTime;
        const char* allTheTime;
    } cases[] = {
        {"at the device's pace", 1, true, "not_allowed", "SUCCESS"},
        {"ten times as fast", 10, true, "SUCCESS", "SUCCESS"},
        {"ten times as fast without cheats", 10, false, "not_allowed", "SUCCESS"},
    };
    for (const auto& c : cases) {
        for (const bool tenth : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, {}", c.name, tenth ? "a tenth of the turns' time" : "all their time"));
            TempFolder folder;
            LocalServer::Options options = TestOptions(folder);
            options.machineClockRate = c.rate;
            engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
            const Login login = RegisteredWithALineup(options, "duellist");
            options.allowCheats = c.cheats;
            LocalServer server(options);
            RawClient raw{server.Start()};
            const auto send = [&](const GameEvent& event) { return Results(raw.Batch(login, {event})).at(0); };
            const auto offer =
                AnswerOf<GetPvpEncountersResponseDto>(send(Plain("offer", "GET_PVPS_3", R"({"leaguesVersion":""})")));
            ASSERT_FALSE(offer.pvpState->pvpEncounters.empty());
            const int hp = ServerArena::Health(*content, Required(offer.pvpState->pvpEncounters.at(0).opponent));
            ASSERT_EQ(
                Outcome(send(Plain("start", "START_LOCATION_3", Start(offer.pvpState->encounterSetId, 0, "round")))),
                "SUCCESS");

            // A second a turn holds the turns at the device's pace, as the other tests' duels take it.
            const int turns = std::max(10, TurnsToDeal(*content, raw.State(login), hp));
            engine::DeviceClock::Set(engine::DeviceClock::UtcNow() +
                                     TimeSpan::FromMilliseconds(tenth ? turns * 100 : turns * 1000));
            EXPECT_EQ(Outcome(send(Plain("end", "COMPLETE_LOCATION_3", WinReport("round", hp, turns)))),
                      tenth ? c.tenthOfTheTime : c.allTheTime);
        }
    }
}

TEST_F(ArenaHandlers, ADayPaysTheRewardThatTheDeviceShowsForTheBestPlace) {
    // The worst place of the league, far below the first bands; a place that the top band also paid was never at
    // odds.
    Offer("enter");
    ASSERT_EQ(OutcomeOf(Cheat("rating", "CHEAT__SET_PVP_RATING", R"({"rating":0})")), "SUCCESS");
    const PvpStateDto standing = Standing();
    ASSERT_TRUE(standing.playerPosition && standing.period);
    const int place = *standing.playerPosition;
    ASSERT_GE(place, 20) << "a place past every band's start";

    // The device's own reading of the bands that the state sends.
    PeriodProgressionData bands;
    for (const PvpPositionRewardConfigDto& band : standing.period->rewards) {
        bands.positionRewards.push_back({.position = band.position});
    }
    const int tier = bands.GetRewardTierForPosition(place);
    ASSERT_GE(tier, 0);
    const RewardConfigDto& shown = Required(standing.period->rewards.at(static_cast<size_t>(tier)).reward);
    const int shownCoins = Required(shown.items.Find("currency_pvp")).min;

    ASSERT_EQ(OutcomeOf(Cheat("day-ends", "CHEAT__SET_PVP_PERIOD_RESULT_ENDTIME", "{}")), "SUCCESS");
    const int pvpCoins = Held(Hero(), "currency_pvp");
    AnswerOf<ClaimPvpPeriodRewardResponseDto>(Send(Plain("day", "CLAIM_PVP_PERIOD_RESULT", "{}")));
    EXPECT_EQ(Held(Hero(), "currency_pvp") - pvpCoins, shownCoins);
}

// A duel begun in one season and ended in the next counts for neither: the report is taken, as the device ends it, and
// moves neither player's rating, score or trophies. Two players on one back end: the opponent's row stays as it stood.
TEST_F(ArenaHandlers, ADuelThatOutlastsItsSeasonCountsForNothingOnEitherSide) {
    const Login other = raw.Register("other");
    SetLineup(raw, other);
    ASSERT_EQ(Outcome(Results(raw.Batch(other, {Plain("enter", "GET_PVPS_3", "{}")})).at(0)), "SUCCESS");
    const Begun begun = Begin("late");
    ASSERT_EQ(Required(begun.duel.opponent).userId, other.userId);
    Travel(15 * 24 * 60 * 60);
    const PvpStateDto before = Standing();
    const PvpStateDto otherBefore = *raw.State(other).hero->progress->gameModes->pvp;

    EXPECT_EQ(OutcomeOf(Plain("late-end", "COMPLETE_LOCATION_3", Report(begun.round, "WIN", 0, 20))), "SUCCESS");
    const PvpStateDto after = Standing();
    EXPECT_EQ(after.rating, before.rating);
    EXPECT_EQ(after.score, before.score);
    const PvpStateDto otherAfter = *raw.State(other).hero->progress->gameModes->pvp;
    EXPECT_EQ(otherAfter.rating, otherBefore.rating);
    EXPECT_EQ(otherAfter.score, otherBefore.score);
}

TEST_F(ArenaHandlers, TheDayAndTheSeasonEndWithResultsThatAreClaimedOnce) {
    Offer("enter");
    EXPECT_EQ(OutcomeOf(Plain("day-early", "CLAIM_PVP_PERIOD_RESULT", "{}")), "not_allowed");
    ASSERT_EQ(OutcomeOf(Cheat("day-ends", "CHEAT__SET_PVP_PERIOD_RESULT_ENDTIME", "{}")), "SUCCESS");
    const int pvpCoins = Held(Hero(), "currency_pvp");
    const auto day = AnswerOf<ClaimPvpPeriodRewardResponseDto>(Send(Plain("day", "CLAIM_PVP_PERIOD_RESULT", "{}")));
    EXPECT_TRUE(day.rewardResult);
    EXPECT_GT(Held(Hero(), "currency_pvp"), pvpCoins);
    EXPECT_EQ(OutcomeOf(Plain("day-again", "CLAIM_PVP_PERIOD_RESULT", "{}")), "not_allowed");

    // A season won partway, and then its end: the result waits with its reward, and the next season starts afresh.
    ASSERT_EQ(OutcomeOf(Cheat("score", "CHEAT__SET_PVP_SCORE", R"({"score":6})")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Cheat("rating", "CHEAT__SET_PVP_RATING", R"({"rating":1000})")), "SUCCESS");
    const int season = Standing().season->season;
    EXPECT_EQ(OutcomeOf(Plain("season-early", "CLAIM_PVP_SEASON_END_REWARD_2", "{}")), "not_allowed");
    Travel(15 * 24 * 60 * 60);
    Offer("next-season");
    const PvpStateDto next = Standing();
    ASSERT_EQ(next.season->season, season + 1);
    ASSERT_EQ(next.seasonResults.size(), 1U);
    const PvpSeasonResultDto& result = next.seasonResults[0];
    EXPECT_EQ(result.season, season);
    EXPECT_EQ(result.finalPoints, 6);
    EXPECT_EQ(result.finalTier, 1);
    EXPECT_EQ(result.finalRating, 1000);
    EXPECT_EQ(next.rating, result.newRating);
    EXPECT_LT(next.rating, 1000);
    EXPECT_EQ(next.score, 0);
    EXPECT_FALSE(result.hasClaimed);
    ASSERT_TRUE(result.seasonReward && result.seasonReward->reward);

    const auto claimed =
        AnswerOf<ClaimPvpRewardResponseDto>(Send(Plain("season", "CLAIM_PVP_SEASON_END_REWARD_2", "{}")));
    EXPECT_TRUE(claimed.rewardResult);
    EXPECT_TRUE(Standing().seasonResults[0].hasClaimed);
    EXPECT_EQ(OutcomeOf(Plain("season-again", "CLAIM_PVP_SEASON_END_REWARD_2", "{}")), "not_allowed");
}

TEST_F(ArenaHandlers, TheLegendLeaguesFirstPlacePaysTheLegendLeaguesOwnPlaceAtTheSeasonsEnd) {
    Offer("enter");
    ASSERT_EQ(OutcomeOf(Cheat("legend", "CHEAT__SET_PVP_LEAGUE", R"({"leagueIndex":5})")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Cheat("rating", "CHEAT__SET_PVP_RATING", R"({"rating":100000})")), "SUCCESS");
    const PvpStateDto legend = Standing();
    ASSERT_EQ(legend.playerPosition, 0);
    const std::vector<PvpLeagueSeasonEndPosition>& places = legend.pvpLeagues.at(5).leagueSeasonEndPositions;
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.front().pvpLeagueSeasonEndPositionId, "legend_1");
    EXPECT_EQ(legend.pvpLeagues.at(0).leagueSeasonEndPositions.front().pvpLeagueSeasonEndPositionId, "1");
    // Every other place's band ends at the league's last place, which the device shows as its range.
    EXPECT_GE(places.back().position + 1, legend.actualGroupSize - 1);
    EXPECT_LT(places.back().position, 1000);

    Travel(15 * 24 * 60 * 60);
    Offer("next-season");
    const PvpStateDto next = Standing();
    ASSERT_EQ(next.seasonResults.size(), 1U);
    const PvpSeasonResultDto& result = next.seasonResults[0];
    EXPECT_EQ(result.finalLeagueIndex, 5);
    EXPECT_EQ(result.newLeagueIndex, 5) << "no league above the legend league";
    EXPECT_EQ(result.trophyId, "pvp_trophy_1");
    EXPECT_EQ(result.finalTitleId, "pvp_title_1");
    ASSERT_TRUE(result.seasonReward && result.seasonReward->reward && result.seasonReward->reward->chestReward);
    EXPECT_EQ(result.seasonReward->reward->chestReward->rewardSize, 6);

    const auto trophies =
        AnswerOf<GetPvpTrophyLeaderboardResponseDto>(raw.Ask(login, "GET_PVP_TROPHY_LEADERBOARD", "{}"));
    const PvpTrophyLeaderboardDto& board = Required(trophies.leaderboard);
    std::vector<PvpTrophyLeaderboardPlayerDto> rows = board.top;
    rows.insert(rows.end(), board.local.begin(), board.local.end());
    const auto own = std::ranges::find(rows, login.userId, &PvpTrophyLeaderboardPlayerDto::userId);
    ASSERT_NE(own, rows.end());
    EXPECT_EQ(own->pvpTotalPoints, 300);
}

TEST(ArenaSeasons, FollowOneAnotherWithAnHourOfEndingBetween) {
    const ServerArena::Season first = ServerArena::SeasonAt(0);
    EXPECT_EQ(first.season, 1);
    const ServerArena::Season second = ServerArena::SeasonNumbered(2);
    EXPECT_EQ(second.startsOnMs, first.nextStartsOnMs);
    EXPECT_EQ(first.nextStartsOnMs - first.endsOnMs, 3'600'000);
    EXPECT_EQ(ServerArena::SeasonAt(second.startsOnMs).season, 2);
    EXPECT_EQ(ServerArena::SeasonAt(second.startsOnMs - 1).season, 1);
    EXPECT_TRUE(ServerArena::SeasonIsEnding(first.endsOnMs));
    EXPECT_FALSE(ServerArena::SeasonIsEnding(first.endsOnMs - 1));
}

TEST(ArenaRatings, AWinAgainstTheStrongerGainsMoreAndLosesLess) {
    const ServerArena::OfferedDuel even = ServerArena::RatingChanges(1000, 1000);
    const ServerArena::OfferedDuel stronger = ServerArena::RatingChanges(1000, 1400);
    EXPECT_EQ(even.ratingGain, 16);
    EXPECT_EQ(even.ratingLoss, -16);
    EXPECT_GT(stronger.ratingGain, even.ratingGain);
    EXPECT_GT(stronger.ratingLoss, even.ratingLoss);
    EXPECT_EQ(even.reducedRatingLoss, -8);
}

}  // namespace
}  // namespace grix
