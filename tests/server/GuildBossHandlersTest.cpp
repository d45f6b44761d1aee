#include <algorithm>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/HandlerTest.h"
#include "server/ReportedBattles.h"
#include "server/ServerGuildBoss.h"
#include "server/ServerPopulation.h"
#include "server/ServerTestClient.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

using namespace servertest;
namespace Kinds = ServerPopulation::Kinds;

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
/// The turns of a long battle, fought to its end by a member at level 10, within the raid's budget of 30.
constexpr int kTurns = 30;
/// What such a member deals in a long battle, within its line-up's reach.
constexpr int kDamage = 400;
/// A quick player's turn: no turn lasts less than 112 ticks of the battle, played at twice their pace at the fastest
/// game speed, so a second a turn is a battle that a device can play.
constexpr int64_t kTurnMs = 1000;

/// Joins the player to the guild named, or to the population's first; the guild's own events do this for real.
GameEventOutcome JoinForTest(GameEventContext& context, const GameEvent& event) {
    std::string guildId = FromJson<GetGuildStateRequestDto>(event.eventData.text).guildId;
    if (guildId.empty()) {
        guildId = context.shared->Group(Kinds::kGuild, "").at(0).key;
    }
    context.player.hero->guildId = guildId;
    context.shared->Put(SharedRow{.kind = Kinds::kGuildMember,
                                  .key = context.userId,
                                  .group = guildId,
                                  .userId = context.userId,
                                  .value = ToJson(GuildMemberDto{.userId = context.userId, .role = "MEMBER"})});
    return GameEventOutcome::Success(ToJson(GetGuildStateRequestDto{.guildId = guildId}));
}

/// What the guild's state shows of the raid, with the player's own record.
GameEventOutcome RaidForTest(GameEventContext& context, const GameEvent&) {
    GetGuildStateResponseDto answer;
    answer.guild = GuildStateDto{.guildId = context.player.hero->guildId};
    answer.guild->guildBossGameMode = ServerGuildBoss::GameModeOf(
        *context.shared, context.player.hero->guildId, {.ownUserId = &context.userId, .own = &context.player});
    answer.heroGuildState = ServerGuildBoss::HeroGuildState(context.player);
    return GameEventOutcome::Success(ToJson(answer));
}

class GuildBossHandlersTest : public testing::Test {
protected:
    static LocalServer::Options Options(const TempFolder& folder) {
        LocalServer::Options options = TestOptions(folder);
        options.bots = 60;
        options.botTick = std::chrono::milliseconds(0);
        options.addHandlers = [](GameEventHandlers& handlers) {
            handlers.Add("TEST__JOIN_GUILD", JoinForTest);
            handlers.Add("TEST__GUILD_BOSS", RaidForTest);
        };
        return options;
    }

    /// Two days into a season, as the raid is fought.
    static int Started(LocalServer& server) {
        const int64_t midSeason =
            ServerGuildBoss::SeasonAt(DateTime(2030, 5, 1).ToUnixMilliseconds()).startsOnMs + 2 * kDayMs;
        engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(midSeason));
        return server.Start();
    }

    Login Member(const std::string& name, const std::string& guildId = "") {
        Login player = raw.Register(name);
        Send(player, Cheat(name + "-level", "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})"));
        const EventResultDto joined =
            Send(player, Plain(name + "-join", "TEST__JOIN_GUILD", fmt::format(R"({{"guildId":"{}"}})", guildId)));
        guild = FromJson<GetGuildStateRequestDto>(joined.eventResponseData.text).guildId;
        return player;
    }

    EventResultDto Send(const Login& player, const GameEvent& event) {
        return Results(raw.Batch(player, {event})).at(0);
    }

    GetGuildStateResponseDto Raid(const Login& player) {
        return FromJson<GetGuildStateResponseDto>(
            Send(player, Plain(fmt::format("raid-{}", ++sent), "TEST__GUILD_BOSS", "{}")).eventResponseData.text);
    }
    CurrentGuildBossSetDto Set(const Login& player) { return *Raid(player).guild->guildBossGameMode->currentSet; }

    EventResultDto Start(const Login& player, const std::string& round, int encounter, const std::string& setId) {
        return Send(player, Plain(round + "-start", "START_LOCATION_3",
                                  fmt::format(R"({{"locationId":"location_guild_boss","encounterIndex":{},)"
                                              R"("gameRoundId":"{}","encounterSetId":"{}"}})",
                                              encounter, round, setId)));
    }

    /// The report of a battle against the encounter as the player's raid showed it at the start, as the device
    /// sends it: `damage` taken off its health in so many turns, won when that is all of it.
    static CompleteEncounterRequestDto Report(const std::string& round, const GuildBossEncounterDto& fought, int damage,
                                              int turns = kTurns) {
        const bool won = damage >= fought.enemyHpLeft;
        const LevelPlayDataDto report{.levelId = fought.levelId,
                                      .turnsPlayed = turns,
                                      .heroHpLeft = won ? 20 : 0,
                                      .enemyHpLeft = fought.enemyHpLeft - damage,
                                      .damageDealt = damage,
                                      .levelEndReason = won ? "WIN" : "LOSE",
                                      .enemyStartHp = fought.enemyHpLeft,
                                      .enemyMaxHp = fought.enemyHp};
        return CompleteEncounterRequestDto{
            .locationId = "location_guild_boss", .gameRoundId = round, .damageDealt = damage, .levelPlayData = report};
    }

    /// The battle's end, reported as soon as its turns can have been played since its start.
    EventResultDto End(const Login& player, const CompleteEncounterRequestDto& request) {
        if (request.levelPlayData) {
            Play(request.levelPlayData->turnsPlayed);
        }
        return SendEnd(player, request);
    }

    /// The battle's end, reported at once.
    EventResultDto SendEnd(const Login& player, const CompleteEncounterRequestDto& request) {
        const bool won = request.levelPlayData && request.levelPlayData->levelEndReason == "WIN";
        return Send(player, Plain(fmt::format("{}-end-{}", request.gameRoundId, ++sent),
                                  won ? "COMPLETE_LOCATION_3" : "FAIL_LOCATION", ToJson(request)));
    }

    /// A battle of the damage given, fought over as many turns as the player's creatures need for it, and at least
    /// a long battle's.
    EventResultDto End(const Login& player, const std::string& round, const GuildBossEncounterDto& fought, int damage) {
        return End(player, Report(round, fought, damage, Turns(player, damage)));
    }

    int Turns(const Login& player, int damage) {
        return std::max(kTurns, TurnsToDeal(*content, raw.State(player), damage));
    }

    /// The device clock moved on by the turns played at a quick player's pace.
    static void Play(int turns) {
        engine::DeviceClock::Set(engine::DeviceClock::UtcNow() +
                                 TimeSpan::FromMilliseconds(static_cast<double>(turns * kTurnMs)));
    }

    /// The encounter worn down to `hp` by the guild's earlier battles, through the developers' cheat: one battle of
    /// the raid's budget brings down no more than what its line-up deals in it.
    void WearDown(const Login& player, int encounter, int hp) {
        const CurrentGuildBossSetDto set = Set(player);
        EXPECT_EQ(
            Outcome(Send(player, Cheat("worn", "CHEAT__SET_GUILD_BOSS_ENCOUNTER_DATA",
                                       fmt::format(R"({{"guildId":"{}","setId":"{}","encounterId":"{}","hp":{}}})",
                                                   guild, set.setId, encounter, hp)))),
            "SUCCESS");
    }

    EventResultDto Fight(const Login& player, const std::string& round, int encounter, int damage) {
        const CurrentGuildBossSetDto set = Set(player);
        EXPECT_EQ(Outcome(Start(player, round, encounter, set.setId)), "SUCCESS");
        return End(player, round, Encounter(set, encounter), damage);
    }

    EventResultDto Bomb(const Login& player, const std::string& id, int encounter) {
        return Send(player, Plain(id, "USE_GUILD_BOSS_BOMB",
                                  fmt::format(R"({{"guildId":"{}","setId":"{}","encounterId":"{}"}})", guild,
                                              Set(player).setId, encounter)));
    }

    static const GuildBossEncounterDto& Encounter(const CurrentGuildBossSetDto& set, int id) {
        for (const GuildBossEncounterDto& encounter : set.encounters) {
            if (encounter.encounterId == id) {
                return encounter;
            }
        }
        throw std::out_of_range("no such encounter");
    }

    std::unique_ptr<GameConfig> content = PackagedContent(true);
    TempFolder folder;
    LocalServer server{Options(folder)};
    int port = Started(server);
    RawClient raw{port};
    std::string guild;
    int sent = 0;
};

