#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/modes/BountiesConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/GameModeResponses.h"
#include "messages/responses/ProfileResponses.h"
#include "messages/state/BountyStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "sdk/events/PlayerEventDtos.h"
#include "server/BattleReports.h"
#include "server/HandlerTest.h"
#include "server/ReportedBattles.h"

namespace grix {
namespace {

using namespace servertest;

/// A player who has come as far as the bounty board opens, and has fetched the bounties as the board does.
class BountyHandlers : public HandlerTest {
protected:
    void SetUp() override {
        ASSERT_EQ(OutcomeOf(Cheat("progress", "CHEAT__SET_PROGRESS", R"({"locationIds":["world1_ms_0060"]})")),
                  "SUCCESS");
        Fetch("opened");
    }

    /// The lanes of a fetch's answer, which fails the test when it is refused.
    std::vector<BountyStateDto> Fetch(const std::string& id, const char* type = "GET_BOUNTIES_2") {
        const EventResultDto result = Send(Plain(id, type, "{}"));
        EXPECT_EQ(Outcome(result), "SUCCESS") << result.eventResponseData.text;
        const auto answer = FromJson<GetBountiesResponseDto>(result.eventResponseData.text);
        return answer.bounties ? answer.bounties->bounties : std::vector<BountyStateDto>{};
    }

    BountyStateDto Lane(const std::string& id, const std::string& bountyId = "bounty_common") {
        for (BountyStateDto& lane : Fetch(id)) {
            if (lane.bountyId == bountyId) {
                return lane;
            }
        }
        ADD_FAILURE() << "no lane " << bountyId;
        return {};
    }

    static GameEvent Start(const std::string& round, int villain, const std::string& bountyId = "bounty_common") {
        return Plain("start_" + round, "START_LOCATION_3",
                     fmt::format(R"({{"locationId":"location_bounty","levelId":"bounty_1","encounterIndex":{},)"
                                 R"("gameRoundId":"{}","encounterSetId":"{}"}})",
                                 villain, round, bountyId));
    }

    /// The end of a villain's battle as the device reports it, over the turns that the player's line-up needs for
    /// the villain's health: won, or lost with a third of it taken.
    GameEvent End(const std::string& round, bool won) {
        const int hp = VillainHp();
        const LevelPlayDataDto report = PlayedReport(*content, raw.State(login), "bounty_1", hp, won ? hp : hp / 3);
        return Plain("end_" + round, won ? "COMPLETE_LOCATION_3" : "FAIL_LOCATION",
                     ToJson(CompleteEncounterRequestDto{.locationId = "location_bounty",
                                                        .gameRoundId = round,
                                                        .damageDealt = report.damageDealt,
                                                        .levelPlayData = report}));
    }

    /// The most health of a villain of the player's lanes, as the device fights it.
    int VillainHp() {
        int most = 1;
        const PlayerStateDto player = raw.State(login);
        for (const BountyStateDto& lane : player.hero->progress->gameModes->bounties->bounties) {
            for (const BountyEncounterDto& villain : lane.villainEncounters) {
                most = std::max(most, BattleReports::VillainHealth(*content, villain));
            }
        }
        return most;
    }
    std::unique_ptr<GameConfig> content = PackagedContent(true);

