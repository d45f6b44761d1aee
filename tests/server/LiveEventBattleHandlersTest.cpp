#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/PvpResponses.h"
#include "messages/state/LeaderboardDtos.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/units/UnitCalculator.h"
#include "server/BattleReports.h"
#include "server/HandlerTest.h"
#include "server/LiveEventCatalogue.h"
#include "server/LocalServer.h"
#include "server/ReportedBattles.h"
#include "server/ServerLiveEvents.h"
#include "support/TempFolder.h"

namespace grix {
namespace {

using namespace servertest;

// A unit whose every kill drops a coin of the caves, which the caves' fights alone drop.
constexpr const char* kCoinUnit = "unit_imaginary_unit_guaranteed_treasurecaves_common_1";
constexpr const char* kCoin = "currency_treasurecaves_common";

/// The rainbow event's rift, which keeps no loot of a lost battle and holds three attempts, started by the developers'
/// cheat.
class RainbowBattles : public HandlerTest {
protected:
    void SetUp() override {
        liveEventId = StartForADay("eventconfig_rainbow");
        ASSERT_FALSE(liveEventId.empty());
    }

    /// A battle of the rift in which ten of these units fell: the outcome of its end, and its answer.
    std::pair<std::string, CompleteEncounterResponseDto> Fight(const std::string& round, bool victory,
                                                               const char* killed) {
        StartEncounterRequestDto start{.gameRoundId = round, .liveEventId = liveEventId};
        start.locationId = "location_rainbow_event";
        EXPECT_EQ(OutcomeOf(Plain(round + "-start", "START_LOCATION_3", ToJson(start))), "SUCCESS");
        PlayerStateDto player = raw.State(login);
        const LiveEventEncounterPlayerStateDto rift =
            ServerLiveEvents::Find(player, liveEventId)->config->encounters.at(0);
        const LevelPlayDataDto report =
            PlayedReport(*content, player, rift.levelId, rift.enemyHp, victory ? rift.enemyHp : rift.enemyHp / 4);
        CompleteEncounterRequestDto end{.locationId = "location_rainbow_event",
                                        .gameRoundId = round,
                                        .damageDealt = report.damageDealt,
                                        .levelPlayData = report};
        end.lootData.lootEvents.push_back(
            UnitKilledLootEvent{.params = {.unitId = killed, .unitLevel = 10}, .amount = 10});
        const EventResultDto ended =
            Send(Plain(round + "-end", victory ? "COMPLETE_LOCATION_3" : "FAIL_LOCATION", ToJson(end)));
        return {Outcome(ended), Outcome(ended) == "SUCCESS"
                                    ? FromJson<CompleteEncounterResponseDto>(ended.eventResponseData.text)
                                    : CompleteEncounterResponseDto()};
    }

    /// A battle of the rift, won or lost, as it is fought: its enemies drop nothing.
    CompleteEncounterResponseDto Fight(const std::string& round, bool victory) {
        auto [outcome, answer] = Fight(round, victory, "unit_enemy_imp");
        EXPECT_EQ(outcome, "SUCCESS");
        return answer;
    }

