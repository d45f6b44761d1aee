#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/GameModeResponses.h"
#include "messages/responses/PvpResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/PlayerEventDtos.h"
#include "server/BattleReports.h"
#include "server/HandlerTest.h"
#include "server/ReportedBattles.h"

namespace grix {
namespace {

using namespace servertest;

constexpr const char* kUnits = R"(["unit_nisse","unit_bear","unit_landwight","unit_beaver_warrior"])";

/// A defence of four units in the arena line-up, as a player who has set one.
void SetDefence(RawClient& raw, const Login& login) {
    std::vector<GameEvent> events{Cheat("units", "CHEAT__UNLOCK_UNITS", fmt::format(R"({{"unitIds":{}}})", kUnits))};
    const char* places[][2] = {
        {"RED", "unit_nisse"}, {"YELLOW", "unit_bear"}, {"GREEN", "unit_landwight"}, {"PURPLE", "unit_beaver_warrior"}};
    for (const auto& [element, unit] : places) {
        events.push_back(Plain(element, "UPDATE_LINEUP_2",
                               fmt::format(R"({{"unitElement":"{}","unitId":"{}","gameMode":"Pvp"}})", element, unit)));
    }
    for (const EventResultDto& result : Results(raw.Batch(login, events))) {
        ASSERT_EQ(Outcome(result), "SUCCESS");
    }
}

/// The first `count` creatures of each element of the content, besides those already owned: `count` teams of
/// creatures, as the tournament asks of a player who joins it.
void OwnTeams(RawClient& raw, const Login& login, const GameConfig& content, size_t count) {
    std::map<UnitElement, std::vector<std::string>> byElement;
    for (const UnitTypeConfig* unit : content.playerUnits) {
        std::vector<std::string>& ids = byElement[unit->element];
        if (ids.size() < count) {
            ids.push_back(fmt::format(R"("{}")", unit->id));
        }
    }
    std::vector<std::string> ids;
    for (const auto& [element, units] : byElement) {
        ids.insert(ids.end(), units.begin(), units.end());
    }
    ASSERT_EQ(Outcome(Results(raw.Batch(login, {Cheat(fmt::format("teams-{}", count), "CHEAT__UNLOCK_UNITS",
                                                      fmt::format(R"({{"unitIds":[{}]}})", fmt::join(ids, ",")))}))
                          .at(0)),
              "SUCCESS");
}

class TournamentHandlers : public HandlerTest {
protected:
    void SetUp() override {
        SetDefence(raw, login);
        OwnTeams(raw, login, *content, 3);
        ASSERT_EQ(OutcomeOf(Cheat("first-world", "CHEAT__SET_PROGRESS", R"({"locationIds":["world1_ms_0060"]})")),
                  "SUCCESS");
        liveEventId = StartForADay("eventconfig_hero_challenge3");
        ASSERT_FALSE(liveEventId.empty());
    }

    std::string Named(const std::string& fields = "") const {
        return fmt::format(R"({{"liveEventId":"{}"{}}})", liveEventId, fields);
    }

    HeroChallengeStateDto Run() {
        const HeroPlayerStateDto hero = Hero();
        for (const LiveEventPlayerStateDto& event : hero.liveEvents->liveEvents) {
            if (event.liveEventId == liveEventId) {
                return *event.config->liveEventGameModes->heroChallenge;
            }
        }
        ADD_FAILURE() << "no run " << liveEventId;
        return {};
    }

    std::string Duel(const std::string& setId, int index, const std::string& round) {
        return ToJson(StartEncounterRequestDto{
            .encounterIndex = index, .gameRoundId = round, .encounterSetId = setId, .liveEventId = liveEventId});
    }

    /// A duel's start with the four creatures of the line-up in the field, as the device reports them.
    std::string FieldedDuel(const std::string& setId, int index, const std::string& round) {
        StartEncounterRequestDto request{
            .encounterIndex = index, .gameRoundId = round, .encounterSetId = setId, .liveEventId = liveEventId};
        request.startLocationInfo.unitRed = UnitDataDto{.unitId = "unit_nisse"};
        request.startLocationInfo.unitYellow = UnitDataDto{.unitId = "unit_bear"};
        request.startLocationInfo.unitGreen = UnitDataDto{.unitId = "unit_landwight"};
        request.startLocationInfo.unitPurple = UnitDataDto{.unitId = "unit_beaver_warrior"};
        return ToJson(request);
    }

    /// The line-up of the four creatures, which the device sets for each duel anew.
    std::string Lineup() const { return Named(fmt::format(R"(,"unitIds":{})", kUnits)); }

    /// A play pass bought for the next duel, which lets creatures that rest fight it.
    void BuyPass(const std::string& id) {
        ASSERT_EQ(OutcomeOf(Cheat(id + "-ticket", "CHEAT__GIVE_ITEM",
                                  R"({"itemId":"currency_herochallenge_play_ticket","amount":1})")),
                  "SUCCESS");
        const std::string pass = R"({"productId":"product_herochallenge_start_encounter",)"
                                 R"("purchaseContext":{"context":"PreGame",)"
                                 R"("costs":{"currency_herochallenge_play_ticket":1},"amount":1}})";
        ASSERT_EQ(OutcomeOf(Plain(id + "-pass", "PURCHASE_PRODUCT_3", pass)), "SUCCESS");
    }