    /// Starts and wins the villain, failing the test when either is refused; the win's answer.
    CompleteEncounterResponseDto Catch(const std::string& round, int villain) {
        EXPECT_EQ(OutcomeOf(Start(round, villain)), "SUCCESS") << round;
        const EventResultDto result = Send(End(round, true));
        EXPECT_EQ(Outcome(result), "SUCCESS") << round;
        return FromJson<CompleteEncounterResponseDto>(result.eventResponseData.text);
    }
};

TEST_F(BountyHandlers, ALaneIsComposedForTheTierItStandsOnAndOnlyOnceItsLockIsMet) {
    const std::vector<BountyStateDto> lanes = Fetch("fetch");
    // The rare lane asks for hero level 3, which a new player lacks.
    ASSERT_EQ(lanes.size(), 1u);
    const BountyStateDto& lane = lanes[0];
    EXPECT_EQ(lane.bountyId, "bounty_common");
    EXPECT_EQ(lane.rarity, "Common");
    EXPECT_EQ(lane.tier, 0);
    EXPECT_EQ(lane.setIndex, 0);
    EXPECT_TRUE(lane.slotAllowsMorePlay);
    ASSERT_EQ(lane.bountySets.size(), 3u) << "three gangs a tier";
    ASSERT_EQ(lane.villainEncounters.size(), 9u) << "three villains a gang";
    for (size_t i = 0; i < lane.villainEncounters.size(); ++i) {
        const BountyEncounterDto& villain = lane.villainEncounters[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(villain.setIndex, static_cast<int>(i / 3));
        EXPECT_FALSE(villain.villainId.empty());
        EXPECT_EQ(villain.levelId, "bounty_1");
        EXPECT_TRUE(villain.reward.has_value());
        ASSERT_TRUE(villain.units.has_value());
        EXPECT_EQ(villain.units->units.size(), 4u) << "one creature of each element";
    }
    // A gang's three villains are the tier's own three, the last its boss.
    EXPECT_EQ(lane.villainEncounters[0].villainId, lane.villainEncounters[3].villainId);
    EXPECT_NE(lane.villainEncounters[0].villainId, lane.villainEncounters[2].villainId);
    ASSERT_TRUE(lane.startEncounterCooldown && lane.startEncounterCooldown->cooldownConfig);
    EXPECT_EQ(lane.startEncounterCooldown->cooldownConfig->maxActivations, 5);

    ASSERT_EQ(OutcomeOf(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":3})")), "SUCCESS");
    EXPECT_EQ(Fetch("again").size(), 2u);
}

// A villain's card shows its lane's power and the pre-game shows, under the villain's line-up, the power that the
// device counts for that line-up and its hero: every villain of every tier of every lane is composed so that both read
// one figure, its health the 400 and twice the power that its fight is measured with.
TEST_F(BountyHandlers, EveryVillainsLineUpCountsThePowerThatItsCardShows) {
    ASSERT_NE(content->bounties, nullptr);
    for (const BountyConfig* config : content->bounties->GetBounties(true)) {
        for (int tier = 0; tier < std::ssize(config->tiers); ++tier) {
            const std::string id = fmt::format("{}-{}", config->bountyProgressId, tier);
            ASSERT_EQ(OutcomeOf(Plain(
                          "place-" + id, "CHEAT__SET_BOUNTY_DATA",
                          fmt::format(R"({{"bountyId":"{}","tier":{},"set":0}})", config->bountyProgressId, tier))),
                      "SUCCESS");
            const std::vector<BountyStateDto> lanes = Fetch("all-" + id, "CHEAT__GET_ALL_BOUNTIES");
            const auto lane = std::ranges::find(lanes, config->bountyProgressId, &BountyStateDto::bountyId);
            ASSERT_NE(lane, lanes.end()) << id;
            ASSERT_EQ(lane->tier, tier) << id;
            ASSERT_FALSE(lane->villainEncounters.empty()) << id;
            for (size_t i = 0; i < lane->villainEncounters.size(); ++i) {
                const BountyEncounterDto& villain = lane->villainEncounters[i];
                SCOPED_TRACE(fmt::format("{} villain {}", id, i));
                ASSERT_GT(villain.encounterPower, 0);
                EXPECT_EQ(BattleReports::VillainPower(*content, villain), villain.encounterPower);
                ASSERT_TRUE(villain.stats.has_value());
                EXPECT_EQ(villain.stats->hp, 400 + 2 * villain.encounterPower)
                    << "the health that its fight is measured with";
            }
        }
    }
}

TEST_F(BountyHandlers, TheEpicLaneIsHandedOnlyToAPlayerWhoHasCollectedAnEpicCreature) {
    ASSERT_EQ(OutcomeOf(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":6})")), "SUCCESS");
    const auto held = [this](const std::string& id) {
        std::vector<std::string> ids;
        for (const BountyStateDto& lane : Fetch(id)) {
            ids.push_back(lane.bountyId);
        }
        return std::ranges::find(ids, "bounty_epic") != ids.end();
    };
    // A common creature is not the epic one that the lane asks for, and a client that skips its own lock and starts
    // the lane is refused.
    ASSERT_EQ(OutcomeOf(Cheat("rare", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_nisse"]})")), "SUCCESS");
    EXPECT_FALSE(held("without"));
    EXPECT_NE(OutcomeOf(Start("skipped", 0, "bounty_epic")), "SUCCESS");