    std::unique_ptr<GameConfig> content = PackagedContent(true);
    std::string liveEventId;
};

// Only the caves' fights drop the caves' coins: a rift's win that claims them is refused, and a lost rift keeps no loot
// at all, whatever its kills.
TEST_F(RainbowBattles, ALossOfTheRiftKeepsNothingAndAWinNoneOfAnotherModesLoot) {
    const int before = Held(Hero(), kCoin);

    const auto [lostOutcome, lost] = Fight("lost", false, kCoinUnit);
    EXPECT_EQ(lostOutcome, "SUCCESS");
    EXPECT_TRUE(lost.inGameLootItems.empty());
    EXPECT_EQ(Held(Hero(), kCoin), before);

    EXPECT_EQ(Fight("coins", true, kCoinUnit).first, "not_allowed");
    EXPECT_EQ(Held(Hero(), kCoin), before);
    const CompleteEncounterResponseDto won = Fight("won", true);
    EXPECT_TRUE(won.inGameLootItems.empty());
}

/// The rift's run as the state holds it.
const LiveEventPlayerStateDto& RunOf(const HeroPlayerStateDto& hero, const std::string& liveEventId) {
    for (const LiveEventPlayerStateDto& run : hero.liveEvents->liveEvents) {
        if (run.liveEventId == liveEventId) {
            return run;
        }
    }
    throw std::runtime_error("the state holds no run " + liveEventId);
}

// The rift's lane moves by its quests alone: each counts the rift's wins, and its claim pays its points into the
// event's pool, which opens the tiers that the score passes, each paid once, a refused claim included.
TEST_F(RainbowBattles, TheRiftsQuestsCountItsWinsAndTheirPointsOpenEachTierOfItsLaneToBePaidOnce) {
    const auto quest = [this](int wins) { return fmt::format("quest_rainbow_win_{}_{}", wins, liveEventId); };
    // Each claim is an event of its own, as a retry is.
    int claims = 0;
    const auto claimQuest = [&](int wins) {
        return OutcomeOf(Plain(fmt::format("quest-{}", claims++), "CLAIM_QUEST_2",
                               fmt::format(R"({{"questId":"{}"}})", quest(wins))));
    };
    const auto claimTier = [&] {
        return OutcomeOf(
            Plain(fmt::format("tier-{}", claims++), "CLAIM_SCORE_TIER_REWARD",
                  fmt::format(R"({{"liveEventId":"{}","scoreTierRewardId":"rainbow_wins"}})", liveEventId)));
    };
    const auto waiting = [this] {
        return RunOf(Hero(), liveEventId).config->scoreRewardsLanes.at(0).claimableRewards.size();
    };
    ASSERT_EQ(RunOf(Hero(), liveEventId).config->quests->states.size(), 3u);
    EXPECT_EQ(claimQuest(1), "not_allowed") << "no win yet";

    Fight("won-1", true);
    EXPECT_EQ(claimQuest(2), "not_allowed") << "one win of two";
    ASSERT_EQ(claimQuest(1), "SUCCESS");
    EXPECT_EQ(ServerLiveEvents::Score(raw.State(login), RunOf(Hero(), liveEventId)), 1);
    ASSERT_EQ(waiting(), 1u) << "1 point reaches the first tier";

    // A refused claim keeps the tier, which its retry pays once: the first tier is 300 gold.
    const int gold = Held(Hero(), "currency_gold");
    server.RefuseNext("CLAIM_SCORE_TIER_REWARD", 1);
    EXPECT_EQ(claimTier(), "not_allowed");
    EXPECT_EQ(waiting(), 1u);
    EXPECT_EQ(Held(Hero(), "currency_gold"), gold);
    ASSERT_EQ(claimTier(), "SUCCESS");
    EXPECT_EQ(Held(Hero(), "currency_gold"), gold + 300);
    EXPECT_EQ(waiting(), 0u);
    EXPECT_EQ(claimTier(), "not_allowed") << "paid once";

    // Three wins in all: 2 more points make 3, the second tier; 3 more make 6, the third and last.
    Fight("won-2", true);
    Fight("won-3", true);
    ASSERT_EQ(claimQuest(2), "SUCCESS");
    EXPECT_EQ(waiting(), 1u);
    ASSERT_EQ(claimQuest(3), "SUCCESS");
    EXPECT_EQ(ServerLiveEvents::Score(raw.State(login), RunOf(Hero(), liveEventId)), 6);
    ASSERT_EQ(waiting(), 2u);
    const int energy = Held(Hero(), "currency_energy") + Hero().energy->currentAmount;
    const int gems = Held(Hero(), "currency_diamonds");
    ASSERT_EQ(claimTier(), "SUCCESS");
    ASSERT_EQ(claimTier(), "SUCCESS");
    EXPECT_EQ(Held(Hero(), "currency_energy") + Hero().energy->currentAmount, energy + 10);
    EXPECT_EQ(Held(Hero(), "currency_diamonds"), gems + 30);
    EXPECT_EQ(claimTier(), "not_allowed");
    EXPECT_EQ(claimQuest(3), "not_allowed") << "a quest is claimed once";
}

/// The first run under `run`, itself included, whose battles are fought at `locationId`.
const LiveEventPlayerStateDto* RunAt(const LiveEventPlayerStateDto& run, const std::string& locationId) {
    if (run.config && run.config->locationId == locationId && !run.config->encounters.empty()) {
        return &run;
    }
    for (const LiveEventPlayerStateDto& child : run.childEvents) {
        if (const LiveEventPlayerStateDto* found = RunAt(child, locationId)) {
            return found;
        }
    }
    return nullptr;
}

// A fight at a boss arena's place, the arena's own or a festival's phase, is priced by its play pass on the device
// and spends no energy: the back end takes none at the start or at the end either, so the two count the same energy.
TEST_F(HandlerTest, TheBossArenasAndAFestivalBossFightSpendNoEnergyAsTheDevicesBossArenaFightsDo) {
    const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
    const std::unique_ptr<GameConfig> content = PackagedContent(true);
    ASSERT_EQ(OutcomeOf(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":35,"experienceOnLevel":0})")), "SUCCESS");
    ASSERT_NO_FATAL_FAILURE(FieldStrongCreatures());
    const struct {
        const char* configId;
        const char* locationId;
    } cases[] = {{"eventconfig_grix_main_event", "location_festival"},
                 {"eventconfig_boss_arena", "location_boss_event"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configId);
        ASSERT_EQ(
            Outcome(Send(Cheat(
                std::string("start-") + c.configId, "CHEAT__START_LIVE_EVENT_2",
                fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"","startDate":"{}","endDate":"{}"}})",
                            c.configId, now, now + 14 * 24 * 3600000LL)))),
            "SUCCESS");
        const HeroPlayerStateDto before = Hero();
        ASSERT_TRUE(before.liveEvents && before.energy);
        std::string runId;
        for (const LiveEventPlayerStateDto& run : before.liveEvents->liveEvents) {
            if (const LiveEventPlayerStateDto* found = RunAt(run, c.locationId)) {
                runId = found->liveEventId;
                break;
            }
        }
        ASSERT_FALSE(runId.empty()) << "a run fought at " << c.locationId;

        const std::string round = std::string("boss-") + c.configId;
        StartEncounterRequestDto start{.gameRoundId = round, .liveEventId = runId};
        start.locationId = c.locationId;
        const EventResultDto started = Send(Plain(round + "-start", "START_LOCATION_3", ToJson(start)));
        ASSERT_EQ(Outcome(started), "SUCCESS") << started.eventResponseData.text;
        EXPECT_EQ(Hero().energy->currentAmount, before.energy->currentAmount) << "the start takes no energy";
        PlayerStateDto player = raw.State(login);
        const CompleteEncounterRequestDto end = EventWin(
            *content, player, c.locationId, round, ServerLiveEvents::Find(player, runId)->config->encounters.at(0));
        const EventResultDto ended = Send(Plain(round + "-end", "COMPLETE_LOCATION_3", ToJson(end)));
        ASSERT_EQ(Outcome(ended), "SUCCESS") << ended.eventResponseData.text;
        EXPECT_EQ(Hero().energy->currentAmount, before.energy->currentAmount) << "nor does the end";
    }
}