TEST_F(GuildBossHandlersTest, BattlesOfTwoMembersWearDownOneSharedEncounter) {
    const Login ann = Member("ann");
    const Login bob = Member("bob", guild);
    const CurrentGuildBossSetDto fresh = Set(ann);
    const GuildBossEncounterDto& crystal = Encounter(fresh, 3);
    ASSERT_EQ(crystal.type, "Purple");

    EXPECT_EQ(Outcome(Fight(ann, "ann-1", 3, kDamage)), "SUCCESS");
    EXPECT_EQ(Outcome(Fight(bob, "bob-1", 3, kDamage - 100)), "SUCCESS");

    const GuildBossEncounterDto after = Encounter(Set(bob), 3);
    EXPECT_EQ(after.enemyHpLeft, crystal.enemyHp - (2 * kDamage - 100));
    ASSERT_EQ(after.battleContributions.size(), 2U);
    EXPECT_EQ(after.battleContributions[0].userId, ann.userId);
    EXPECT_EQ(after.battleContributions[0].damageDealt, kDamage);
    EXPECT_FALSE(after.battleContributions[0].completedOn.empty());
    EXPECT_EQ(after.battleContributions[1].damageDealt, kDamage - 100);
}

// The report of a battle is the device's word, and one battle may bring the boss down for the whole guild: it must
// fit the battle begun, its level, its end, the encounter's health and its turns, and deal no more than the player's
// creatures could in the turns played. One that does not fit is refused, and nothing of it applied.
TEST_F(GuildBossHandlersTest, ABattlesEndThatDoesNotFitItsReportIsRefusedAndChangesNothing) {
    const Login ann = Member("ann");
    const Login bob = Member("bob", guild);
    const CurrentGuildBossSetDto set = Set(ann);
    const GuildBossEncounterDto& boss = Encounter(set, 0);
    ASSERT_EQ(boss.type, "Boss");
    ASSERT_EQ(Outcome(Start(ann, "ann-1", 0, set.setId)), "SUCCESS");

    const auto with = [&](int damage, int turns, const std::function<void(CompleteEncounterRequestDto&)>& change) {
        CompleteEncounterRequestDto request = Report("ann-1", boss, damage, turns);
        change(request);
        return request;
    };
    const struct {
        const char* name;
        CompleteEncounterRequestDto request;
    } cases[] = {
        {"a lost battle of the most damage there is", with(1000, kTurns,
                                                           [](CompleteEncounterRequestDto& request) {
                                                               request.damageDealt = std::numeric_limits<int>::max();
                                                               request.levelPlayData->damageDealt =
                                                                   std::numeric_limits<int>::max();
                                                           })},
        {"a loss without its report",
         with(1000, kTurns, [](CompleteEncounterRequestDto& request) { request.levelPlayData.reset(); })},
        {"the whole boss in one turn", with(boss.enemyHpLeft, 1, [](CompleteEncounterRequestDto&) {})},
        {"the whole boss in a short loss", with(boss.enemyHpLeft, 10,
                                                [](CompleteEncounterRequestDto& request) {
                                                    request.levelPlayData->levelEndReason = "LOSE";
                                                    request.levelPlayData->heroHpLeft = 0;
                                                })},
        {"a boss of more health than it has", with(1000, kTurns,
                                                   [&](CompleteEncounterRequestDto& request) {
                                                       request.levelPlayData->enemyStartHp = boss.enemyHp * 2;
                                                       request.levelPlayData->enemyHpLeft = boss.enemyHp * 2 - 1000;
                                                   })},
        {"damage that the health does not give", with(1000, kTurns,
                                                      [](CompleteEncounterRequestDto& request) {
                                                          request.damageDealt = 9000;
                                                          request.levelPlayData->damageDealt = 9000;
                                                      })},
        {"another level",
         with(1000, kTurns,
              [](CompleteEncounterRequestDto& request) { request.levelPlayData->levelId = "guild_boss_crystal_red"; })},
        {"a win whose boss stands", with(1000, kTurns,
                                         [](CompleteEncounterRequestDto& request) {
                                             request.levelPlayData->levelEndReason = "WIN";
                                             request.levelPlayData->heroHpLeft = 20;
                                         })},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        EXPECT_EQ(Outcome(End(ann, tried.request)), "not_allowed");
        const GetGuildStateResponseDto after = Raid(bob);
        EXPECT_EQ(after.guild->guildBossGameMode->currentSet->setId, set.setId) << "the set goes on";
        EXPECT_EQ(Encounter(*after.guild->guildBossGameMode->currentSet, 0).enemyHpLeft, boss.enemyHpLeft);
        EXPECT_TRUE(after.heroGuildState->guildRewards.empty()) << "no set's reward is paid";
    }

    // The battle is still Ann's to end as it was fought.
    ASSERT_EQ(Outcome(End(ann, "ann-1", boss, kDamage)), "SUCCESS");
    const GuildBossEncounterDto after = Encounter(Set(bob), 0);
    EXPECT_EQ(after.enemyHpLeft, boss.enemyHpLeft - kDamage);
    ASSERT_EQ(after.battleContributions.size(), 1U);
    EXPECT_EQ(after.battleContributions[0].damageDealt, kDamage);
}