    ASSERT_EQ(OutcomeOf(Cheat("epic", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_dragon_tamer"]})")), "SUCCESS");
    EXPECT_TRUE(held("with"));
    EXPECT_EQ(OutcomeOf(Start("opened", 0, "bounty_epic")), "SUCCESS");
}

TEST_F(BountyHandlers, AHeldLaneIsOpenedAgainByEachStartOfItsBattles) {
    ASSERT_EQ(OutcomeOf(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":6})")), "SUCCESS");
    const struct {
        const char* name;
        std::vector<GameEvent> before;
    } cases[] = {
        // The developers' fetch holds every lane, whether its lock is met or not.
        {"held by a developer's fetch", {Cheat("every lane", "CHEAT__GET_ALL_BOUNTIES", "{}")}},
        // The epic creature that opened the lane has gone since.
        {"held before its creature went",
         {Cheat("epic", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_dragon_tamer"]})"),
          Plain("fetch with", "GET_BOUNTIES_2", "{}"),
          Cheat("gone", "CHEAT__REMOVE_UNIT", R"({"unitId":"unit_dragon_tamer"})")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const GameEvent& event : c.before) {
            ASSERT_EQ(OutcomeOf(event), "SUCCESS");
        }
        ASSERT_TRUE(std::ranges::any_of(Fetch("held"),
                                        [](const BountyStateDto& lane) { return lane.bountyId == "bounty_epic"; }));
        EXPECT_EQ(OutcomeOf(Start(std::string("forged ") + c.name, 0, "bounty_epic")), "locked");
        EXPECT_EQ(OutcomeOf(Start(std::string("common ") + c.name, 0)), "SUCCESS") << "the lanes it meets stay open";
    }
    // A developer's start waives the lock, as it does a cave's.
    const EventResultDto developers = Send(Cheat("start_developers", "START_LOCATION_3",
                                                 R"({"locationId":"location_bounty","levelId":"bounty_1",)"
                                                 R"("encounterIndex":0,"gameRoundId":"developers",)"
                                                 R"("encounterSetId":"bounty_epic"})"));
    EXPECT_EQ(Outcome(developers), "SUCCESS") << developers.eventResponseData.text;
}

TEST_F(BountyHandlers, OfTwoPlayersOnOneBackEndOnlyTheOneWithAnEpicCreaturePlaysTheEpicLane) {
    const Login other = raw.Register("other-secret");
    const auto outcomeOf = [this](const Login& player, const GameEvent& event) {
        return Outcome(Results(raw.Batch(player, {event})).at(0));
    };
    for (const Login* player : {static_cast<const Login*>(&login), &other}) {
        ASSERT_EQ(outcomeOf(*player, Cheat("progress", "CHEAT__SET_PROGRESS", R"({"locationIds":["world1_ms_0060"]})")),
                  "SUCCESS");
        ASSERT_EQ(outcomeOf(*player, Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":6})")), "SUCCESS");
    }
    ASSERT_EQ(outcomeOf(login, Cheat("epic", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_dragon_tamer"]})")),
              "SUCCESS");
    ASSERT_EQ(outcomeOf(login, Plain("fetch", "GET_BOUNTIES_2", "{}")), "SUCCESS");
    // The other holds the lane only as a developer's fetch hands it, and its client claims it as its own.
    ASSERT_EQ(outcomeOf(other, Cheat("every lane", "CHEAT__GET_ALL_BOUNTIES", "{}")), "SUCCESS");

    const EventResultDto refused = Results(raw.Batch(other, {Start("forged", 0, "bounty_epic")})).at(0);
    EXPECT_EQ(Outcome(refused), "locked");
    ASSERT_TRUE(refused.failure && refused.failure->failureData);
    EXPECT_NE(refused.failure->failureData->message.find("bounty_epic is locked"), std::string::npos)
        << refused.failure->failureData->message;
    EXPECT_EQ(outcomeOf(login, Start("opened", 0, "bounty_epic")), "SUCCESS");
    EXPECT_EQ(outcomeOf(other, Start("common", 0)), "SUCCESS");
}