// A bounty event's villain that names two before it opens once either of them is beaten, as the device opens it: the
// boss of the family is fought after one branch of its gang, where the back end waited for both and refused the start
// that the device offered. A villain names no health of its own, and the device fights it with its place's first
// encounter's: a win must take all of that, where a report that gave the villain 1 health was won at once.
TEST_F(HandlerTest, ABountyEventsVillainOpensOnceOneOfTheVillainsItNamesIsBeaten) {
    const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
    const std::unique_ptr<GameConfig> content = PackagedContent(true);
    ASSERT_EQ(OutcomeOf(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":35,"experienceOnLevel":0})")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Cheat("energy", "CHEAT__ENERGY", R"({"delta":200})")), "SUCCESS");
    // The event is held by a player who has won the first world.
    ASSERT_EQ(OutcomeOf(Cheat("progress", "CHEAT__SET_PROGRESS", R"({"locationIds":["world1_ms_0060"]})")), "SUCCESS");
    ASSERT_EQ(
        Outcome(Send(Cheat(
            "start-bounty", "CHEAT__START_LIVE_EVENT_2",
            fmt::format(
                R"({{"liveEventConfigId":"eventconfig_bounty_event","liveEventScheduleId":"","startDate":"{}","endDate":"{}"}})",
                now, now + 2 * 24 * 3600000LL)))),
        "SUCCESS");
    constexpr const char* kLocation = "location_bounty_event";
    const HeroPlayerStateDto hero = Hero();
    ASSERT_TRUE(hero.liveEvents);
    std::string runId;
    std::vector<int> required;
    for (const LiveEventPlayerStateDto& run : hero.liveEvents->liveEvents) {
        if (const LiveEventPlayerStateDto* found = RunAt(run, kLocation)) {
            runId = found->liveEventId;
            required = found->config->encounters.front().requiredCompletedEncounters;
            break;
        }
    }
    ASSERT_FALSE(runId.empty()) << "a run fought at " << kLocation;
    ASSERT_EQ(required, (std::vector<int>{1, 2})) << "the family's boss names a villain of each branch";

    int tries = 0;
    const auto start = [&](int encounterIndex) {
        const std::string round = fmt::format("villain-{}-{}", encounterIndex, ++tries);
        StartEncounterRequestDto request{.gameRoundId = round, .liveEventId = runId};
        request.locationId = kLocation;
        request.encounterIndex = encounterIndex;
        return std::pair(round, Send(Plain(round + "-start", "START_LOCATION_3", ToJson(request))));
    };
    const LocationConfig* place = content->GetLocation(kLocation, false);
    ASSERT_NE(place, nullptr);
    const int villainHp = place->GetEncounterInData(0)->enemyHp;
    ASSERT_GT(villainHp, 1);
    const auto win = [&](int encounterIndex) {
        const auto [round, started] = start(encounterIndex);
        ASSERT_EQ(Outcome(started), "SUCCESS") << started.eventResponseData.text;
        PlayerStateDto player = raw.State(login);
        // A copy: the player's record is fetched again below, and the villain's start must outlive it.
        const LiveEventEncounterPlayerStateDto villain =
            ServerLiveEvents::Find(player, runId)->config->encounters.at(static_cast<size_t>(encounterIndex));
        ASSERT_EQ(villain.enemyHp, 0) << "the villain names no health";
        ASSERT_LT(MostToDeal(*content, player, 1), villainHp) << "more than the line-up deals in a turn";
        // Sent at once, as if the villain had a single health point.
        CompleteEncounterRequestDto forged = EventWin(*content, player, kLocation, round, villain, 1);
        forged.levelPlayData->turnsPlayed = 1;
        EXPECT_EQ(OutcomeOf(Plain(round + "-forged", "COMPLETE_LOCATION_3", ToJson(forged))), "not_allowed");
        player = raw.State(login);
        ASSERT_EQ(ServerLiveEvents::Find(player, runId)
                      ->config->encounters.at(static_cast<size_t>(encounterIndex))
                      .numCompleted,
                  0);
        const CompleteEncounterRequestDto end = EventWin(*content, player, kLocation, round, villain, villainHp);
        const EventResultDto ended = Send(Plain(round + "-end", "COMPLETE_LOCATION_3", ToJson(end)));
        ASSERT_EQ(Outcome(ended), "SUCCESS") << ended.eventResponseData.text;
    };
    EXPECT_EQ(Outcome(start(0).second), "locked") << "the boss waits for a villain of its gang";
    // One branch: the villain that the boss's first named one waits for, and that one.
    ASSERT_NO_FATAL_FAILURE(win(3));
    ASSERT_NO_FATAL_FAILURE(win(1));
    const EventResultDto boss = start(0).second;
    EXPECT_EQ(Outcome(boss), "SUCCESS") << boss.eventResponseData.text;
}

/// A festival of the developers' start, held by a hero of level 35, whose first phase's first boss keeps its wounds
/// between fights and scores on the festival's board, which every player of the festival shares.
class FestivalBattles : public HandlerTest {
protected:
    void SetUp() override {
        const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
        ASSERT_EQ(OutcomeOf(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":35,"experienceOnLevel":0})")),
                  "SUCCESS");
        const EventResultDto started = Send(Cheat(
            "start", "CHEAT__START_LIVE_EVENT_2",
            fmt::format(
                R"({{"liveEventConfigId":"eventconfig_grix_main_event","liveEventScheduleId":"","startDate":"{}","endDate":"{}"}})",
                now, now + 14 * 24 * 3600000LL)));
        ASSERT_EQ(Outcome(started), "SUCCESS");
        festivalId = FromJson<CheatStartLiveEventResponseDto>(started.eventResponseData.text).liveEventId;
        phaseId = festivalId + "_phase_1";
        ASSERT_TRUE(Boss().persistentHp);
    }

    LiveEventEncounterPlayerStateDto Boss() {
        PlayerStateDto player = raw.State(login);
        return ServerLiveEvents::Find(player, phaseId)->config->encounters.at(0);
    }
    int FestivalScore() {
        PlayerStateDto player = raw.State(login);
        return ServerLiveEvents::Score(player, *ServerLiveEvents::Find(player, festivalId));
    }
    /// The player's place on the festival's board in its first phase, -1 for none.
    int Place() {
        const PlayerStateDto player = raw.State(login);
        for (const LeaderboardPlayerStateDto& standing : player.hero->leaderboards->leaderboards) {
            if (standing.leaderboardId == festivalId) {
                return standing.rewardSchedules.at(0).rank;
            }
        }
        return -1;
    }

    std::string StartBoss(const std::string& round, const std::string& eventId = "") {
        StartEncounterRequestDto start{.gameRoundId = round, .liveEventId = phaseId};
        start.locationId = "location_festival";
        return OutcomeOf(Plain(eventId.empty() ? round + "-start" : eventId, "START_LOCATION_3", ToJson(start)));
    }
    std::string EndBoss(const CompleteEncounterRequestDto& end) {
        const bool won = end.levelPlayData && end.levelPlayData->levelEndReason == "WIN";
        return OutcomeOf(Plain(fmt::format("{}-end-{}", end.gameRoundId, ++sent),
                               won ? "COMPLETE_LOCATION_3" : "FAIL_LOCATION", ToJson(end)));
    }

    /// The report of a fight against the boss as it stands: `damage` taken off in `turns`, lost, or won when that is
    /// all of its health.
    CompleteEncounterRequestDto Report(const std::string& round, int damage, int turns, int score) {
        const LiveEventEncounterPlayerStateDto boss = Boss();
        const bool won = damage >= boss.currentEnemyHp;
        return CompleteEncounterRequestDto{
            .locationId = "location_festival",
            .gameRoundId = round,
            .damageDealt = damage,
            .score = score,
            .levelPlayData = LevelPlayDataDto{.levelId = boss.levelId,
                                              .turnsPlayed = turns,
                                              .heroHpLeft = won ? 20 : 0,
                                              .enemyHpLeft = boss.currentEnemyHp - damage,
                                              .damageDealt = damage,
                                              .levelEndReason = won ? "WIN" : "LOSE",
                                              .enemyStartHp = boss.currentEnemyHp,
                                              .enemyMaxHp = boss.enemyHp}};
    }

    std::unique_ptr<GameConfig> content = PackagedContent(true);
    std::string festivalId;
    std::string phaseId;
    int sent = 0;
};