    /// Gives the player every creature of the content, so that each duel of a bout may field rested ones.
    void OwnEveryCreature(const Login& who) {
        std::vector<std::string> ids;
        for (const UnitTypeConfig* unit : content->playerUnits) {
            ids.push_back(fmt::format(R"("{}")", unit->id));
        }
        ASSERT_EQ(Outcome(Results(raw.Batch(who, {Cheat("every-unit", "CHEAT__UNLOCK_UNITS",
                                                        fmt::format(R"({{"unitIds":[{}]}})", fmt::join(ids, ",")))}))
                              .at(0)),
                  "SUCCESS");
    }

    /// The line-up of a bout's duel as a device sets it for each duel anew: creatures that fought none of the bout's
    /// duels before, since a creature rests after its duel. The first duel's are the four creatures.
    std::string Lineup(int duel) const {
        if (duel == 0) {
            return Lineup();
        }
        std::map<UnitElement, std::vector<std::string>> byElement;
        for (const UnitTypeConfig* unit : content->playerUnits) {
            if (std::string_view(kUnits).find(unit->id) == std::string_view::npos) {
                byElement[unit->element].push_back(fmt::format(R"("{}")", unit->id));
            }
        }
        std::vector<std::string> ids;
        for (const auto& [element, units] : byElement) {
            if (static_cast<int>(units.size()) >= duel) {
                ids.push_back(units[static_cast<size_t>(duel - 1)]);
            }
        }
        return Named(fmt::format(R"(,"unitIds":[{}])", fmt::join(ids, ",")));
    }

    /// The player and the other, each with every creature and a defence, in the one run of the week's tournament.
    void JoinTheWeek(const Login& other) {
        SetDefence(raw, other);
        OwnEveryCreature(login);
        OwnEveryCreature(other);
        std::string runOf[2];
        const Login* players[] = {&login, &other};
        for (int index = 0; index < 2; ++index) {
            const Login& who = *players[index];
            ASSERT_EQ(Outcome(Results(raw.Batch(who, {Plain("arena", "GET_PVPS_3", "{}")})).at(0)), "SUCCESS");
            const EventResultDto started =
                Results(raw.Batch(who, {Cheat("week", "CHEAT__START_LIVE_EVENT_2",
                                              R"({"liveEventConfigId":"eventconfig_pvp_tournament"})")}))
                    .at(0);
            runOf[index] = AnswerOf<CheatStartLiveEventResponseDto>(started).liveEventId;
        }
        ASSERT_FALSE(runOf[0].empty());
        ASSERT_EQ(runOf[0], runOf[1]) << "both take part in the one run of the week";
        liveEventId = runOf[0];
    }

    /// The player finds the rival on offer, picks them and plays a bout of three duels against their defence, each
    /// ended as `results` says: the bout's set, not yet claimed.
    std::string PlayBout(const Login& who, const Login& rival, const std::array<const char*, 3>& results) {
        const auto as = [this, &who](const GameEvent& event) { return Results(raw.Batch(who, {event})).at(0); };
        const auto offered = AnswerOf<GetBoutOpponentsResponseDto>(as(Plain("join", "GET_BOUT_OPPONENTS", Named())));
        const auto found =
            std::ranges::find(offered.possibleOpponents, rival.userId, &HeroChallengeBoutPreviewDto::userId);
        EXPECT_NE(found, offered.possibleOpponents.end()) << "the other player is on offer";
        if (found == offered.possibleOpponents.end()) {
            return "";
        }
        const auto place = std::distance(offered.possibleOpponents.begin(), found);
        EXPECT_EQ(Outcome(as(Plain("lineup", "UPDATE_PVP_TOURNAMENT_LINEUP", Lineup()))), "SUCCESS");
        const auto picked = AnswerOf<SelectBoutOpponentResponseDto>(
            as(Plain("pick", "SELECT_BOUT_OPPONENT", Named(fmt::format(R"(,"opponentIndex":{})", place)))));
        EXPECT_TRUE(picked.bout && picked.bout->opponent && picked.bout->opponent->userId == rival.userId);
        const std::string setId = picked.bout ? picked.bout->encounterSetId : "";
        for (int duel = 0; duel < 3; ++duel) {
            const std::string round = fmt::format("{}-round{}", who.userId, duel);
            EXPECT_EQ(Outcome(as(Plain(round + "-lineup", "UPDATE_PVP_TOURNAMENT_LINEUP", Lineup(duel)))), "SUCCESS");
            EXPECT_EQ(Outcome(as(Plain(round + "-start", "START_LOCATION_3", Duel(setId, duel, round)))), "SUCCESS");
            const char* reason = results[static_cast<size_t>(duel)];
            const bool won = std::string_view(reason) == "WIN";
            EXPECT_EQ(Outcome(as(Plain(round + "-end", won ? "COMPLETE_LOCATION_3" : "FAIL_LOCATION",
                                       Report(who, round, reason, won ? 0 : 100)))),
                      "SUCCESS");
        }
        return setId;
    }

    /// The report of the player's duel as its device sends it, once its turns can have been played since its start:
    /// a win takes the opponent's whole health in the turns that the player's creatures need for it, and a loss leaves
    /// the opponent the health given, of which it dealt nothing.
    std::string Report(const std::string& round, const std::string& reason, int enemyHpLeft) {
        return Report(login, round, reason, enemyHpLeft);
    }