TEST_F(BountyHandlers, AGangIsCaughtInOrderClaimedOnceAndTheNextOpensWithTheNextDay) {
    const int goldBefore = Held(Hero(), "currency_gold");
    EXPECT_EQ(OutcomeOf(Start("late", 1)), "locked") << "the gang's second villain waits for its first";

    const CompleteEncounterResponseDto first = Catch("r0", 0);
    ASSERT_TRUE(first.rewardResult.has_value());
    EXPECT_EQ(Held(Hero(), "currency_gold"), goldBefore + 100);
    EXPECT_EQ(OutcomeOf(Start("again", 0)), "locked") << "a caught villain is not hunted again";
    EXPECT_EQ(OutcomeOf(Plain("early", "CLAIM_BOUNTY_SET_2", R"({"bountyId":"bounty_common","setIndex":0})")),
              "not_allowed");

    Catch("r1", 1);
    Catch("r2", 2);
    BountyStateDto lane = Lane("won");
    EXPECT_TRUE(lane.bountySets[0].completed);
    EXPECT_FALSE(lane.slotAllowsMorePlay);
    EXPECT_EQ(OutcomeOf(Start("more", 3)), "locked") << "a won gang locks the lane for the day";

    const EventResultDto claim =
        Send(Plain("claim", "CLAIM_BOUNTY_SET_2", R"({"bountyId":"bounty_common","setIndex":0})"));
    ASSERT_EQ(Outcome(claim), "SUCCESS");
    const auto claimed = FromJson<ClaimBountySetRewardResponseDto>(claim.eventResponseData.text);
    ASSERT_TRUE(claimed.rewardResult && claimed.bountyState);
    EXPECT_FALSE(claimed.rewardResult->chestItems.empty() && claimed.rewardResult->otherItems.empty());
    EXPECT_TRUE(claimed.bountyState->bountySets[0].claimed);
    EXPECT_EQ(OutcomeOf(Plain("twice", "CLAIM_BOUNTY_SET_2", R"({"bountyId":"bounty_common","setIndex":0})")),
              "not_allowed");
    EXPECT_EQ(Lane("same day").setIndex, 0);

    engine::DeviceClock::Set(DateTime(2030, 5, 2, 12, 0, 0));
    lane = Lane("next day");
    EXPECT_EQ(lane.setIndex, 1);
    EXPECT_TRUE(lane.slotAllowsMorePlay);
    Catch("r3", 3);
}

TEST_F(BountyHandlers, AnUnclaimedGangWaitsForItsClaimAcrossDaysAndTheLastGangOfATierLeadsToTheNext) {
    ASSERT_EQ(OutcomeOf(Plain("place", "CHEAT__SET_BOUNTY_DATA", R"({"bountyId":"bounty_common","tier":0,"set":2})")),
              "SUCCESS");
    BountyStateDto lane = Lane("placed");
    EXPECT_EQ(lane.setIndex, 2);
    EXPECT_TRUE(lane.bountySets[1].claimed) << "the gangs before the place count as won";
    Catch("a", 6);
    Catch("b", 7);
    Catch("c", 8);

    engine::DeviceClock::Set(DateTime(2030, 5, 2, 12, 0, 0));
    EXPECT_EQ(Lane("unclaimed").setIndex, 2) << "an unclaimed harvest keeps its gang";
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_BOUNTY_SET_2", R"({"bountyId":"bounty_common","setIndex":2})")),
              "SUCCESS");
    engine::DeviceClock::Set(DateTime(2030, 5, 3, 12, 0, 0));
    lane = Lane("next tier");
    EXPECT_EQ(lane.tier, 1);
    EXPECT_EQ(lane.setIndex, 0);
    EXPECT_EQ(lane.villainEncounters.size(), 9u);
    for (const BountyEncounterDto& villain : lane.villainEncounters) {
        EXPECT_FALSE(villain.completed);
    }
}

TEST_F(BountyHandlers, AStartTakesAnAttemptOfTheLaneAndALostBattleLeavesTheVillainToHunt) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::string round = fmt::format("lost{}", attempt);
        ASSERT_EQ(OutcomeOf(Start(round, 0)), "SUCCESS") << attempt;
        ASSERT_EQ(OutcomeOf(End(round, false)), "SUCCESS") << attempt;
    }
    EXPECT_EQ(OutcomeOf(Start("sixth", 0)), "not_enough");
    ASSERT_EQ(OutcomeOf(Plain("reset", "CHEAT__RESET_COOLDOWNS", R"({"gameMode":"Bounties"})")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Start("after reset", 0)), "SUCCESS") << "the developers' reset gives the attempts back";
    ASSERT_EQ(OutcomeOf(End("after reset", false)), "SUCCESS");
    EXPECT_FALSE(Lane("after").villainEncounters[0].completed);
    EXPECT_EQ(OutcomeOf(End("never", true)), "not_allowed") << "an end needs its start";

    engine::DeviceClock::Set(DateTime(2030, 5, 2, 12, 0, 0));
    Lane("refetched");
    EXPECT_EQ(OutcomeOf(Start("new day", 0)), "SUCCESS") << "each day brings the attempts back";
}

TEST_F(BountyHandlers, AStaleLaneMustBeFetchedAgainBeforeItIsPlayed) {
    Lane("today");
    engine::DeviceClock::Set(DateTime(2030, 5, 2, 12, 0, 0));
    EXPECT_EQ(OutcomeOf(Start("stale", 0)), "not_allowed");
}

using MapsOtherPlayers = HandlerTest;