// A festival boss's report is the device's word, and its score reaches a board that other players share: an end
// that does not fit the fight begun, or claims more damage or score than the player's creatures deal in the turns
// played, is refused and changes nothing, neither the boss nor the board; the fight is still the player's to end as
// it was fought.
TEST_F(FestivalBattles, AForgedReportOfAFestivalBossIsRefusedAndPutsNothingOnItsBoard) {
    // The boss's level is lost after 12 turns.
    constexpr int kTurns = 12;
    const int most = static_cast<int>(MostToDeal(*content, raw.State(login), kTurns));
    const LiveEventEncounterPlayerStateDto boss = Boss();
    ASSERT_LT(2 * most, boss.currentEnemyHp) << "the fixture's boss stands more than the line-up deals";
    ASSERT_EQ(StartBoss("forged"), "SUCCESS");

    // Sent at once: one turn is all that the time since the start holds.
    const auto with = [&](int damage, int turns, int score,
                          const std::function<void(CompleteEncounterRequestDto&)>& change) {
        CompleteEncounterRequestDto request = Report("forged", damage, turns, score);
        change(request);
        return request;
    };
    const auto same = [](CompleteEncounterRequestDto&) {};
    const struct {
        const char* name;
        CompleteEncounterRequestDto request;
    } atOnce[] = {
        {"the whole boss won in one turn at once", with(boss.currentEnemyHp, 1, 999'999, same)},
        {"a win without its report", with(boss.currentEnemyHp, 1, 100,
                                          [](CompleteEncounterRequestDto& request) { request.levelPlayData.reset(); })},
        {"a loss of many turns at once", with(most, kTurns, most, same)},
    };
    for (const auto& tried : atOnce) {
        SCOPED_TRACE(tried.name);
        EXPECT_EQ(EndBoss(tried.request), "not_allowed");
    }

    // Long enough for many more turns than the level lasts.
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(10 * kTurns));
    const struct {
        const char* name;
        CompleteEncounterRequestDto request;
    } later[] = {
        {"more damage than the line-up deals", with(2 * most, kTurns, 0, same)},
        {"a score past what the line-up deals", with(most / 2, kTurns, 2 * most + 1, same)},
        {"a score of a fight given up",
         with(0, 0, most / 2, [](CompleteEncounterRequestDto& request) { request.levelPlayData->levelId.clear(); })},
        {"a boss of more health than it has", with(most / 2, kTurns, 0,
                                                   [&](CompleteEncounterRequestDto& request) {
                                                       request.levelPlayData->enemyStartHp = boss.enemyHp * 2;
                                                       request.levelPlayData->enemyHpLeft = boss.enemyHp * 2 - most / 2;
                                                   })},
        {"damage that the health does not give",
         with(most / 2, kTurns, 0, [&](CompleteEncounterRequestDto& request) { request.damageDealt = most; })},
        {"another level",
         with(most / 2, kTurns, 0,
              [](CompleteEncounterRequestDto& request) { request.levelPlayData->levelId = "festival_boss_4"; })},
        {"more turns than the boss's level lasts", with(most / 2, kTurns + 2, 0, same)},
        {"a win whose boss stands", with(most / 2, kTurns, 0,
                                         [](CompleteEncounterRequestDto& request) {
                                             request.levelPlayData->levelEndReason = "WIN";
                                             request.levelPlayData->heroHpLeft = 20;
                                         })},
    };
    for (const auto& tried : later) {
        SCOPED_TRACE(tried.name);
        EXPECT_EQ(EndBoss(tried.request), "not_allowed");
    }
    EXPECT_EQ(Boss().currentEnemyHp, boss.currentEnemyHp) << "the boss keeps its health";
    EXPECT_EQ(Boss().numCompleted, 0);
    EXPECT_EQ(FestivalScore(), 0);
    EXPECT_EQ(Place(), -1) << "nothing on the board";

    ASSERT_EQ(EndBoss(Report("forged", most, kTurns, most)), "SUCCESS") << "what the line-up deals in its turns";
    EXPECT_EQ(Boss().currentEnemyHp, boss.currentEnemyHp - most);
    EXPECT_EQ(FestivalScore(), most);
    EXPECT_EQ(Place(), 0);
}

// A battle of the festival begun while it runs and ended once every place of its board stands (the run over and its
// phases' places paid by) keeps its score for the player, as the device counts it, and moves no place of the board.
// Two players on one back end: the one who holds a fight open past the end to climb above the other once the places
// stand finds the board as it stood.
TEST_F(FestivalBattles, ABattleEndedOnceTheBoardsPlacesStandMovesNoPlaceOnIt) {
    constexpr int kTurns = 12;
    const Login late = login;
    const std::string lateFestival = festivalId;
    const Login honest = raw.Register("honest-secret");
    login = honest;
    SetUp();
    ASSERT_EQ(festivalId, lateFestival) << "one festival, one board";
    const int most = static_cast<int>(MostToDeal(*content, raw.State(login), kTurns));
    ASSERT_EQ(StartBoss("honest"), "SUCCESS");
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(10 * kTurns));
    ASSERT_EQ(EndBoss(Report("honest", most / 2, kTurns, most / 2)), "SUCCESS");

    // The last phase's boss, begun within the run's last hours and ended an hour after its end.
    login = late;
    phaseId = festivalId + "_phase_4";
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromDays(14) - TimeSpan::FromHours(2));
    ASSERT_EQ(StartBoss("held open"), "SUCCESS");
    const CompleteEncounterRequestDto held = Report("held open", most, kTurns, most);
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromHours(3));
    const int before = FestivalScore();
    EXPECT_EQ(EndBoss(held), "SUCCESS") << "the fight's end, as the device counts it";
    EXPECT_EQ(FestivalScore(), before + most);

    const auto page = PlayerEvent(honest, "GET_LEADERBOARD_2", fmt::format(R"({{"leaderboardId":"{}"}})", festivalId));
    ASSERT_EQ(Outcome(page), "SUCCESS");
    const auto board = FromJson<GetLeaderboardResponseDto>(page.eventResponseData.text).leaderboard.value();
    EXPECT_EQ(board.myRank, 0) << "the honest player's first place stands";
    EXPECT_EQ(board.numParticipants, 1);
    EXPECT_EQ(page.eventResponseData.text.find(late.userId), std::string::npos) << "no place for the late score";
}