// The raid's boss has no limit of turns, and the bound of a battle's damage grows with the turns that its report
// claims: they must fit in the time since the back end began the battle, as the machine's clock counts it, each no
// shorter than a device can play one.
TEST_F(GuildBossHandlersTest, ABattleClaimsNoMoreTurnsThanTheTimeSinceItsStartHolds) {
    const Login ann = Member("ann");
    const CurrentGuildBossSetDto set = Set(ann);
    const GuildBossEncounterDto& boss = Encounter(set, 0);
    ASSERT_EQ(Outcome(Start(ann, "ann-1", 0, set.setId)), "SUCCESS");
    const CompleteEncounterRequestDto lost = Report("ann-1", boss, kDamage, kTurns);

    // The developers' time travel moves the back end's clock, not the battle's length.
    ASSERT_EQ(Outcome(Send(ann, Cheat("travel", "CHEAT__SET_DEBUG_DATA", R"({"offsetBySeconds":3600})"))), "SUCCESS");
    EXPECT_EQ(Outcome(SendEnd(ann, lost)), "not_allowed") << "at once";
    // A turn lasts 112 ticks at least, 60 to a second at a game speed of 1, and the sample's fastest is 2: the 30
    // turns less the one given take 27.1 seconds.
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(27));
    EXPECT_EQ(Outcome(SendEnd(ann, lost)), "not_allowed") << "27 seconds on";
    EXPECT_EQ(Encounter(Set(ann), 0).enemyHpLeft, boss.enemyHpLeft);

    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(1));
    EXPECT_EQ(Outcome(SendEnd(ann, lost)), "SUCCESS") << "28 seconds on";
    EXPECT_EQ(Encounter(Set(ann), 0).enemyHpLeft, boss.enemyHpLeft - kDamage);
}

// The quickest honest member plays the raid's boss as fast as a device can: each turn ended at the first tick that
// takes input, with no move, at the fastest game speed. The fewest ticks measured in every mode's battle, the first
// turn's and any other's, time its report, which is taken; a member beside it, begun at the same moment on the same
// back end, who claims more turns than that time holds, widening the bound of its damage, is refused.
TEST_F(GuildBossHandlersTest, TheQuickestHonestMembersTurnsAreTakenAndAForgersBesideItAreNot) {
    /// The fewest ticks measured of a first turn (the campaign's), and of any other (every mode's).
    constexpr int64_t kFirstTurnTicks = 118;
    constexpr int64_t kOtherTurnTicks = 156;
    const Login ann = Member("ann");
    const Login bob = Member("bob", guild);
    const CurrentGuildBossSetDto set = Set(ann);
    const GuildBossEncounterDto& boss = Encounter(set, 0);
    ASSERT_EQ(Outcome(Start(ann, "ann-1", 0, set.setId)), "SUCCESS");
    ASSERT_EQ(Outcome(Start(bob, "bob-1", 0, set.setId)), "SUCCESS");

    float fastest = 1;
    for (const float speed : content->gameSpeeds) {
        fastest = std::max(fastest, speed);
    }
    const int64_t ticks = kFirstTurnTicks + (kTurns - 1) * kOtherTurnTicks;
    const auto playedMs = static_cast<int64_t>(static_cast<double>(ticks) * 1000 / 60 / fastest);
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromMilliseconds(playedMs));

    EXPECT_EQ(Outcome(SendEnd(ann, Report("ann-1", boss, kDamage, kTurns))), "SUCCESS") << "the quickest honest pace";
    EXPECT_EQ(Outcome(SendEnd(bob, Report("bob-1", boss, kDamage, 2 * kTurns))), "not_allowed") << "twice the turns";
    EXPECT_EQ(Encounter(Set(bob), 0).enemyHpLeft, boss.enemyHpLeft - kDamage) << "only the honest battle struck";
}