// What the map asks of the other players is answered as served, so that the sync after "Cheat all" tells no warning.
TEST_F(MapsOtherPlayers, AreOthersWhoHaveComeSomeWay) {
    const Login other = raw.Register("other-secret");
    const auto answer = raw.PlayerEvent(fmt::format("/player2/userId/{}/sessionId/{}", login.userId, login.sessionId),
                                        "LIST_CO_PRESENCE", "{}");
    ASSERT_TRUE(answer);
    const EventResultDto result = FromJson<PlayerEventResultWrapper>(answer->body).eventResult.value();
    ASSERT_FALSE(result.failure.has_value()) << answer->body;
    // The map shows others who have come some way: neither the player nor a newcomer who has not.
    for (const BasicPlayerInfoDto& shown : FromJson<ListCoPresenceResponseDto>(result.eventResponseData.text).content) {
        EXPECT_NE(shown.userId, login.userId);
        EXPECT_NE(shown.userId, other.userId);
    }
}

TEST(BountyHandlersWithoutCheats, TheDevelopersBountyEventsAreRefused) {
    TempFolder folder;
    LocalServer::Options options = TestOptions(folder);
    options.allowCheats = false;
    LocalServer server(options);
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");
    const std::vector<EventResultDto> results =
        Results(raw.Batch(login, {Plain("tier", "CHEAT__SET_BOUNTY_DATA", R"({"bountyId":"bounty_common","tier":1})"),
                                  Plain("all", "CHEAT__GET_ALL_BOUNTIES", "{}")}));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(Outcome(results[0]), "not_allowed");
    EXPECT_EQ(Outcome(results[1]), "not_allowed");
}

// A villain's battle pays its reward and moves its gang on, and its report is the device's word: an end that does not
// fit the battle begun (its level, its end, its health, the turns since its start) or claims more than the player's
// creatures deal in the turns played is refused and changes nothing; a new start closes the battle before it. The
// villain names no health, and a win takes at least what the device fights it with, where a report that gave it a
// single health point was won at once.
TEST_F(BountyHandlers, AVillainsBattleWhoseReportDoesNotFitIsRefusedAndChangesNothing) {
    const int gold = Held(Hero(), "currency_gold");
    ASSERT_EQ(OutcomeOf(Start("forged", 0)), "SUCCESS");
    const auto report = [&](int hp, int turns) {
        return CompleteEncounterRequestDto{.locationId = "location_bounty",
                                           .gameRoundId = "forged",
                                           .damageDealt = hp,
                                           .levelPlayData = LevelPlayDataDto{.levelId = "bounty_1",
                                                                             .turnsPlayed = turns,
                                                                             .heroHpLeft = 20,
                                                                             .enemyHpLeft = 0,
                                                                             .damageDealt = hp,
                                                                             .levelEndReason = "WIN",
                                                                             .enemyStartHp = hp}};
    };
    const int most = static_cast<int>(MostToDeal(*content, raw.State(login), 1));
    const int kVillainHp = VillainHp();
    ASSERT_GT(kVillainHp, most) << "the villain stands more than the line-up deals in a turn";
    CompleteEncounterRequestDto unreported = report(kVillainHp, 1);
    unreported.levelPlayData.reset();
    CompleteEncounterRequestDto elsewhere = report(kVillainHp, 1);
    elsewhere.levelPlayData->levelId = "bounty_2";
    const struct {
        const char* name;
        CompleteEncounterRequestDto request;
    } cases[] = {
        {"a win without its report", unreported},
        {"a win of another level", elsewhere},
        {"a win of many turns at once", report(kVillainHp, 40)},
        {"more than the line-up deals in a turn", report(2 * most + 1, 1)},
        {"a villain of a single health point", report(1, 1)},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        EXPECT_EQ(OutcomeOf(Plain(std::string("forged-") + tried.name, "COMPLETE_LOCATION_3", ToJson(tried.request))),
                  "not_allowed");
        EXPECT_EQ(Held(Hero(), "currency_gold"), gold) << "no reward";
        EXPECT_FALSE(Lane(std::string("lane-") + tried.name).villainEncounters.at(0).completed);
    }

    // A new start closes the battle before it, whose end is then refused.
    ASSERT_EQ(OutcomeOf(Start("second", 0)), "SUCCESS");
    EXPECT_EQ(OutcomeOf(End("forged", true)), "not_allowed");
    EXPECT_EQ(OutcomeOf(End("second", true)), "SUCCESS");
    EXPECT_TRUE(Lane("caught").villainEncounters.at(0).completed);
}

}  // namespace
}  // namespace grix