// A phase's places stand at its end. A fight begun before the end and ended after it, and the fights of the next
// phase, move the festival's board on and the next phase's places with it, but neither the ended phase's final places
// nor what they pay: two players on one back end, the one who leads the first phase when it ends paid its first place.
TEST_F(FestivalBattles, AnEndedPhasesPlacesAndRewardsHoldWhileLaterFightsMoveTheBoard) {
    constexpr int kTurns = 12;
    const Login late = login;
    const Login leader = raw.Register("leader-secret");
    login = leader;
    SetUp();
    const int most = static_cast<int>(MostToDeal(*content, raw.State(login), kTurns));
    const auto fight = [&](const std::string& round, int damage) {
        ASSERT_EQ(StartBoss(round), "SUCCESS");
        const CompleteEncounterRequestDto report = Report(round, damage, kTurns, damage);
        engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(10 * kTurns));
        ASSERT_EQ(EndBoss(report), "SUCCESS");
    };
    ASSERT_NO_FATAL_FAILURE(fight("leading", most / 2));

    // The other player's fight of the first phase, begun in its last hour and ended an hour after its end.
    login = late;
    PlayerStateDto state = raw.State(login);
    const std::string firstEnds = ServerLiveEvents::Find(state, phaseId)->endsOn;
    const DateTime phaseEnd = DateTime::FromUnixMilliseconds(ServerLiveEvents::ReadMs(firstEnds));
    engine::DeviceClock::Set(phaseEnd - TimeSpan::FromHours(1));
    ASSERT_EQ(StartBoss("held open"), "SUCCESS");
    const CompleteEncounterRequestDto held = Report("held open", most, kTurns, most);
    engine::DeviceClock::Set(phaseEnd + TimeSpan::FromHours(1));
    ASSERT_EQ(EndBoss(held), "SUCCESS") << "the fight's end, as the device counts it";
    // And a fight of the second phase.
    phaseId = festivalId + "_phase_2";
    ASSERT_NO_FATAL_FAILURE(fight("next phase", most / 2));
    EXPECT_EQ(FestivalScore(), most + most / 2);

    const auto schedule = [&](const Login& who, const std::string& scheduleId) {
        const PlayerStateDto player = raw.State(who);
        for (const LeaderboardPlayerStateDto& standing : player.hero->leaderboards->leaderboards) {
            if (standing.leaderboardId == festivalId) {
                const auto found = std::ranges::find(standing.rewardSchedules, scheduleId,
                                                     &LeaderboardRewardScheduleDto::rewardScheduleId);
                if (found != standing.rewardSchedules.end()) {
                    return *found;
                }
            }
        }
        ADD_FAILURE() << "no schedule " << scheduleId;
        return LeaderboardRewardScheduleDto{};
    };
    const struct {
        const char* name;
        const Login& who;
        const char* scheduleId;
        int rank;
        int participants;
        bool fixed;
    } places[] = {
        {"the first phase's leader", leader, "phase_1", 0, 1, true},
        {"the late fighter, with no place when the phase ended", late, "phase_1", -1, 1, true},
        {"the late fighter in the phase under way", late, "phase_2", 0, 2, false},
        {"the first phase's leader in the phase under way", leader, "phase_2", 1, 2, false},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        const LeaderboardRewardScheduleDto shown = schedule(place.who, place.scheduleId);
        EXPECT_EQ(shown.rank, place.rank);
        EXPECT_EQ(shown.numParticipants, place.participants);
        EXPECT_EQ(shown.finalPositionFixed, place.fixed);
    }

    // Each claims the first phase: its first place pays 150 gems, no place nothing.
    const std::string claim = fmt::format(R"({{"leaderboardId":"{}","rewardScheduleId":"phase_1"}})", festivalId);
    for (const Login* who : {&leader, &late}) {
        login = *who;
        const int before = Held(Hero(), "currency_diamonds");
        ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_LEADERBOARD_REWARD", claim)), "SUCCESS");
        EXPECT_EQ(Held(Hero(), "currency_diamonds"), before + (who == &leader ? 150 : 0));
    }
}