    std::string Report(const Login& who, const std::string& round, const std::string& reason, int enemyHpLeft) {
        const PlayerStateDto player = raw.State(who);
        int hp = enemyHpLeft;
        for (const LiveEventPlayerStateDto& event : player.hero->liveEvents->liveEvents) {
            if (event.liveEventId != liveEventId || !event.config || !event.config->liveEventGameModes) {
                continue;
            }
            const auto& run = event.config->liveEventGameModes->heroChallenge;
            if (!run || !run->bout) {
                continue;
            }
            for (const HeroChallengeEncounterDto& duel : run->bout->encounters) {
                if (duel.gameRoundId == round && duel.opponent) {
                    const auto& opponent = run->bout->opponent;
                    hp = BattleReports::Health(
                        *content, duel.opponent->units, opponent ? opponent->level : 1,
                        opponent && opponent->equipment ? opponent->equipment->totalEquipmentLevel : 0,
                        duel.opponent->buffIds);
                }
            }
        }
        const bool won = reason == "WIN";
        const int startHp = won ? hp : enemyHpLeft;
        const int turns = std::max(7, won ? TurnsToDeal(*content, player, hp) : 0);
        engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(turns));
        CompleteEncounterRequestDto request{
            .locationId = "location_hero_challenge", .gameRoundId = round, .damageDealt = startHp - enemyHpLeft};
        request.levelPlayData = LevelPlayDataDto{.levelId = "hero_challenge_1",
                                                 .turnsPlayed = turns,
                                                 .heroHpLeft = won ? 30 : 0,
                                                 .enemyHpLeft = enemyHpLeft,
                                                 .damageDealt = startHp - enemyHpLeft,
                                                 .levelEndReason = reason,
                                                 .enemyStartHp = startHp};
        return ToJson(request);
    }

    std::unique_ptr<GameConfig> content = PackagedContent(true);

    /// The run's lane, as the state holds it.
    ScoreRewardsDto Lane() {
        const HeroPlayerStateDto hero = Hero();
        for (const LiveEventPlayerStateDto& event : hero.liveEvents->liveEvents) {
            if (event.liveEventId == liveEventId && !event.config->scoreRewardsLanes.empty()) {
                return event.config->scoreRewardsLanes.front();
            }
        }
        ADD_FAILURE() << "no lane in " << liveEventId;
        return {};
    }

    /// The lane's tiers that wait to be claimed.
    int TiersToClaim() { return static_cast<int>(Lane().claimableRewards.size()); }

    /// The lane's tiers that the points reach, each tier's score counted on from the one before.
    int TiersReachedBy(int points) {
        const ScoreRewardsDto lane = Lane();
        int reached = 0;
        int needed = 0;
        for (const ScoreRewardTierDto& tier : lane.tiers) {
            needed += tier.score;
            reached += needed <= points ? 1 : 0;
        }
        return reached;
    }

    /// Whether the state keeps a score pool for the tournament, which the device keeps none of.
    bool KeepsAPool() {
        const HeroPlayerStateDto hero = Hero();
        return std::ranges::any_of(hero.scorePools->scorePools, [](const ScorePoolDto& pool) {
            return pool.scorePoolId == "score_pool_tournament";
        });
    }

    /// The bout picked against another real player of the arena, who holds its four defenders and, with a bench,
    /// every other creature of the content too; its preview on offer beside it.
    std::pair<BoutDto, HeroChallengeBoutPreviewDto> BoutAgainstARival(bool withABench) {
        Login rival = raw.Register("rival");
        SetDefence(raw, rival);
        if (withABench) {
            OwnEveryCreature(rival);
        }
        EXPECT_EQ(Outcome(Results(raw.Batch(rival, {Plain("arena", "GET_PVPS_3", "{}")})).at(0)), "SUCCESS");
        const auto offer = AnswerOf<GetBoutOpponentsResponseDto>(Send(Plain("join", "GET_BOUT_OPPONENTS", Named())));
        const auto found =
            std::ranges::find(offer.possibleOpponents, rival.userId, &HeroChallengeBoutPreviewDto::userId);
        if (found == offer.possibleOpponents.end()) {
            ADD_FAILURE() << "the rival is not on offer";
            return {};
        }
        const auto place = std::distance(offer.possibleOpponents.begin(), found);
        const auto picked = AnswerOf<SelectBoutOpponentResponseDto>(
            Send(Plain("pick", "SELECT_BOUT_OPPONENT", Named(fmt::format(R"(,"opponentIndex":{})", place)))));
        EXPECT_TRUE(picked.bout.has_value());
        return {picked.bout.value_or(BoutDto{}), *found};
    }

    /// The ids of a duel's opponent creatures.
    static std::vector<std::string> IdsOf(const HeroChallengeEncounterDto& duel) {
        std::vector<std::string> ids;
        for (const UnitPlayerStateDto& unit : duel.opponent->units) {
            ids.push_back(unit.unitId);
        }
        return ids;
    }