// The bound of a battle's damage is what the player's own creatures, at their ranks, with its hero's level and gear,
// deal in the turns played, a little over what the hard bots reach: a member's first creatures, which never played,
// cannot claim a boss's worth of damage in a short battle, however well its report fits the time since the start.
TEST_F(GuildBossHandlersTest, AReportOfMoreThanTheLineupDealsInItsTurnsIsRefused) {
    const Login ann = Member("ann");
    ASSERT_EQ(Outcome(Send(ann, Cheat("ann-units", "CHEAT__UNLOCK_UNITS",
                                      R"({"unitIds":["unit_nisse","unit_bear","unit_landwight"]})"))),
              "SUCCESS");
    const CurrentGuildBossSetDto set = Set(ann);
    const GuildBossEncounterDto& boss = Encounter(set, 0);
    constexpr int kShortBattle = 18;
    const int most = static_cast<int>(MostToDeal(*content, raw.State(ann), kShortBattle));
    const int claimed = std::min(24'000, boss.enemyHpLeft - 1);
    ASSERT_GT(claimed, most) << "the fixture's boss stands more than the line-up deals";
    ASSERT_EQ(Outcome(Start(ann, "ann-1", 0, set.setId)), "SUCCESS");
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromMilliseconds(16'300));

    for (const int damage : {claimed, 2 * most}) {
        SCOPED_TRACE(damage);
        EXPECT_EQ(Outcome(SendEnd(ann, Report("ann-1", boss, damage, kShortBattle))), "not_allowed");
        EXPECT_EQ(Encounter(Set(ann), 0).enemyHpLeft, boss.enemyHpLeft);
    }
    EXPECT_EQ(Outcome(SendEnd(ann, Report("ann-1", boss, most, kShortBattle))), "SUCCESS") << "what it can deal";
    EXPECT_EQ(Encounter(Set(ann), 0).enemyHpLeft, boss.enemyHpLeft - most);
}

// The encounter's health at the start is the back end's record, never the report's: a report that starts the boss at
// 1 and strikes it far below zero brings nothing down, and a "win" that took 1 health of it is no win to pay; an
// honest win from a view of the boss older than another member's blow takes what was left.
TEST_F(GuildBossHandlersTest, AReportThatStartsTheEncounterAtOneHealthNeitherStrikesItNorWins) {
    const Login ann = Member("ann");
    const Login bob = Member("bob", guild);
    WearDown(ann, 0, 2 * kDamage);
    const CurrentGuildBossSetDto set = Set(ann);
    const GuildBossEncounterDto& boss = Encounter(set, 0);
    const int whole = boss.enemyHpLeft;
    const int gold = Held(raw.State(ann).hero.value(), "gold");
    const auto forged = [&](const std::string& round, int left) {
        const LevelPlayDataDto report{.levelId = boss.levelId,
                                      .turnsPlayed = 1,
                                      .heroHpLeft = 20,
                                      .enemyHpLeft = left,
                                      .damageDealt = 1 - left,
                                      .levelEndReason = "WIN",
                                      .enemyStartHp = 1,
                                      .enemyMaxHp = boss.enemyHp};
        return CompleteEncounterRequestDto{.locationId = "location_guild_boss",
                                           .gameRoundId = round,
                                           .damageDealt = 1 - left,
                                           .levelPlayData = report};
    };
    for (int tried = 0; tried < 5; ++tried) {
        for (const int left : {1 - whole, 0}) {
            const std::string round = fmt::format("ann-{}-{}", tried, left);
            SCOPED_TRACE(round);
            ASSERT_EQ(Outcome(Start(ann, round, 0, set.setId)), "SUCCESS");
            EXPECT_EQ(Outcome(SendEnd(ann, forged(round, left))), "not_allowed") << "at once";
        }
    }
    const GetGuildStateResponseDto after = Raid(bob);
    EXPECT_EQ(after.guild->guildBossGameMode->currentSet->setId, set.setId) << "the boss stands";
    EXPECT_EQ(Encounter(*after.guild->guildBossGameMode->currentSet, 0).enemyHpLeft, whole);
    EXPECT_TRUE(after.heroGuildState->guildRewards.empty());
    EXPECT_EQ(Held(raw.State(ann).hero.value(), "gold"), gold) << "no win was paid";

    // Ann fights the boss as she last saw it, before Bob's blow: her win takes what he left of it.
    const CurrentGuildBossSetDto seen = Set(ann);
    ASSERT_EQ(Outcome(Fight(bob, "bob-1", 0, kDamage)), "SUCCESS");
    ASSERT_EQ(Outcome(Start(ann, "ann-won", 0, seen.setId)), "SUCCESS");
    EXPECT_EQ(Outcome(End(ann, "ann-won", Encounter(seen, 0), whole)), "SUCCESS");
    EXPECT_NE(Set(bob).setId, set.setId) << "the boss was brought down";
}

// A device plays one battle of the raid at a time, so a start closes the player's battle before it: battles begun at
// once cannot each claim the damage that the time since their starts holds. A start sent again (its answer lost on
// the way) is the same start and leaves its battle open.
TEST_F(GuildBossHandlersTest, ANewStartClosesTheBattleBeforeItSoThatBattlesBegunAtOnceCountOnce) {
    const Login ann = Member("ann");
    const CurrentGuildBossSetDto set = Set(ann);
    const GuildBossEncounterDto& boss = Encounter(set, 0);
    constexpr int kBattles = 8;
    constexpr int kTurnsEach = 5;
    const int damage = static_cast<int>(MostToDeal(*content, raw.State(ann), kTurnsEach));
    ASSERT_LT(damage * kBattles, boss.enemyHpLeft);
    for (int battle = 0; battle < kBattles; ++battle) {
        ASSERT_EQ(Outcome(Start(ann, fmt::format("ann-{}", battle), 0, set.setId)), "SUCCESS");
    }
    const std::string last = fmt::format("ann-{}", kBattles - 1);
    EXPECT_EQ(Outcome(Start(ann, last, 0, set.setId)), "SUCCESS") << "the last start, sent again";
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(4));

    for (int battle = 0; battle < kBattles; ++battle) {
        SCOPED_TRACE(battle);
        const bool open = battle == kBattles - 1;
        EXPECT_EQ(Outcome(SendEnd(ann, Report(fmt::format("ann-{}", battle), boss, damage, kTurnsEach))),
                  open ? "SUCCESS" : "not_allowed");
    }
    EXPECT_EQ(Encounter(Set(ann), 0).enemyHpLeft, boss.enemyHpLeft - damage) << "one battle's damage";
}

// The developers' key wins a battle at once, before a turn is played, and their menu's win reports no more than the
// level and the win: on a back end that allows cheats either, sent as a cheat, takes the boss down; sent as any
// other event, it is refused.
TEST_F(GuildBossHandlersTest, TheDevelopersWinTakesTheBossAtOnceOnlyAsACheat) {
    const Login ann = Member("ann");
    CompleteEncounterRequestDto menus{.locationId = "location_guild_boss", .gameRoundId = "ann-2"};
    menus.levelPlayData = LevelPlayDataDto{.levelId = "guild_boss_2", .levelEndReason = "WIN"};
    for (const auto& [round, setIndex, won] :
         {std::tuple("ann-1", 0, Report("ann-1", Encounter(Set(ann), 0), Encounter(Set(ann), 0).enemyHpLeft, 0)),
          std::tuple("ann-2", 1, menus)}) {
        SCOPED_TRACE(round);
        const CurrentGuildBossSetDto set = Set(ann);
        ASSERT_EQ(set.set, setIndex);
        ASSERT_EQ(Outcome(Start(ann, round, 0, set.setId)), "SUCCESS");
        CompleteEncounterRequestDto request = won;
        request.damageDealt = Encounter(set, 0).enemyHpLeft;

        EXPECT_EQ(Outcome(Send(ann, Plain(std::string(round) + "-plain", "COMPLETE_LOCATION_3", ToJson(request)))),
                  "not_allowed");
        EXPECT_EQ(Set(ann).setId, set.setId);
        EXPECT_EQ(Outcome(Send(ann, Cheat(std::string(round) + "-cheat", "COMPLETE_LOCATION_3", ToJson(request)))),
                  "SUCCESS");
        EXPECT_NE(Set(ann).setId, set.setId) << "the boss was brought down";
    }
}

/// The events of one channel in a poll's answer.
std::vector<ChannelEventDto> Told(const GetChannelEventsResponseDto& answer, const std::string& channel) {
    const std::vector<ChannelEventDto>* events = answer.events.Find(channel);
    return events != nullptr ? *events : std::vector<ChannelEventDto>{};
}

TEST_F(GuildBossHandlersTest, TwoMembersOnTwoClientsHearEachOthersChatLineAndBlowWhileTheirPollsAreOpen) {
    const Login ann = Member("ann");
    const Login bob = Member("bob", guild);
    // Bob's device keeps its long poll on a connection of its own, as the game does.
    RawClient bobsPoll(port);
    const GetChannelEventsResponseDto before = bobsPoll.Poll(bob, {{"guildchat", 0}, {"guildboss", 0}});
    const auto last = [&](const std::string& channel) {
        const std::vector<ChannelEventDto> events = Told(before, channel);
        return events.empty() ? int64_t{0} : events.back().seq;
    };

    std::future<GetChannelEventsResponseDto> chat =
        std::async(std::launch::async, [&] { return bobsPoll.Poll(bob, {{"guildchat", last("guildchat")}}); });
    const EventResultDto said =
        raw.Ask(ann, "SEND_GUILD_CHAT_MESSAGE_2", ToJson(SendGuildChatMessageRequestDto{guild, "Crystals first"}));
    ASSERT_EQ(Outcome(said), "SUCCESS");
    const std::vector<ChannelEventDto> lines = Told(chat.get(), "guildchat");
    ASSERT_FALSE(lines.empty());
    const auto line = lines.front().GetEventData<BasicGuildEventDto>();
    ASSERT_TRUE(line && line->sourceUser);
    EXPECT_EQ(line->sourceUser->userId, ann.userId);
    EXPECT_EQ(line->content, "Crystals first");

    const int bossHp = Encounter(Set(bob), 0).enemyHpLeft;
    std::future<GetChannelEventsResponseDto> raid =
        std::async(std::launch::async, [&] { return bobsPoll.Poll(bob, {{"guildboss", last("guildboss")}}); });
    EXPECT_EQ(Outcome(Fight(ann, "ann-boss", 0, kDamage)), "SUCCESS");
    std::vector<std::string> types;
    for (const ChannelEventDto& event : Told(raid.get(), "guildboss")) {
        types.push_back(event.type);
    }
    EXPECT_THAT(types, testing::Contains("GuildBossEncounterStarted"));
    // The poll may wake at the start, before the blow: the blow is told by the next number.
    if (std::ranges::find(types, "GuildBossEncounterCompleted") == types.end()) {
        const std::vector<ChannelEventDto> next =
            Told(bobsPoll.Poll(bob, {{"guildboss", last("guildboss") + 1}}), "guildboss");
        ASSERT_FALSE(next.empty());
        EXPECT_EQ(next.front().type, "GuildBossEncounterCompleted");
    }
    EXPECT_EQ(Encounter(Set(bob), 0).enemyHpLeft, bossHp - kDamage) << "bob's state shows the boss as ann left it";
}

TEST_F(GuildBossHandlersTest, AnEncounterTakesNoMoreThanItsHitPointsAndIsThenBeaten) {
    const Login ann = Member("ann");
    const Login bob = Member("bob", guild);
    WearDown(ann, 1, 2 * kDamage);
    const CurrentGuildBossSetDto fresh = Set(ann);
    const int hp = Encounter(fresh, 1).enemyHpLeft;

    // Bob's blow lands while Ann's battle, begun on what was left of the crystal, is fought.
    ASSERT_EQ(Outcome(Start(ann, "ann-1", 1, fresh.setId)), "SUCCESS");
    ASSERT_EQ(Outcome(Fight(bob, "bob-1", 1, kDamage)), "SUCCESS");
    ASSERT_EQ(Outcome(End(ann, "ann-1", Encounter(fresh, 1), hp)), "SUCCESS");

    const CurrentGuildBossSetDto set = Set(ann);
    EXPECT_EQ(Encounter(set, 1).enemyHpLeft, 0);
    const auto& fights = Encounter(set, 1).battleContributions;
    const auto anns = std::ranges::find(fights, ann.userId, &GuildBossBattleContributionDto::userId);
    ASSERT_NE(anns, fights.end());
    EXPECT_EQ(anns->damageDealt, hp - kDamage) << "what was left of the crystal";
    EXPECT_EQ(Outcome(Start(ann, "ann-2", 1, set.setId)), "ENCOUNTER_ALREADY_COMPLETED");
}

TEST_F(GuildBossHandlersTest, ABeatenBossRewardsEveryMemberOnceAndOpensTheNextSet) {
    const Login ann = Member("ann");
    const Login bob = Member("bob", guild);
    WearDown(ann, 0, kDamage);
    const CurrentGuildBossSetDto first = Set(ann);

    Fight(ann, "ann-1", 0, Encounter(first, 0).enemyHpLeft);

    const CurrentGuildBossSetDto next = Set(ann);
    EXPECT_NE(next.setId, first.setId);
    EXPECT_EQ(next.tier, first.tier);
    EXPECT_EQ(next.set, first.set + 1);
    for (const Login& member : {ann, bob}) {
        const HeroGuildStateDto own = *Raid(member).heroGuildState;
        ASSERT_EQ(own.guildRewards.size(), 1U);
        EXPECT_EQ(own.guildRewards[0].setId, first.setId);
    }
    // A battle begun on the beaten set counts as won by the client.
    EXPECT_EQ(Outcome(Start(bob, "bob-1", 2, first.setId)), "ENCOUNTER_ALREADY_COMPLETED");

    const std::string claim = fmt::format(R"({{"setId":"{}"}})", first.setId);
    const EventResultDto claimed = Send(bob, Plain("bob-claim", "CLAIM_GUILD_BOSS_REWARD_3", claim));
    EXPECT_EQ(Outcome(claimed), "SUCCESS");
    EXPECT_TRUE(FromJson<ClaimGuildBossRewardResponseDto>(claimed.eventResponseData.text).rewardResult.has_value());
    EXPECT_EQ(Outcome(Send(bob, Plain("bob-claim-again", "CLAIM_GUILD_BOSS_REWARD_3", claim))), "not_allowed");
    EXPECT_TRUE(Raid(bob).heroGuildState->guildRewards.empty());
    EXPECT_EQ(Raid(ann).heroGuildState->guildRewards.size(), 1U);
}

TEST_F(GuildBossHandlersTest, AStartAnswersOnlyTheNamedBuffsThatThePlayerHoldsForThePlace) {
    const Login ann = Member("ann");
    const std::string booster =
        R"({"productId":"product_guild_boss_crit_buff_item","purchaseContext":{"amount":1,"costs":{"currency_diamonds":20}}})";
    const std::string shared =
        R"({"productId":"product_guild_boss_crit_social_buff","purchaseContext":{"amount":1,"costs":{"item_booster_guild_boss_crit":1}}})";
    for (const GameEvent& event :
         {Cheat("gems", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_diamonds","amount":40})"),
          Plain("booster", "PURCHASE_PRODUCT_3", booster), Plain("booster2", "PURCHASE_PRODUCT_3", booster),
          Plain("buff", "PURCHASE_PRODUCT_3", shared), Plain("start-state", "CLAIM_START_STATE", "{}")}) {
        ASSERT_EQ(Outcome(Send(ann, event)), "SUCCESS") << event.gameEventType;
    }
    const std::unique_ptr<GameConfig> content = PackagedContent(true);
    const PlayerStateDto state = raw.State(ann);
    ASSERT_TRUE(state.guild && state.guild->donations);
    const std::string donation = content->guild->GetBuffForDonation(state.guild->donations->totalDonated);
    ASSERT_FALSE(donation.empty());

    // The guild's crit buff and its donation buff are held; the block buff and the arena's are not, whatever the
    // device names.
    const std::vector<std::string> named = {"buff_pvp_mana", "buff_guild_boss_crit_guild", donation,
                                            "buff_guild_boss_block_guild", "buff_guild_boss_crit_guild"};
    const auto buffsOf = [](const EventResultDto& result) {
        EXPECT_EQ(Outcome(result), "SUCCESS") << result.eventResponseData.text;
        return FromJson<StartEncounterResponseDto>(result.eventResponseData.text).buffIds;
    };
    const std::vector<std::string> atRaid = buffsOf(
        Send(ann, Plain("raid-start", "START_LOCATION_3",
                        fmt::format(R"({{"locationId":"location_guild_boss","encounterIndex":0,"gameRoundId":"raid",)"
                                    R"("encounterSetId":"{}","buffIds":{}}})",
                                    Set(ann).setId, ToJson(named)))));
    EXPECT_EQ(atRaid, (std::vector<std::string>{"buff_guild_boss_crit_guild", donation}));

    // In the campaign the raid's buff counts for nothing; the donation buff holds in every mode.
    const std::vector<std::string> inCampaign = buffsOf(
        Send(ann, Plain("campaign-start", "START_LOCATION_3",
                        fmt::format(R"({{"locationId":"world1_ms_0010","encounterIndex":0,"gameRoundId":"campaign",)"
                                    R"("buffIds":{}}})",
                                    ToJson(named)))));
    EXPECT_EQ(inCampaign, std::vector<std::string>{donation});

    // A player in no guild holds neither.
    const Login loner = raw.Register("loner");
    ASSERT_EQ(Outcome(Send(loner, Plain("loner-state", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    EXPECT_TRUE(buffsOf(Send(loner, Plain("loner-start", "START_LOCATION_3",
                                          fmt::format(R"({{"locationId":"world1_ms_0010","encounterIndex":0,)"
                                                      R"("gameRoundId":"loner","buffIds":{}}})",
                                                      ToJson(named)))))
                    .empty());
}

TEST_F(GuildBossHandlersTest, ABattleBegunElsewhereDoesNotEndAtTheRaid) {
    const Login ann = Member("ann");
    const std::string campaign = R"({"locationId":"world1_ms_0010","gameRoundId":"ann-campaign"})";
    ASSERT_EQ(Outcome(Send(ann, Plain("start-state", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    ASSERT_EQ(Outcome(Send(ann, Plain("campaign-start", "START_LOCATION_3", campaign))), "SUCCESS");
    const int hpBefore = Encounter(Set(ann), 0).enemyHpLeft;

    // Neither the raid's reward nor the other place's is paid, and no blow lands.
    CompleteEncounterRequestDto won = Report("ann-campaign", Encounter(Set(ann), 0), 500);
    won.levelPlayData->levelEndReason = "WIN";
    const EventResultDto ended = Send(ann, Plain("ann-campaign-end", "COMPLETE_LOCATION_3", ToJson(won)));
    EXPECT_EQ(Outcome(ended), "not_allowed");
    EXPECT_EQ(Encounter(Set(ann), 0).enemyHpLeft, hpBefore);
    // The battle is still its own mode's to end.
    EXPECT_EQ(Outcome(Send(ann, Plain("campaign-end", "COMPLETE_LOCATION_3", campaign))), "SUCCESS");
}

TEST_F(GuildBossHandlersTest, ABombHitsWithinItsRangeOncePerCooldown) {
    const Login ann = Member("ann");
    const int hp = Encounter(Set(ann), 2).enemyHp;

    const EventResultDto thrown = Bomb(ann, "bomb-1", 2);

    ASSERT_EQ(Outcome(thrown), "SUCCESS");
    const auto answer = FromJson<UseGuildBossBombResponseDto>(thrown.eventResponseData.text);
    EXPECT_GE(answer.damageDealt, ServerGuildBoss::Config().bomb.minDamage);
    EXPECT_LE(answer.damageDealt, ServerGuildBoss::Config().bomb.maxDamage);
    ASSERT_TRUE(answer.bombCooldown.has_value());
    EXPECT_EQ(answer.bombCooldown->numActivations, 1);
    const GuildBossEncounterDto after = Encounter(Set(ann), 2);
    EXPECT_EQ(after.enemyHpLeft, hp - answer.damageDealt);
    EXPECT_EQ(after.battleContributions.at(0).damageType, "Bomb");

    EXPECT_EQ(Outcome(Bomb(ann, "bomb-2", 2)), "not_enough");
}

TEST_F(GuildBossHandlersTest, ABombThatBringsTheBossDownClearsTheSetForEveryMember) {
    const Login ann = Member("ann");
    const Login bob = Member("bob", guild);
    const CurrentGuildBossSetDto set = Set(ann);
    ASSERT_EQ(Outcome(Send(ann, Cheat("weaken", "CHEAT__SET_GUILD_BOSS_ENCOUNTER_DATA",
                                      fmt::format(R"({{"guildId":"{}","setId":"{}","encounterId":"0","hp":1}})", guild,
                                                  set.setId)))),
              "SUCCESS");
    const std::vector<ChannelEventDto> before = Told(raw.Poll(bob, {{"guildboss", 0}}), "guildboss");
    ASSERT_FALSE(before.empty()) << "the developers' blow is told";
    const int64_t seen = before.back().seq;

    const EventResultDto thrown = Bomb(ann, "bomb", 0);
    ASSERT_EQ(Outcome(thrown), "SUCCESS");
    EXPECT_EQ(FromJson<UseGuildBossBombResponseDto>(thrown.eventResponseData.text).damageDealt, 1)
        << "no more than the boss had left";
    std::vector<std::string> types;
    for (const ChannelEventDto& event : Told(raw.Poll(bob, {{"guildboss", seen}}), "guildboss")) {
        types.push_back(event.type);
    }
    EXPECT_THAT(types, testing::ElementsAre("GuildBossEncounterCompleted", "GuildBossEncounterKilled"));
    EXPECT_EQ(Set(bob).set, set.set + 1);
    for (const Login& member : {ann, bob}) {
        const std::vector<GuildRewardDto> rewards = Raid(member).heroGuildState->guildRewards;
        ASSERT_EQ(rewards.size(), 1U);
        EXPECT_EQ(rewards[0].setId, set.setId);
    }
}

TEST_F(GuildBossHandlersTest, WhoIsInNoGuildOrAnotherIsRefused) {
    const Login ann = Member("ann");
    const std::string setId = Set(ann).setId;
    const Login loner = raw.Register("loner");
    Send(loner, Cheat("loner-level", "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})"));

    EXPECT_EQ(Outcome(Start(loner, "loner-1", 0, setId)), "NOT_GUILD_MEMBER");
    EXPECT_EQ(
        Outcome(Send(loner, Plain("loner-bomb", "USE_GUILD_BOSS_BOMB",
                                  fmt::format(R"({{"guildId":"{}","setId":"{}","encounterId":"0"}})", guild, setId)))),
        "NOT_GUILD_MEMBER");
    EXPECT_EQ(Outcome(Send(loner, Cheat("loner-cheat", "CHEAT__SET_GUILD_BOSS_DATA",
                                        fmt::format(R"({{"guildId":"{}","tierIndex":2,"setIndex":1}})", guild)))),
              "NOT_GUILD_MEMBER");
    EXPECT_EQ(Set(ann).tier, 0);
}

TEST_F(GuildBossHandlersTest, ASeasonsEndHandsEachMemberTheRewardOfTheGuildsPlace) {
    const Login ann = Member("ann");
    Fight(ann, "ann-1", 4, 2000);
    const ServerGuildBoss::Season season =
        ServerGuildBoss::SeasonAt(engine::DeviceClock::UtcNow().ToUnixMilliseconds());

    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(season.endsOnMs + kDayMs / 2));
    const GetGuildStateResponseDto between = Raid(ann);

    const GuildBossGameModeDto& mode = *between.guild->guildBossGameMode;
    EXPECT_EQ(mode.season->season, season.season + 1);
    ASSERT_EQ(mode.seasonResults.size(), 1U);
    EXPECT_EQ(mode.seasonResults[0].season, season.season);
    ASSERT_EQ(between.heroGuildState->guildSeasonEndRewards.size(), 1U);
    EXPECT_TRUE(between.heroGuildState->guildSeasonEndRewards[0].reward.has_value());
    EXPECT_EQ(Outcome(Start(ann, "ann-2", 4, mode.currentSet->setId)), "not_allowed");

    EXPECT_EQ(Outcome(Send(ann, Plain("season-claim", "CLAIM_GUILD_BOSS_SEASON_END_REWARD", "{}"))), "SUCCESS");
    EXPECT_EQ(Outcome(Send(ann, Plain("season-claim-again", "CLAIM_GUILD_BOSS_SEASON_END_REWARD", "{}"))),
              "not_allowed");

    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(season.nextStartsOnMs + kDayMs / 2));
    const CurrentGuildBossSetDto fresh = Set(ann);
    EXPECT_EQ(fresh.tier, 0);
    EXPECT_EQ(Encounter(fresh, 4).enemyHpLeft, Encounter(fresh, 4).enemyHp);
}

TEST_F(GuildBossHandlersTest, AMemberIsHandedOneSeasonsRewardWhateverGuildsItGoesThrough) {
    const Login ann = Member("ann");
    const std::string first = guild;
    const Login bob = Member("bob", "second-guild");
    Raid(ann);
    Raid(bob);
    const ServerGuildBoss::Season season =
        ServerGuildBoss::SeasonAt(engine::DeviceClock::UtcNow().ToUnixMilliseconds());

    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(season.endsOnMs + kDayMs / 2));
    ASSERT_EQ(Raid(ann).heroGuildState->guildSeasonEndRewards.size(), 1U);
    ASSERT_EQ(Outcome(Send(ann, Plain("claim", "CLAIM_GUILD_BOSS_SEASON_END_REWARD", "{}"))), "SUCCESS");

    // Ann goes over to a guild whose season closes at its next request: its own member is handed the reward, Ann not
    // again.
    Send(ann, Plain("move", "TEST__JOIN_GUILD", R"({"guildId":"second-guild"})"));
    const GetGuildStateResponseDto moved = Raid(ann);
    EXPECT_EQ(moved.guild->guildId, "second-guild");
    EXPECT_EQ(moved.guild->guildBossGameMode->seasonResults.size(), 1U) << "the guild's season is closed";
    EXPECT_TRUE(moved.heroGuildState->guildSeasonEndRewards.empty());
    EXPECT_EQ(Outcome(Send(ann, Plain("claim-again", "CLAIM_GUILD_BOSS_SEASON_END_REWARD", "{}"))), "not_allowed");
    EXPECT_EQ(Raid(bob).heroGuildState->guildSeasonEndRewards.size(), 1U);
    EXPECT_NE(first, "second-guild");
}

TEST_F(GuildBossHandlersTest, ABattleThatOutlastsItsSeasonDealsNothing) {
    const Login ann = Member("ann");
    WearDown(ann, 0, kDamage);
    const CurrentGuildBossSetDto set = Set(ann);
    const ServerGuildBoss::Season season =
        ServerGuildBoss::SeasonAt(engine::DeviceClock::UtcNow().ToUnixMilliseconds());
    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(season.endsOnMs - 60'000));
    ASSERT_EQ(Outcome(Start(ann, "ann-late", 0, set.setId)), "SUCCESS");

    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(season.endsOnMs + 60'000));
    EXPECT_EQ(Outcome(End(ann, "ann-late", Encounter(set, 0), Encounter(set, 0).enemyHpLeft)), "SUCCESS");
    const GetGuildStateResponseDto after = Raid(ann);
    EXPECT_EQ(after.guild->guildBossGameMode->currentSet->setId, set.setId) << "the boss was not brought down";
    EXPECT_EQ(Encounter(*after.guild->guildBossGameMode->currentSet, 0).enemyHpLeft, Encounter(set, 0).enemyHpLeft);
    EXPECT_TRUE(after.heroGuildState->guildRewards.empty());
}

TEST_F(GuildBossHandlersTest, AGuildFoundedBetweenSeasonsIsHandedNoRewardOfTheSeasonThatEnded) {
    const ServerGuildBoss::Season season =
        ServerGuildBoss::SeasonAt(engine::DeviceClock::UtcNow().ToUnixMilliseconds());
    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(season.endsOnMs + kDayMs / 2));
    const Login bea = Member("bea");

    const GetGuildStateResponseDto between = Raid(bea);
    EXPECT_TRUE(between.heroGuildState->guildSeasonEndRewards.empty());
    EXPECT_TRUE(between.guild->guildBossGameMode->seasonResults.empty());
    EXPECT_EQ(between.guild->guildBossGameMode->season->season, season.season + 1) << "the next, which it waits for";

    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(season.nextStartsOnMs + kDayMs / 2));
    const CurrentGuildBossSetDto fresh = Set(bea);
    EXPECT_EQ(fresh.setId, fmt::format("{}-0-0-0", season.season + 1));
    EXPECT_EQ(Outcome(Start(bea, "bea-1", 4, fresh.setId)), "SUCCESS");
    EXPECT_TRUE(Raid(bea).heroGuildState->guildSeasonEndRewards.empty());
}

TEST_F(GuildBossHandlersTest, DevelopersMoveTheRaidAndSetAnEncountersHitPoints) {
    const Login ann = Member("ann");

    EXPECT_EQ(Outcome(Send(ann, Cheat("cheat-set", "CHEAT__SET_GUILD_BOSS_DATA",
                                      fmt::format(R"({{"guildId":"{}","tierIndex":2,"setIndex":1}})", guild)))),
              "SUCCESS");
    const CurrentGuildBossSetDto moved = Set(ann);
    EXPECT_EQ(moved.tier, 2);
    EXPECT_EQ(moved.set, 1);

    EXPECT_EQ(Outcome(Send(ann, Cheat("cheat-hp", "CHEAT__SET_GUILD_BOSS_ENCOUNTER_DATA",
                                      fmt::format(R"({{"guildId":"{}","setId":"{}","encounterId":"5","hp":10}})", guild,
                                                  moved.setId)))),
              "SUCCESS");
    EXPECT_EQ(Encounter(Set(ann), 5).enemyHpLeft, 10);
}

TEST_F(GuildBossHandlersTest, DevelopersGetEverySetOfEveryTierFreshWithoutAGuild) {
    const Login loner = raw.Register("loner");

    const auto answer = FromJson<CheatGetAllGuildDungeonsResponseDto>(
        Send(loner, Plain("all-dungeons", "CHEAT__GET_ALL_GUILD_DUNGEONS", "{}")).eventResponseData.text);

    const std::vector<ServerGuildBoss::TierConfig>& tiers = ServerGuildBoss::Config().tiers;
    size_t expected = 0;
    for (const ServerGuildBoss::TierConfig& tier : tiers) {
        expected += tier.sets.size();
    }
    ASSERT_EQ(answer.guildBossSets.size(), expected);
    size_t at = 0;
    for (int tier = 0; tier < static_cast<int>(tiers.size()); ++tier) {
        for (int set = 0; set < static_cast<int>(tiers[size_t(tier)].sets.size()); ++set) {
            SCOPED_TRACE(fmt::format("tier {} set {}", tier, set));
            const CurrentGuildBossSetDto& listed = answer.guildBossSets[at++];
            EXPECT_EQ(listed.tier, tier);
            EXPECT_EQ(listed.set, set);
            ASSERT_FALSE(listed.encounters.empty());
            EXPECT_EQ(listed.encounters[0].type, "Boss");
            EXPECT_EQ(listed.encounters[0].levelId, tiers[size_t(tier)].sets[size_t(set)].bossLevelId);
            for (const GuildBossEncounterDto& encounter : listed.encounters) {
                EXPECT_EQ(encounter.enemyHpLeft, encounter.enemyHp);
            }
        }
    }
}

// A players' back end, started without cheats on the data that a developer's back end set up: a level-8 hero with
// three creatures of rank 0 that never played, in a guild. What it is sent of the raid is checked as any report is,
// and a report sent as a cheat too, over the back end's own protocol.
TEST(GuildBossWithoutCheats, AReportOfALineupThatNeverPlayedAndBattlesBegunAtOnceTakeNoMoreThanOneBattlesBound) {
    const std::unique_ptr<GameConfig> content = PackagedContent(true);
    TempFolder folder;
    LocalServer::Options options = TestOptions(folder);
    options.bots = 60;
    options.botTick = std::chrono::milliseconds(0);
    options.addHandlers = [](GameEventHandlers& handlers) {
        handlers.Add("TEST__JOIN_GUILD", JoinForTest);
        handlers.Add("TEST__GUILD_BOSS", RaidForTest);
    };
    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(
        ServerGuildBoss::SeasonAt(DateTime(2030, 5, 1).ToUnixMilliseconds()).startsOnMs + 2 * kDayMs));
    Login ann;
    {
        LocalServer developers(options);
        RawClient raw{developers.Start()};
        ann = raw.Register("ann");
        for (const EventResultDto& result : Results(raw.Batch(
                 ann,
                 {Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":8,"experienceOnLevel":0})"),
                  Cheat("units", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_nisse","unit_bear","unit_landwight"]})"),
                  Plain("join", "TEST__JOIN_GUILD", "{}")}))) {
            ASSERT_EQ(Outcome(result), "SUCCESS");
        }
    }
    options.allowCheats = false;
    LocalServer players(options);
    RawClient raw{players.Start()};
    int sent = 0;
    const auto send = [&](const GameEvent& event) { return Results(raw.Batch(ann, {event})).at(0); };
    const auto boss = [&] {
        const auto raid = FromJson<GetGuildStateResponseDto>(
            send(Plain(fmt::format("raid-{}", ++sent), "TEST__GUILD_BOSS", "{}")).eventResponseData.text);
        return *raid.guild->guildBossGameMode->currentSet;
    };
    const auto start = [&](const std::string& round, const std::string& setId) {
        return Outcome(send(Plain(round + "-start", "START_LOCATION_3",
                                  fmt::format(R"({{"locationId":"location_guild_boss","encounterIndex":0,)"
                                              R"("gameRoundId":"{}","encounterSetId":"{}"}})",
                                              round, setId))));
    };
    const auto end = [&](const std::string& round, const GuildBossEncounterDto& fought, int damage, int turns,
                         bool asCheat) {
        const LevelPlayDataDto report{.levelId = fought.levelId,
                                      .turnsPlayed = turns,
                                      .heroHpLeft = 0,
                                      .enemyHpLeft = fought.enemyHpLeft - damage,
                                      .damageDealt = damage,
                                      .levelEndReason = "LOSE",
                                      .enemyStartHp = fought.enemyHpLeft,
                                      .enemyMaxHp = fought.enemyHp};
        const std::string data = ToJson(CompleteEncounterRequestDto{
            .locationId = "location_guild_boss", .gameRoundId = round, .damageDealt = damage, .levelPlayData = report});
        const std::string id = fmt::format("{}-end-{}", round, ++sent);
        return Outcome(send(asCheat ? Cheat(id, "FAIL_LOCATION", data) : Plain(id, "FAIL_LOCATION", data)));
    };
    const PlayerStateDto player = raw.State(ann);
    ASSERT_EQ(player.hero->level, 8);

    // 18 turns and 24,000 damage, 16.3 seconds after the start.
    CurrentGuildBossSetDto set = boss();
    const GuildBossEncounterDto fought = set.encounters.at(0);
    ASSERT_GE(fought.enemyHpLeft, 24'000);
    const int most = static_cast<int>(MostToDeal(*content, player, 18));
    ASSERT_LT(most, 24'000 / 4) << "the line-up deals a small part of the claim";
    ASSERT_EQ(start("forged", set.setId), "SUCCESS");
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromMilliseconds(16'300));
    for (const bool asCheat : {false, true}) {
        SCOPED_TRACE(asCheat ? "sent as a cheat" : "sent as played");
        EXPECT_EQ(end("forged", fought, 24'000, 18, asCheat), "not_allowed");
        EXPECT_EQ(boss().encounters.at(0).enemyHpLeft, fought.enemyHpLeft);
    }
    EXPECT_EQ(end("forged", fought, most, 18, false), "SUCCESS") << "what the line-up deals in its turns";
    const int left = boss().encounters.at(0).enemyHpLeft;
    EXPECT_EQ(left, fought.enemyHpLeft - most);

    // Eight battles begun at once, each ended 4 seconds later with 5 turns of the most that the line-up deals.
    set = boss();
    const GuildBossEncounterDto worn = set.encounters.at(0);
    const int each = static_cast<int>(MostToDeal(*content, player, 5));
    for (int battle = 0; battle < 8; ++battle) {
        ASSERT_EQ(start(fmt::format("parallel-{}", battle), set.setId), "SUCCESS");
    }
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(4));
    int taken = 0;
    for (int battle = 0; battle < 8; ++battle) {
        if (end(fmt::format("parallel-{}", battle), worn, each, 5, false) == "SUCCESS") {
            taken += each;
        }
    }
    EXPECT_EQ(taken, each) << "one battle's bound";
    EXPECT_EQ(boss().encounters.at(0).enemyHpLeft, left - each);
}

TEST(GuildBossCheats, TheListOfEveryDungeonIsRefusedWithoutCheats) {
    TempFolder folder;
    LocalServer::Options options = TestOptions(folder);
    options.allowCheats = false;
    LocalServer server(options);
    RawClient raw{server.Start()};
    const Login player = raw.Register("player");

    const EventResultDto refused =
        Results(raw.Batch(player, {Plain("all-dungeons", "CHEAT__GET_ALL_GUILD_DUNGEONS", "{}")})).at(0);

    EXPECT_EQ(Outcome(refused), "not_allowed");
}

}  // namespace
}  // namespace grix