// A device plays one battle of a live event at a time, so a start closes the player's event battle before it:
// fights begun at once cannot each claim the damage and the score that the time since their starts holds. A start
// sent again with its event's id is the same start and leaves its battle open.
TEST_F(FestivalBattles, ANewStartClosesTheEventBattleBeforeIt) {
    constexpr int kBattles = 4;
    constexpr int kTurnsEach = 5;
    const int damage = static_cast<int>(MostToDeal(*content, raw.State(login), kTurnsEach));
    const LiveEventEncounterPlayerStateDto boss = Boss();
    ASSERT_LT(damage * kBattles, boss.currentEnemyHp);
    for (int battle = 0; battle < kBattles; ++battle) {
        ASSERT_EQ(StartBoss(fmt::format("fight-{}", battle)), "SUCCESS");
    }
    const std::string last = fmt::format("fight-{}", kBattles - 1);
    EXPECT_EQ(StartBoss(last, last + "-start"), "SUCCESS") << "the last start, sent again";
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(kTurnsEach));
    for (int battle = 0; battle < kBattles; ++battle) {
        SCOPED_TRACE(battle);
        EXPECT_EQ(EndBoss(Report(fmt::format("fight-{}", battle), damage, kTurnsEach, damage)),
                  battle == kBattles - 1 ? "SUCCESS" : "not_allowed");
    }
    EXPECT_EQ(Boss().currentEnemyHp, boss.currentEnemyHp - damage) << "one fight's damage";
    EXPECT_EQ(FestivalScore(), damage);
}

// A phase's score and legendary fights open, by their own locks as by the indexes they name, once the phase's first
// boss is beaten: the back end refuses them before and lets a player who beat it through.
TEST_F(FestivalBattles, APhasesFightsBehindItsFirstBossOpenOnceThatBossIsBeaten) {
    ASSERT_NO_FATAL_FAILURE(FieldStrongCreatures());
    const LiveEventEncounterPlayerStateDto behind = [this] {
        PlayerStateDto player = raw.State(login);
        return ServerLiveEvents::Find(player, phaseId)->config->encounters.at(1);
    }();
    ASSERT_TRUE(behind.availabilityLock) << "the fight has a lock of its own";
    const auto start = [this](const std::string& round, int encounterIndex) {
        StartEncounterRequestDto request{.gameRoundId = round, .liveEventId = phaseId};
        request.locationId = "location_festival";
        request.encounterIndex = encounterIndex;
        return Send(Plain(round + "-start", "START_LOCATION_3", ToJson(request)));
    };
    EXPECT_EQ(Outcome(start("early", 1)), "locked") << "the boss stands";

    ASSERT_EQ(StartBoss("boss"), "SUCCESS");
    PlayerStateDto player = raw.State(login);
    const CompleteEncounterRequestDto won = EventWin(*content, player, "location_festival", "boss", Boss());
    ASSERT_EQ(OutcomeOf(Plain("boss-end", "COMPLETE_LOCATION_3", ToJson(won))), "SUCCESS");
    ASSERT_GT(Boss().numCompleted, 0);

    const EventResultDto opened = start("after", 1);
    EXPECT_EQ(Outcome(opened), "SUCCESS") << opened.eventResponseData.text;
}

// A win whose last strike takes the boss past zero is recorded: the health that it took is all the boss had, and
// what the strike dealt past zero counts for nothing, in the boss arena's best damage too.
TEST_F(HandlerTest, AnEventBossWonPastZeroCountsTheHealthItHad) {
    const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
    const std::unique_ptr<GameConfig> content = PackagedContent(true);
    ASSERT_EQ(OutcomeOf(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":35,"experienceOnLevel":0})")), "SUCCESS");
    ASSERT_NO_FATAL_FAILURE(FieldStrongCreatures());
    ASSERT_EQ(
        Outcome(Send(Cheat(
            "start-arena", "CHEAT__START_LIVE_EVENT_2",
            fmt::format(
                R"({{"liveEventConfigId":"eventconfig_boss_arena","liveEventScheduleId":"","startDate":"{}","endDate":"{}"}})",
                now, now + 14 * 24 * 3600000LL)))),
        "SUCCESS");
    std::string arenaId;
    const HeroPlayerStateDto hero = Hero();
    for (const LiveEventPlayerStateDto& run : hero.liveEvents->liveEvents) {
        if (const LiveEventPlayerStateDto* found = RunAt(run, "location_boss_event")) {
            arenaId = found->liveEventId;
        }
    }
    ASSERT_FALSE(arenaId.empty());
    StartEncounterRequestDto start{.gameRoundId = "past-zero", .liveEventId = arenaId};
    start.locationId = "location_boss_event";
    ASSERT_EQ(OutcomeOf(Plain("past-zero-start", "START_LOCATION_3", ToJson(start))), "SUCCESS");

    PlayerStateDto player = raw.State(login);
    const LiveEventEncounterPlayerStateDto boss = ServerLiveEvents::Find(player, arenaId)->config->encounters.at(0);
    ASSERT_EQ(boss.encounterType, "BossArena");
    CompleteEncounterRequestDto end = EventWin(*content, player, "location_boss_event", "past-zero", boss);
    constexpr int kPast = 57;
    end.damageDealt += kPast;
    end.levelPlayData->damageDealt += kPast;
    end.levelPlayData->enemyHpLeft = -kPast;
    ASSERT_EQ(OutcomeOf(Plain("past-zero-end", "COMPLETE_LOCATION_3", ToJson(end))), "SUCCESS");
    player = raw.State(login);
    const LiveEventEncounterPlayerStateDto beaten = ServerLiveEvents::Find(player, arenaId)->config->encounters.at(0);
    EXPECT_EQ(beaten.currentEnemyHp, 0);
    EXPECT_EQ(beaten.numCompleted, 1);
    EXPECT_EQ(beaten.highestDamageDealt, boss.currentEnemyHp) << "the health it had, not the strike past zero";
}