    std::string liveEventId;
};

TEST_F(TournamentHandlers, ABoutIsJoinedPickedPlayedDuelByDuelAndClaimedForItsPoints) {
    Login other = raw.Register("other");
    SetDefence(raw, other);
    ASSERT_EQ(Outcome(Results(raw.Batch(other, {Plain("arena", "GET_PVPS_3", "{}")})).at(0)), "SUCCESS");

    // The run's board stands with its final reward before the player joins, as the device first looks at it.
    const auto board = AnswerOf<GetLeaderboardStateResponseDto>(
        Send(Plain("board", "GET_LEADERBOARD_STATE", fmt::format(R"({{"leaderboardId":"{}"}})", liveEventId))));
    ASSERT_TRUE(board.leaderboard);
    ASSERT_EQ(board.leaderboard->rewardSchedules.size(), 1U);
    EXPECT_TRUE(board.leaderboard->rewardSchedules[0].mainSchedule);
    EXPECT_FALSE(board.leaderboard->rewardSchedules[0].rewards.empty());

    // Joining is the first request for opponents; the same ones come back until one is picked.
    const auto joined = AnswerOf<GetBoutOpponentsResponseDto>(Send(Plain("join", "GET_BOUT_OPPONENTS", Named())));
    ASSERT_EQ(joined.possibleOpponents.size(), 3U);
    EXPECT_TRUE(std::ranges::any_of(joined.possibleOpponents, [&](const HeroChallengeBoutPreviewDto& preview) {
        return preview.userId == other.userId;
    })) << "the other real player's defence is on offer";
    for (size_t index = 1; index < joined.possibleOpponents.size(); ++index) {
        EXPECT_LE(joined.possibleOpponents[index - 1].boutPower, joined.possibleOpponents[index].boutPower);
    }
    const auto again = AnswerOf<GetBoutOpponentsResponseDto>(Send(Plain("join-again", "GET_BOUT_OPPONENTS", Named())));
    EXPECT_EQ(again.possibleOpponents.at(0).userId, joined.possibleOpponents.at(0).userId);

    ASSERT_EQ(
        OutcomeOf(Plain("lineup", "UPDATE_PVP_TOURNAMENT_LINEUP", Named(fmt::format(R"(,"unitIds":{})", kUnits)))),
        "SUCCESS");
    const HeroPlayerStateDto hero = Hero();
    const std::vector<UnitPlayerStateDto>& owned = hero.units->units;
    const auto notOwned = std::ranges::find_if(content->playerUnits, [&](const UnitTypeConfig* unit) {
        return std::ranges::find(owned, unit->id, &UnitPlayerStateDto::unitId) == owned.end();
    });
    ASSERT_NE(notOwned, content->playerUnits.end());
    EXPECT_EQ(OutcomeOf(Plain("not-owned", "UPDATE_PVP_TOURNAMENT_LINEUP",
                              Named(fmt::format(R"(,"unitIds":["{}"])", (*notOwned)->id)))),
              "not_allowed");
    OwnEveryCreature(login);

    // The pick names the opponent's place in the list on offer.
    const auto picked = AnswerOf<SelectBoutOpponentResponseDto>(
        Send(Plain("pick", "SELECT_BOUT_OPPONENT", Named(R"(,"opponentIndex":1)"))));
    ASSERT_TRUE(picked.bout && picked.bout->opponent);
    EXPECT_EQ(picked.bout->opponent->userId, joined.possibleOpponents[1].userId);
    ASSERT_EQ(picked.bout->encounters.size(), 3U);
    EXPECT_EQ(picked.bout->encounters[0].opponent->units.size(), 4U);
    EXPECT_TRUE(Run().possibleOpponents.empty());
    const std::string setId = picked.bout->encounterSetId;

    // Duels in their order: won, won, lost. One out of turn, or a win that does not fit, is refused.
    EXPECT_EQ(OutcomeOf(Plain("skip", "START_LOCATION_3", Duel(setId, 1, "skip-round"))), "not_allowed");
    const char* results[] = {"WIN", "WIN", "LOSE"};
    for (int index = 0; index < 3; ++index) {
        const std::string round = fmt::format("round{}", index);
        if (index > 0) {
            // The start before used the line-up up, as the device's does: each duel is started with one of its own.
            EXPECT_TRUE(Run().lineup.empty());
            EXPECT_EQ(OutcomeOf(Plain(round + "-bare", "START_LOCATION_3", Duel(setId, index, round + "-bare"))),
                      "not_allowed")
                << "a start without a line-up or creatures in the field";
            ASSERT_EQ(OutcomeOf(Plain(round + "-lineup", "UPDATE_PVP_TOURNAMENT_LINEUP", Lineup(index))), "SUCCESS");
        }
        const EventResultDto started = Send(Plain(round + "-start", "START_LOCATION_3", Duel(setId, index, round)));
        ASSERT_EQ(Outcome(started), "SUCCESS") << ToJson(started);
        if (index == 0) {
            EXPECT_EQ(OutcomeOf(Plain("unfit", "COMPLETE_LOCATION_3", Report(round, "WIN", 200))), "not_allowed");
            EXPECT_EQ(
                OutcomeOf(Plain("early-claim", "CLAIM_BOUT", Named(fmt::format(R"(,"encounterSetId":"{}")", setId)))),
                "not_allowed");
        }
        const bool won = std::string_view(results[index]) == "WIN";
        const int experienceBefore = Hero().experienceOnLevel;
        const EventResultDto ended = Send(Plain(round + "-end", won ? "COMPLETE_LOCATION_3" : "FAIL_LOCATION",
                                                Report(round, results[index], won ? 0 : 100)));
        ASSERT_EQ(Outcome(ended), "SUCCESS");
        // A won duel pays its encounter's reward in the place, as the device reads it by the duel's index: the place's
        // one encounter pays the first duel its experience; a lost one pays nothing.
        EXPECT_EQ(Hero().experienceOnLevel - experienceBefore, won && index == 0 ? 30 : 0) << round;
        if (index == 1) {
            // Two won of three: the bout's own points wait for its last duel, as the device counts them.
            EXPECT_EQ(TiersToClaim(), TiersReachedBy(2 * picked.bout->encounters[0].pointsReward));
        }
    }
    const HeroChallengeStateDto played = Run();
    ASSERT_TRUE(played.bout);
    EXPECT_EQ(played.bout->encounters[0].encounterStatus, "Win");
    EXPECT_EQ(played.bout->encounters[1].encounterStatus, "Win");
    EXPECT_EQ(played.bout->encounters[2].encounterStatus, "Loss");
    const int duelPoints = played.bout->encounters[0].score + played.bout->encounters[1].score;
    EXPECT_GT(duelPoints, 0);
    // The event's lanes moved with each duel, the bout's own points with its last.
    EXPECT_EQ(TiersToClaim(), TiersReachedBy(duelPoints + picked.bout->pointReward));
    EXPECT_GT(TiersToClaim(), 0);
    EXPECT_FALSE(KeepsAPool()) << "the run keeps its points, as the device's does";

    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_BOUT", Named(fmt::format(R"(,"encounterSetId":"{}")", setId)))),
              "SUCCESS");
    const HeroChallengeStateDto claimed = Run();
    EXPECT_FALSE(claimed.bout);
    ASSERT_EQ(claimed.boutResults.size(), 1U);
    EXPECT_EQ(claimed.boutResults[0].matchesWon, 2);
    EXPECT_EQ(claimed.boutResults[0].score, duelPoints + picked.bout->pointReward);
    EXPECT_EQ(claimed.tier, 1);
    EXPECT_EQ(TiersToClaim(), TiersReachedBy(duelPoints + picked.bout->pointReward)) << "the claim adds nothing";
    EXPECT_EQ(OutcomeOf(Plain("claim-again", "CLAIM_BOUT", Named(fmt::format(R"(,"encounterSetId":"{}")", setId)))),
              "not_allowed");