// A players' back end, started without cheats on the data that a developer's back end set up, refuses the forged
// ends of a festival boss over its own protocol, sent as played or as a developers' win: the whole boss at once, and
// after a long wait more turns than its level lasts with the damage and score of them; the boss and the festival's
// shared board stay as they were, and the fight's fitting end is then taken.
TEST(FestivalWithoutCheats, AForgedBossEndIsRefusedAndPutsNothingOnTheSharedBoard) {
    const std::unique_ptr<GameConfig> content = PackagedContent(true);
    TempFolder folder;
    LocalServer::Options options = TestOptions(folder);
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    Login login;
    std::string phaseId;
    {
        LocalServer developers(options);
        RawClient raw{developers.Start()};
        login = raw.Register("secret");
        const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
        const std::vector<GameEvent> setUp{
            Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":35,"experienceOnLevel":0})"),
            Cheat("festival", "CHEAT__START_LIVE_EVENT_2",
                  fmt::format(R"({{"liveEventConfigId":"eventconfig_grix_main_event","liveEventScheduleId":"",)"
                              R"("startDate":"{}","endDate":"{}"}})",
                              now, now + 14 * 24 * 3600000LL)),
        };
        const std::vector<EventResultDto> results = Results(raw.Batch(login, setUp));
        for (const EventResultDto& result : results) {
            ASSERT_EQ(Outcome(result), "SUCCESS") << result.eventResponseData.text;
        }
        phaseId =
            FromJson<CheatStartLiveEventResponseDto>(results.at(1).eventResponseData.text).liveEventId + "_phase_1";
    }
    options.allowCheats = false;
    LocalServer players(options);
    RawClient raw{players.Start()};
    const auto send = [&](const GameEvent& event) { return Outcome(Results(raw.Batch(login, {event})).at(0)); };
    const auto boss = [&] {
        PlayerStateDto player = raw.State(login);
        return ServerLiveEvents::Find(player, phaseId)->config->encounters.at(0);
    };
    const auto score = [&] {
        PlayerStateDto player = raw.State(login);
        return ServerLiveEvents::Score(player, *ServerLiveEvents::Find(player, phaseId));
    };
    const LiveEventEncounterPlayerStateDto before = boss();
    ASSERT_TRUE(before.persistentHp);
    StartEncounterRequestDto start{.gameRoundId = "fight", .liveEventId = phaseId};
    start.locationId = "location_festival";
    ASSERT_EQ(send(Plain("start", "START_LOCATION_3", ToJson(start))), "SUCCESS");

    const auto end = [&](int damage, int turns, int points) {
        const bool won = damage >= before.currentEnemyHp;
        return ToJson(
            CompleteEncounterRequestDto{.locationId = "location_festival",
                                        .gameRoundId = "fight",
                                        .damageDealt = damage,
                                        .score = points,
                                        .levelPlayData = LevelPlayDataDto{.levelId = before.levelId,
                                                                          .turnsPlayed = turns,
                                                                          .heroHpLeft = won ? 20 : 0,
                                                                          .enemyHpLeft = before.currentEnemyHp - damage,
                                                                          .damageDealt = damage,
                                                                          .levelEndReason = won ? "WIN" : "LOSE",
                                                                          .enemyStartHp = before.currentEnemyHp,
                                                                          .enemyMaxHp = before.enemyHp}});
    };
    const auto unchanged = [&] {
        EXPECT_EQ(boss().currentEnemyHp, before.currentEnemyHp);
        EXPECT_EQ(boss().numCompleted, 0);
        EXPECT_EQ(score(), 0) << "nothing on the board";
    };
    for (const bool asCheat : {false, true}) {
        SCOPED_TRACE(asCheat ? "sent as a cheat" : "sent as played");
        const std::string id = asCheat ? "at-once-cheat" : "at-once";
        const std::string whole = end(before.currentEnemyHp, 1, 999'999);
        EXPECT_EQ(send(asCheat ? Cheat(id, "COMPLETE_LOCATION_3", whole) : Plain(id, "COMPLETE_LOCATION_3", whole)),
                  "not_allowed");
        unchanged();
    }

    // Ten minutes on, long enough for hundreds of turns by the clock; the level is lost after 12.
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(600));
    const int most = static_cast<int>(MostToDeal(*content, raw.State(login), 40));
    const int damage = std::min(most, before.currentEnemyHp - 1);
    EXPECT_EQ(send(Plain("long", "FAIL_LOCATION", end(damage, 40, most))), "not_allowed");
    unchanged();

    const int fair = static_cast<int>(MostToDeal(*content, raw.State(login), 12));
    ASSERT_LT(fair, before.currentEnemyHp);
    EXPECT_EQ(send(Plain("fit", "FAIL_LOCATION", end(fair, 12, fair))), "SUCCESS");
    EXPECT_EQ(boss().currentEnemyHp, before.currentEnemyHp - fair);
    EXPECT_EQ(score(), fair);
}