    // The points stand on the tournament's board, and the state answers as the run now is.
    const auto state =
        AnswerOf<GetHeroChallengeStateResponseDto>(Send(Plain("state", "GET_PVP_TOURNAMENT_RUN", Named())));
    ASSERT_TRUE(state.heroChallenge);
    EXPECT_EQ(state.heroChallenge->boutResults.size(), 1U);
    const auto page = PlayerEvent(login, "GET_LEADERBOARD_2", fmt::format(R"({{"leaderboardId":"{}"}})", liveEventId));
    EXPECT_EQ(Outcome(page), "SUCCESS");
    EXPECT_NE(page.eventResponseData.text.find(login.userId), std::string::npos);
}

// The streak bonus is of the bouts won in a row, as the device reads it: it is in the points of the next bout and of
// its duels from the pick, and a won duel scores its points, as the device scores it, so the lanes, the board and the
// device's run agree. The content's factors are 100, 125 and 150: the second won bout in a row lifts the third. The
// tier rises with each won bout up to the content's last of four.
TEST_F(TournamentHandlers, WonBoutsInARowRaiseTheNextBoutsPointsAndAWonDuelScoresItsOwnPoints) {
    OwnEveryCreature(login);
    ASSERT_EQ(
        OutcomeOf(Plain("lineup", "UPDATE_PVP_TOURNAMENT_LINEUP", Named(fmt::format(R"(,"unitIds":{})", kUnits)))),
        "SUCCESS");
    std::vector<BoutDto> bouts;
    for (int boutIndex = 0; boutIndex < 5; ++boutIndex) {
        SCOPED_TRACE(boutIndex);
        const std::string name = fmt::format("bout{}", boutIndex);
        const auto offer =
            AnswerOf<GetBoutOpponentsResponseDto>(Send(Plain(name + "-offer", "GET_BOUT_OPPONENTS", Named())));
        ASSERT_FALSE(offer.possibleOpponents.empty());
        const auto picked = AnswerOf<SelectBoutOpponentResponseDto>(
            Send(Plain(name + "-pick", "SELECT_BOUT_OPPONENT", Named(R"(,"opponentIndex":0)"))));
        ASSERT_TRUE(picked.bout);
        const std::string setId = picked.bout->encounterSetId;
        int most = picked.bout->pointReward;
        for (const HeroChallengeEncounterDto& duel : picked.bout->encounters) {
            most += duel.pointsReward;
        }
        EXPECT_EQ(offer.possibleOpponents[0].maxPointReward, most) << "the offer's most is the bout's";
        for (int index = 0; index < static_cast<int>(picked.bout->encounters.size()); ++index) {
            const std::string round = fmt::format("{}-round{}", name, index);
            ASSERT_EQ(OutcomeOf(Plain(round + "-lineup", "UPDATE_PVP_TOURNAMENT_LINEUP", Lineup(index))), "SUCCESS");
            if (boutIndex > 0) {
                // The bout before fielded these creatures, which rest still.
                BuyPass(round);
            }
            ASSERT_EQ(OutcomeOf(Plain(round + "-start", "START_LOCATION_3", Duel(setId, index, round))), "SUCCESS");
            ASSERT_EQ(OutcomeOf(Plain(round + "-end", "COMPLETE_LOCATION_3", Report(round, "WIN", 0))), "SUCCESS");
        }
        const HeroChallengeStateDto played = Run();
        ASSERT_TRUE(played.bout);
        for (const HeroChallengeEncounterDto& duel : played.bout->encounters) {
            EXPECT_EQ(duel.score, duel.pointsReward) << "each won duel scores its own points";
        }
        bouts.push_back(*played.bout);
        ASSERT_EQ(
            OutcomeOf(Plain(name + "-claim", "CLAIM_BOUT", Named(fmt::format(R"(,"encounterSetId":"{}")", setId)))),
            "SUCCESS");
    }
    ASSERT_EQ(bouts.size(), 5U);
    EXPECT_EQ(Run().tier, 3) << "five won bouts stop at the last tier";
    EXPECT_EQ(bouts[1].pointReward, bouts[0].pointReward) << "one won bout: a factor of 100";
    EXPECT_EQ(bouts[2].pointReward, bouts[0].pointReward * 125 / 100) << "two in a row: 125";
    EXPECT_EQ(bouts[2].encounters[0].pointsReward, bouts[0].encounters[0].pointsReward * 125 / 100);
    int total = 0;
    for (const BoutDto& bout : bouts) {
        total += bout.pointReward;
        for (const HeroChallengeEncounterDto& duel : bout.encounters) {
            total += duel.score;
        }
    }
    EXPECT_EQ(TiersToClaim(), TiersReachedBy(total)) << "the lanes hold what the bouts scored";
}

TEST_F(TournamentHandlers, ACreatureRestsAfterItsDuelAndPlaysAgainOnlyOnAPlayPassOrOnceRested) {
    // A minute into the next of the rest's eight-hour slots, which the content counts from 2025-01-01.
    constexpr int64_t kSlotMs = 8 * 3600000LL;
    constexpr int64_t kSlotsFromMs = 1735689600000LL;
    const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
    const int64_t slotStart = kSlotsFromMs + ((now - kSlotsFromMs) / kSlotMs + 1) * kSlotMs;
    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(slotStart + 60000));

    ASSERT_EQ(OutcomeOf(Plain("join", "GET_BOUT_OPPONENTS", Named())), "SUCCESS");
    ASSERT_EQ(
        OutcomeOf(Plain("lineup", "UPDATE_PVP_TOURNAMENT_LINEUP", Named(fmt::format(R"(,"unitIds":{})", kUnits)))),
        "SUCCESS");
    const auto picked = AnswerOf<SelectBoutOpponentResponseDto>(
        Send(Plain("pick", "SELECT_BOUT_OPPONENT", Named(R"(,"opponentIndex":0)"))));
    ASSERT_TRUE(picked.bout);
    const std::string setId = picked.bout->encounterSetId;
    const auto lose = [&](const std::string& round) {
        ASSERT_EQ(OutcomeOf(Plain(round + "-end", "FAIL_LOCATION", Report(round, "LOSE", 100))), "SUCCESS");
    };

    ASSERT_EQ(OutcomeOf(Plain("first", "START_LOCATION_3", FieldedDuel(setId, 0, "first"))), "SUCCESS");
    lose("first");
    // The rest is in the player's state, where the device reads it after a full sync.
    const HeroPlayerStateDto rested = Hero();
    ASSERT_TRUE(rested.cooldownPools);
    const auto pool = std::ranges::find(rested.cooldownPools->cooldownPools, "pool_tournament_units",
                                        &CooldownPoolDto::cooldownPoolId);
    ASSERT_NE(pool, rested.cooldownPools->cooldownPools.end());
    EXPECT_EQ(pool->cooldownPoolConfigId, "pool_tournament_units");
    EXPECT_EQ(pool->cooldowns.size(), 4U);

    // The same creatures again, an hour later: refused, and the duel is still the next to fight.
    engine::DeviceClock::Advance(TimeSpan::FromHours(1));
    const EventResultDto refused = Send(Plain("tired", "START_LOCATION_3", FieldedDuel(setId, 1, "tired")));
    ASSERT_EQ(Outcome(refused), "not_allowed");
    ASSERT_TRUE(refused.failure && refused.failure->failureData);
    EXPECT_NE(refused.failure->failureData->message.find("Can't activate cooldown"), std::string::npos);
    EXPECT_NE(refused.failure->failureData->message.find("unit_bear"), std::string::npos);
    EXPECT_EQ(Run().bout->encounters[1].encounterStatus, "NotStarted");
    // Nor may they fight as the run's line-up, by a start that names no creature.
    ASSERT_EQ(OutcomeOf(Plain("tired-lineup", "UPDATE_PVP_TOURNAMENT_LINEUP", Lineup())), "SUCCESS");
    StartEncounterRequestDto unnamed{
        .encounterIndex = 1, .gameRoundId = "unnamed", .encounterSetId = setId, .liveEventId = liveEventId};
    EXPECT_EQ(OutcomeOf(Plain("unnamed", "START_LOCATION_3", ToJson(unnamed))), "not_allowed");
    EXPECT_EQ(Run().bout->encounters[1].encounterStatus, "NotStarted");

    // A play pass bought just before lets the tired creatures fight once; the purchase pool counts each.
    ASSERT_EQ(OutcomeOf(Cheat("tickets", "CHEAT__GIVE_ITEM",
                              R"({"itemId":"currency_herochallenge_play_ticket","amount":4})")),
              "SUCCESS");
    const std::string pass = R"({"productId":"product_herochallenge_start_encounter",)"
                             R"("purchaseContext":{"context":"PreGame",)"
                             R"("costs":{"currency_herochallenge_play_ticket":1},"amount":1}})";
    ASSERT_EQ(OutcomeOf(Plain("pass", "PURCHASE_PRODUCT_3", pass)), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("paid", "START_LOCATION_3", FieldedDuel(setId, 1, "paid"))), "SUCCESS");
    lose("paid");
    const HeroPlayerStateDto paid = Hero();
    const auto purchases = std::ranges::find(paid.cooldownPools->cooldownPools, "pool_tournament_unit_refresh",
                                             &CooldownPoolDto::cooldownPoolId);
    ASSERT_NE(purchases, paid.cooldownPools->cooldownPools.end());
    EXPECT_EQ(purchases->cooldowns.size(), 4U);
    EXPECT_EQ(OutcomeOf(Plain("spent", "START_LOCATION_3", FieldedDuel(setId, 2, "spent"))), "not_allowed")
        << "a pass pays for one duel";

    // In the next slot they have rested.
    engine::DeviceClock::Advance(TimeSpan::FromHours(7));
    ASSERT_EQ(OutcomeOf(Plain("rested", "START_LOCATION_3", FieldedDuel(setId, 2, "rested"))), "SUCCESS");
}