// Two players on one back end without cheats, at a boss arena whose bosses are won unplayed from a power: the one
// whose creatures reach it wins unplayed; the other, whose device claims a power far above its creatures', or names a
// creature that it does not own, is refused, and neither its run nor the first player's changes.
TEST(UnplayedWins, AreJudgedByThePowerOfTheCreaturesThatTheBackEndHolds) {
    const std::unique_ptr<GameConfig> content = PackagedContent(true);
    TempFolder folder;
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    LiveEventConfigEntryDto arena =
        *LiveEventCatalogue::Load(ProjectFolders::Build() / "package" / LiveEventCatalogue::kFolder)
             .Find("eventconfig_boss_arena");
    ASSERT_TRUE(arena.event.config && !arena.event.config->encounters.empty());
    const char* strongUnits = R"(["unit_nisse","unit_bear","unit_landwight","unit_beaver_warrior"])";
    // The power of a line-up as the device counts it, for the figure to place between the two players'.
    const auto powerOf = [&](const PlayerStateDto& player) {
        const std::vector<UnitConfig> lineup = BattleReports::StrongestLineup(*content, player);
        return UnitCalculator::GetTeamPowerFromHeroStatsWithHeroContribution(
            lineup, BattleReports::LineupHero(*content, player, lineup, {}).stats, *content, false);
    };
    LocalServer::Options options = TestOptions(folder);
    options.bots = 20;
    options.packageFolder = PackageWithLiveEvents(folder, {arena});
    Login strong;
    Login weak;
    std::string liveEventId;
    int weakPower = 0;
    int strongPower = 0;
    {
        // The catalogue's arena as the players' back end will serve it, its bosses won unplayed from a power between
        // the two players'.
        LocalServer developers(options);
        RawClient raw{developers.Start()};
        strong = raw.Register("strong");
        weak = raw.Register("weak");
        const std::vector<GameEvent> strongSetUp{
            Plain("claim", "CLAIM_START_STATE", "{}"),
            Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":35,"experienceOnLevel":0})"),
            Cheat("units", "CHEAT__UNLOCK_UNITS", fmt::format(R"({{"unitIds":{}}})", strongUnits)),
            Cheat("ranks", "CHEAT__SET_UNITS_RANK", fmt::format(R"({{"unitIds":{},"rank":99}})", strongUnits)),
        };
        for (const EventResultDto& result : Results(raw.Batch(strong, strongSetUp))) {
            ASSERT_EQ(Outcome(result), "SUCCESS") << ToJson(result);
        }
        const std::vector<GameEvent> weakSetUp{
            Plain("claim", "CLAIM_START_STATE", "{}"),
            Cheat("units", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_nisse"]})"),
        };
        for (const EventResultDto& result : Results(raw.Batch(weak, weakSetUp))) {
            ASSERT_EQ(Outcome(result), "SUCCESS") << ToJson(result);
        }
        strongPower = powerOf(raw.State(strong));
        weakPower = powerOf(raw.State(weak));
        ASSERT_GT(strongPower, 2 * weakPower + 2);
    }
    for (LiveEventEncounterPlayerStateDto& boss : arena.event.config->encounters) {
        boss.autoWinPower = (strongPower + weakPower) / 2;
        boss.autoWinScore = 500;
    }
    folder.Write(std::filesystem::path("package") / LiveEventCatalogue::kFolder / (arena.liveEventConfigId + ".json"),
                 ToJson(arena));
    {
        LocalServer developers(options);
        RawClient raw{developers.Start()};
        const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
        const std::string start =
            fmt::format(R"({{"liveEventConfigId":"eventconfig_boss_arena","liveEventScheduleId":"","startDate":"{}",)"
                        R"("endDate":"{}"}})",
                        now, now + 24 * 3600000LL);
        for (const Login& player : {strong, weak}) {
            const EventResultDto started =
                Results(raw.Batch(player, {Cheat("arena", "CHEAT__START_LIVE_EVENT_2", start)})).at(0);
            ASSERT_EQ(Outcome(started), "SUCCESS") << ToJson(started);
            liveEventId = FromJson<CheatStartLiveEventResponseDto>(started.eventResponseData.text).liveEventId;
        }
    }
    options.allowCheats = false;
    LocalServer players(options);
    RawClient raw{players.Start()};
    const auto autoWin = [&](const Login& player, const std::string& id, const std::vector<std::string>& units,
                             int claimed) {
        AutoWinEncounterRequestDto request{
            .locationId = "location_boss_event", .liveEventId = liveEventId, .encounterIndex = 0};
        request.startEncounterInfo.teamPower = claimed;
        std::optional<UnitDataDto>* slots[] = {
            &request.startEncounterInfo.unitRed, &request.startEncounterInfo.unitYellow,
            &request.startEncounterInfo.unitGreen, &request.startEncounterInfo.unitPurple};
        for (size_t each = 0; each < units.size(); ++each) {
            slots[each]->emplace().unitId = units[each];
        }
        return Results(raw.Batch(player, {Plain(id, "AUTO_WIN_ENCOUNTER", ToJson(request))})).at(0);
    };
    const auto boss = [&](const Login& player) {
        PlayerStateDto state = raw.State(player);
        const LiveEventPlayerStateDto* run = ServerLiveEvents::Find(state, liveEventId);
        if (run == nullptr) {
            return std::string();
        }
        const LiveEventEncounterPlayerStateDto& first = run->config->encounters.at(0);
        return fmt::format("started {}, won {}, health {}, score {}", first.numStarted, first.numCompleted,
                           first.currentEnemyHp, ServerLiveEvents::Score(state, *run));
    };
    const std::string strongBefore = boss(strong);
    const std::string weakBefore = boss(weak);
    ASSERT_FALSE(strongBefore.empty());
    ASSERT_FALSE(weakBefore.empty());

    const int most = std::numeric_limits<int>::max();
    EXPECT_EQ(Outcome(autoWin(weak, "claimed", {"unit_nisse"}, most)), "not_allowed") << "a power claimed";
    EXPECT_EQ(Outcome(autoWin(weak, "borrowed", {"unit_nisse", "unit_bear"}, most)), "not_allowed")
        << "a creature not owned";
    EXPECT_EQ(Outcome(autoWin(weak, "misplaced", {"unit_bear", "unit_nisse"}, most)), "not_allowed")
        << "a creature in another element's slot";
    EXPECT_EQ(boss(weak), weakBefore);
    EXPECT_EQ(boss(strong), strongBefore);

    const EventResultDto won =
        autoWin(strong, "won", {"unit_nisse", "unit_bear", "unit_landwight", "unit_beaver_warrior"}, 0);
    ASSERT_EQ(Outcome(won), "SUCCESS") << ToJson(won);
    EXPECT_EQ(FromJson<AutoWinEncounterResponseDto>(won.eventResponseData.text).power, strongPower)
        << "the power counted from the creatures, whatever the device's figure";
    PlayerStateDto after = raw.State(strong);
    EXPECT_EQ(ServerLiveEvents::Find(after, liveEventId)->config->encounters.at(0).numCompleted, 1);
    EXPECT_EQ(boss(weak), weakBefore) << "the other player's run";
}

}  // namespace
}  // namespace grix