// A bout's duels are fought against the rival's line-ups, as a player's own bout needs three of them: its defence
// first, then for each colour of it the strongest creature of that colour that no duel before fielded; the offer's
// bout power is that of the three, as the player's own bout power is of its three.
TEST_F(TournamentHandlers, ABoutsDuelsFaceTheRivalsLineupsOneAfterAnother) {
    const auto [bout, preview] = BoutAgainstARival(true);
    ASSERT_EQ(bout.encounters.size(), 3U);
    std::vector<std::string> defence = IdsOf(bout.encounters[0]);
    std::ranges::sort(defence);
    EXPECT_EQ(fmt::format(R"(["{}"])", fmt::join(defence, R"(",")")),
              R"(["unit_bear","unit_beaver_warrior","unit_landwight","unit_nisse"])")
        << "the first duel is against the defence";
    std::vector<std::string> fielded;
    int boutPower = 0;
    for (size_t duel = 0; duel < bout.encounters.size(); ++duel) {
        SCOPED_TRACE(duel);
        const std::vector<std::string> ids = IdsOf(bout.encounters[duel]);
        ASSERT_EQ(ids.size(), 4U);
        for (size_t slot = 0; slot < ids.size(); ++slot) {
            EXPECT_EQ(content->GetUnit(ids[slot], false)->element,
                      content->GetUnit(IdsOf(bout.encounters[0])[slot], false)->element)
                << "each line-up holds the defence's colours";
            EXPECT_EQ(std::ranges::count(fielded, ids[slot]), 0) << ids[slot] << " fights one duel of the bout";
            fielded.push_back(ids[slot]);
        }
        if (duel > 1) {
            EXPECT_LE(bout.encounters[duel].encounterPower, bout.encounters[duel - 1].encounterPower)
                << "the strongest left come first";
        }
        boutPower += bout.encounters[duel].encounterPower;
    }
    EXPECT_EQ(preview.boutPower, boutPower);
}

// A rival with no creature beyond its four defenders fields them in every duel.
TEST_F(TournamentHandlers, ARivalWithoutABenchFieldsItsDefenceInEveryDuel) {
    const auto [bout, preview] = BoutAgainstARival(false);
    ASSERT_EQ(bout.encounters.size(), 3U);
    for (const HeroChallengeEncounterDto& duel : bout.encounters) {
        EXPECT_EQ(IdsOf(duel), IdsOf(bout.encounters[0]));
        EXPECT_EQ(duel.encounterPower, bout.encounters[0].encounterPower);
    }
    EXPECT_EQ(preview.boutPower, 3 * bout.encounters[0].encounterPower);
}

TEST_F(TournamentHandlers, WhatTheRunDoesNotAllowIsRefused) {
    const struct {
        const char* name;
        GameEvent event;
        const char* outcome;
    } cases[] = {
        {"a pick before any offer", Plain("pick", "SELECT_BOUT_OPPONENT", Named(R"(,"opponentIndex":0)")),
         "not_allowed"},
        {"an unknown run", Plain("unknown", "GET_BOUT_OPPONENTS", R"({"liveEventId":"no_such_event"})"), "bad_request"},
        {"a duel without a bout", Plain("duel", "START_LOCATION_3", Duel("no-bout", 0, "duel-round")), "not_allowed"},
        {"an end of no duel", Plain("end", "COMPLETE_LOCATION_3", Report("no-round", "WIN", 0)), "not_allowed"},
        {"a claim of no bout", Plain("claim", "CLAIM_BOUT", Named(R"(,"encounterSetId":"no-bout")")), "not_allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OutcomeOf(c.event), c.outcome);
    }
    ASSERT_EQ(OutcomeOf(Plain("join", "GET_BOUT_OPPONENTS", Named())), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("far", "SELECT_BOUT_OPPONENT", Named(R"(,"opponentIndex":3)"))), "not_allowed");
}

// A join is the device's word that the player has three teams of creatures, which it asks before it offers the join:
// a player with fewer, or a forged join, is refused and stays out of the run, and one who has them joins.
TEST_F(TournamentHandlers, AJoinWithoutThreeTeamsOfCreaturesIsRefused) {
    const Login few = raw.Register("few creatures");
    const auto startRun = Results(raw.Batch(
        few, {Cheat("start", "CHEAT__START_LIVE_EVENT_2",
                    fmt::format(R"({{"liveEventConfigId":"eventconfig_hero_challenge3","liveEventScheduleId":"",)"
                                R"("startDate":"{}","endDate":"{}"}})",
                                engine::DeviceClock::UtcNow().ToUnixMilliseconds(),
                                engine::DeviceClock::UtcNow().ToUnixMilliseconds() + 24 * 3600000))}));
    ASSERT_EQ(Outcome(startRun.at(0)), "SUCCESS");
    const std::string run = AnswerOf<CheatStartLiveEventResponseDto>(startRun.at(0)).liveEventId;
    const auto join = [&](const std::string& id) {
        return Results(raw.Batch(few, {Plain(id, "GET_BOUT_OPPONENTS", fmt::format(R"({{"liveEventId":"{}"}})", run))}))
            .at(0);
    };
    // The opponents that the run keeps on offer once it is joined.
    const auto joined = [&] {
        const PlayerStateDto state = raw.State(few);
        for (const LiveEventPlayerStateDto& event : state.hero->liveEvents->liveEvents) {
            if (event.liveEventId == run && event.config && event.config->liveEventGameModes &&
                event.config->liveEventGameModes->heroChallenge) {
                return !event.config->liveEventGameModes->heroChallenge->possibleOpponents.empty();
            }
        }
        return false;
    };

    // Its first creatures, then two teams: one short of what the join asks.
    for (const size_t teams : {size_t{0}, size_t{2}}) {
        SCOPED_TRACE(teams);
        if (teams > 0) {
            OwnTeams(raw, few, *content, teams);
        }
        const EventResultDto refused = join(fmt::format("join-{}", teams));
        EXPECT_EQ(Outcome(refused), "not_allowed");
        ASSERT_TRUE(refused.failure && refused.failure->failureData);
        EXPECT_NE(refused.failure->failureData->message.find("at least 3 teams of creatures"), std::string::npos)
            << refused.failure->failureData->message;
        EXPECT_FALSE(joined());
    }
    OwnTeams(raw, few, *content, 3);
    const EventResultDto accepted = join("join-3");
    ASSERT_EQ(Outcome(accepted), "SUCCESS");
    EXPECT_EQ(AnswerOf<GetBoutOpponentsResponseDto>(accepted).possibleOpponents.size(), 3U);
    EXPECT_TRUE(joined());
}

// A bout whose duels were fought in the week and claimed once the run's places stand keeps its points in the run, as
// the device counts them, and moves no place of the board: the player who beat the other in the week stands alone on
// it, and the late claim's points do not climb above them.
TEST_F(TournamentHandlers, ABoutClaimedOnceTheBoardsPlacesStandMovesNoPlaceOnIt) {
    const Login other = raw.Register("other");
    ASSERT_NO_FATAL_FAILURE(JoinTheWeek(other));
    std::string held;
    ASSERT_NO_FATAL_FAILURE(held = PlayBout(login, other, {"WIN", "WIN", "WIN"}));
    std::string claimed;
    ASSERT_NO_FATAL_FAILURE(claimed = PlayBout(other, login, {"WIN", "WIN", "LOSE"}));
    const auto claimBout = [this](const Login& who, const std::string& id, const std::string& setId) {
        return Outcome(
            Results(raw.Batch(who, {Plain(id, "CLAIM_BOUT", Named(fmt::format(R"(,"encounterSetId":"{}")", setId)))}))
                .at(0));
    };
    ASSERT_EQ(claimBout(other, "claim", claimed), "SUCCESS");

    ASSERT_EQ(OutcomeOf(Cheat("travel", "CHEAT__SET_DEBUG_DATA", R"({"offsetBySeconds":604800})")), "SUCCESS");
    EXPECT_EQ(claimBout(login, "late claim", held), "SUCCESS") << "the bout's points, as the device counts them";
    EXPECT_EQ(Run().boutResults.size(), 1U);
    const auto page = PlayerEvent(other, "GET_LEADERBOARD_2", fmt::format(R"({{"leaderboardId":"{}"}})", liveEventId));
    ASSERT_EQ(Outcome(page), "SUCCESS");
    EXPECT_NE(page.eventResponseData.text.find(other.userId), std::string::npos);
    EXPECT_EQ(page.eventResponseData.text.find(login.userId), std::string::npos) << "no place for the late claim";
}

TEST_F(TournamentHandlers, TwoPlayersMeetInTheWeeksTournamentAndBothClaimTheirPlacesAfterIt) {
    const Login other = raw.Register("other");
    ASSERT_NO_FATAL_FAILURE(JoinTheWeek(other));
    const auto as = [this](const Login& who, const GameEvent& event) { return Results(raw.Batch(who, {event})).at(0); };
    const Login* players[] = {&login, &other};

    // Each finds the other on offer, picks them, and plays a bout of three duels against their defence.
    const std::array<std::array<const char*, 3>, 2> results{{{"WIN", "WIN", "LOSE"}, {"LOSE", "LOSE", "WIN"}}};
    for (int index = 0; index < 2; ++index) {
        const Login& who = *players[index];
        std::string setId;
        ASSERT_NO_FATAL_FAILURE(setId = PlayBout(who, *players[1 - index], results[static_cast<size_t>(index)]));
        ASSERT_EQ(
            Outcome(as(who, Plain("claim", "CLAIM_BOUT", Named(fmt::format(R"(,"encounterSetId":"{}")", setId))))),
            "SUCCESS");
    }

    // One board for the run: the player who won the bout stands above the one who lost it.
    const auto page = PlayerEvent(other, "GET_LEADERBOARD_2", fmt::format(R"({{"leaderboardId":"{}"}})", liveEventId));
    ASSERT_EQ(Outcome(page), "SUCCESS");
    const std::string& text = page.eventResponseData.text;
    const size_t first = text.find(login.userId);
    const size_t second = text.find(other.userId);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second) << "the winner of a bout is listed first";

    // After the week's run the places stand: each claims its own once, and a claim before then was refused.
    const auto claim = [this](const std::string& id) {
        return Plain(id, "CLAIM_LEADERBOARD_REWARD",
                     fmt::format(R"({{"leaderboardId":"{}","rewardScheduleId":"final"}})", liveEventId));
    };
    EXPECT_EQ(Outcome(as(other, claim("early"))), "not_allowed") << "the places do not stand yet";
    for (const Login* who : players) {
        SCOPED_TRACE(who->userId);
        ASSERT_EQ(Outcome(as(*who, Cheat("travel", "CHEAT__SET_DEBUG_DATA", R"({"offsetBySeconds":604800})"))),
                  "SUCCESS");
        const EventResultDto claimed = as(*who, claim("final"));
        ASSERT_EQ(Outcome(claimed), "SUCCESS");
        EXPECT_TRUE(FromJson<ClaimLeaderboardRewardResponseDto>(claimed.eventResponseData.text).rewardResult);
        EXPECT_EQ(Outcome(as(*who, claim("again"))), "not_allowed") << "a place pays once";
    }
}

}  // namespace
}  // namespace grix
