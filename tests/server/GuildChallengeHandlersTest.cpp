#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/parser/RewardReaders.h"
#include "content/units/UnitConfigFactory.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/channels/GuildChannelEvents.h"
#include "messages/channels/UserChannelEvents.h"
#include "messages/requests/events/CompetitiveRequests.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/GuildResponses.h"
#include "messages/responses/LiveEventResponses.h"
#include "messages/state/GuildStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/hero/HeroStatCalculator.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/HandlerTest.h"
#include "server/ReportedBattles.h"
#include "server/ServerGuildChallenge.h"
#include "server/ServerGuilds.h"
#include "server/ServerLiveEvents.h"
#include "server/ServerPopulation.h"
#include "server/ServerTestClient.h"
#include "server/SharedRows.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {
namespace {

using namespace servertest;
namespace Kinds = ServerPopulation::Kinds;

constexpr int64_t kHourMs = 60LL * 60 * 1000;
constexpr int64_t kMinuteMs = 60LL * 1000;
/// A quick player's turn of a duel, which a device can play at the fastest game speed.
constexpr int64_t kTurnMs = 1000;
constexpr const char* kUnits = R"(["unit_nisse","unit_bear","unit_landwight","unit_beaver_warrior"])";
/// The attempts that a bot makes in a challenge.
constexpr int kBotAttempts = 6;

/// Puts the player in the guild named, opted in to its challenges, as the guild's own events do.
GameEventOutcome JoinForTest(GameEventContext& context, const GameEvent& event) {
    const std::string guildId = FromJson<GetGuildStateRequestDto>(event.eventData.text).guildId;
    context.player.hero->guildId = guildId;
    context.shared->Put(
        SharedRow{.kind = Kinds::kGuildMember,
                  .key = context.userId,
                  .group = guildId,
                  .userId = context.userId,
                  .value = ToJson(GuildMemberDto{
                      .userId = context.userId, .role = "MEMBER", .level = 10, .guildChallengeOptIn = true})});
    return GameEventOutcome::Success();
}

/// The player's level as its guild's member row shows it.
GameEventOutcome MemberLevelForTest(GameEventContext& context, const GameEvent& event) {
    const int level = FromJson<GuildMemberDto>(event.eventData.text).level;
    std::optional<SharedRow> row = context.shared->Find(Kinds::kGuildMember, context.userId);
    if (!row) {
        return GameEventOutcome::Refuse("NO_GUILD", context.userId);
    }
    auto member = FromJson<GuildMemberDto>(row->value);
    member.level = level;
    row->value = ToJson(member);
    context.shared->Put(*row);
    return GameEventOutcome::Success();
}

/// A guild of bots alone, as the matching weighs it.
struct BotGuild {
    std::string guildId;
    int members = 0;
    int levels = 0;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, guildId, members, levels); }
};

/// The population's guilds of bots alone, each with its opted-in members' number and their levels.
GameEventOutcome BotGuildsForTest(GameEventContext& context, const GameEvent&) {
    std::vector<BotGuild> guilds;
    for (const SharedRow& row : context.shared->Group(Kinds::kGuild, "")) {
        BotGuild guild{.guildId = row.key};
        bool bots = true;
        for (const GuildMemberDto& member : ServerGuilds::Members(*context.shared, row.key)) {
            bots = bots && context.shared->IsBot(member.userId);
            if (member.guildChallengeOptIn) {
                guild.members += 1;
                guild.levels += member.level;
            }
        }
        if (bots && guild.members > 0) {
            guilds.push_back(guild);
        }
    }
    return GameEventOutcome::Success(ToJson(guilds));
}

/// The challenges of the player's guild in the run named, their other guild's bots having spent their attempts: a
/// rival that fights no more, for what the player's own duels decide.
GameEventOutcome IdleRivalForTest(GameEventContext& context, const GameEvent& event) {
    const std::string liveEventId = FromJson<GetGuildChallengeStateRequestDto>(event.eventData.text).liveEventId;
    const std::string guildId = ServerGuilds::GuildOf(*context.shared, context.userId);
    for (SharedRow row : context.shared->Group(ServerGuildChallenge::Kinds::kChallenge, liveEventId)) {
        auto challenge = FromJson<ServerGuildChallenge::Challenge>(row.value);
        for (GuildChallengeTeamDto& team : challenge.teams) {
            if (team.guildId == guildId) {
                continue;
            }
            for (GuildChallengeTeamMemberDto& member : team.teamMembers) {
                if (context.shared->IsBot(member.userId)) {
                    member.numAttempts = std::max(member.numAttempts, kBotAttempts);
                }
            }
        }
        row.value = ToJson(challenge);
        context.shared->Put(row);
    }
    return GameEventOutcome::Success();
}

/// A guild of real players alone, to be joined.
GameEventOutcome MakeGuildForTest(GameEventContext& context, const GameEvent& event) {
    const std::string guildId = FromJson<GetGuildStateRequestDto>(event.eventData.text).guildId;
    ServerGuilds::Put(*context.shared, GuildStateDto{.guildId = guildId, .name = guildId});
    return GameEventOutcome::Success();
}

/// The guild named, with so much donated in all, as its members' donations leave it.
GameEventOutcome DonatedForTest(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GuildMemberDto>(event.eventData.text);
    std::optional<GuildStateDto> guild = ServerGuilds::Find(*context.shared, request.userId);
    if (!guild) {
        return GameEventOutcome::Refuse("NO_GUILD", request.userId);
    }
    guild->donations.emplace().totalDonated = request.totalDonated.value_or(0);
    ServerGuilds::Put(*context.shared, *guild);
    return GameEventOutcome::Success();
}

/// The population's guilds, by id.
GameEventOutcome GuildsForTest(GameEventContext& context, const GameEvent&) {
    std::vector<std::string> ids;
    for (const SharedRow& row : context.shared->Group(Kinds::kGuild, "")) {
        ids.push_back(row.key);
    }
    return GameEventOutcome::Success(ToJson(ids));
}

class GuildChallengeHandlers : public testing::Test {
protected:
    static LocalServer::Options Options(const TempFolder& folder) {
        LocalServer::Options options = TestOptions(folder);
        options.bots = 60;
        options.botTick = std::chrono::milliseconds(0);
        options.addHandlers = [](GameEventHandlers& handlers) {
            handlers.Add("TEST__JOIN_GUILD", JoinForTest);
            handlers.Add("TEST__GUILDS", GuildsForTest);
            handlers.Add("TEST__MAKE_GUILD", MakeGuildForTest);
            handlers.Add("TEST__DONATED", DonatedForTest);
            handlers.Add("TEST__MEMBER_LEVEL", MemberLevelForTest);
            handlers.Add("TEST__BOT_GUILDS", BotGuildsForTest);
            handlers.Add("TEST__IDLE_RIVAL", IdleRivalForTest);
        };
        return options;
    }

    static int Started(LocalServer& server) {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        return server.Start();
    }

    void SetUp() override {
        guilds = FromJson<std::vector<std::string>>(
            Send(player, Plain("guilds", "TEST__GUILDS", "{}")).eventResponseData.text);
        ASSERT_GE(guilds.size(), 3U);
        Prepare(player, guilds[0]);
        // A developer's run of the challenge: a day to prepare, three to fight.
        now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
        const EventResultDto started =
            Send(player, Cheat("start", "CHEAT__START_LIVE_EVENT_2",
                               fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"","startDate":"{}",)"
                                           R"("endDate":"{}"}})",
                                           ServerGuildChallenge::kConfigId, now, now + 96 * kHourMs)));
        liveEventId = AnswerOf<CheatStartLiveEventResponseDto>(started).liveEventId;
        ASSERT_FALSE(liveEventId.empty());
    }

    void Prepare(const Login& login, const std::string& guildId) {
        const std::vector<GameEvent> events{
            Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})"),
            Cheat("units", "CHEAT__UNLOCK_UNITS", fmt::format(R"({{"unitIds":{}}})", kUnits)),
            Cheat("world", "CHEAT__SET_PROGRESS", R"({"locationIds":["world1_ms_0060"]})"),
            Plain("join", "TEST__JOIN_GUILD", fmt::format(R"({{"guildId":"{}"}})", guildId))};
        for (const EventResultDto& result : Results(raw->Batch(login, events))) {
            ASSERT_EQ(Outcome(result), "SUCCESS");
        }
    }

    /// Guilds of real players alone, so that every duel fought counts for them: the player in the first.
    void JoinTheFirstOfNewGuilds(const std::vector<std::string>& guildIds) {
        for (const std::string& guildId : guildIds) {
            ASSERT_EQ(Outcome(Send(player, Plain("make-" + guildId, "TEST__MAKE_GUILD",
                                                 fmt::format(R"({{"guildId":"{}"}})", guildId)))),
                      "SUCCESS");
        }
        ASSERT_EQ(Outcome(Send(
                      player, Plain("move", "TEST__JOIN_GUILD", fmt::format(R"({{"guildId":"{}"}})", guildIds.at(0))))),
                  "SUCCESS");
    }

    /// A second player, set up as the player is, in a guild of the population's or of its own, handed the player's
    /// run of the challenge.
    Login SecondMemberOfTheRun(const std::string& guildId, const std::string& secret) {
        Login second = raw->Register(secret);
        Prepare(second, guildId);
        const EventResultDto started =
            Send(second, Cheat("start", "CHEAT__START_LIVE_EVENT_2",
                               fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"","startDate":"{}",)"
                                           R"("endDate":"{}"}})",
                                           ServerGuildChallenge::kConfigId, now, now + 96 * kHourMs)));
        EXPECT_EQ(AnswerOf<CheatStartLiveEventResponseDto>(started).liveEventId, liveEventId) << "the same run";
        return second;
    }

    /// The other guild of the login's challenge fights no more.
    void IdleRival(const Login& login) {
        ASSERT_EQ(Outcome(Send(login, Plain(fmt::format("idle-{}", ++sent), "TEST__IDLE_RIVAL", Named()))), "SUCCESS");
    }

    EventResultDto Send(const Login& login, const GameEvent& event) {
        return Results(raw->Batch(login, {event})).at(0);
    }

    std::string Named(const std::string& fields = "") const {
        return fmt::format(R"({{"liveEventId":"{}"{}}})", liveEventId, fields);
    }

    GuildChallengeDto State(const Login& login) {
        return *AnswerOf<GetGuildChallengeStateResponseDto>(
                    Send(login, Plain(fmt::format("state-{}", ++sent), "GET_GUILD_CHALLENGE_STATE", Named())))
                    .guildChallenge;
    }

    static const GuildChallengeTeamDto& Own(const GuildChallengeDto& message) {
        return message.myTeam == "team1" ? *message.team1 : *message.team2;
    }
    static const GuildChallengeTeamDto& Other(const GuildChallengeDto& message) {
        return message.myTeam == "team1" ? *message.team2 : *message.team1;
    }

    std::string Lineups(const std::string& units) const {
        return Named(fmt::format(R"(,"matchSetups":[{{"lineup":{0}}},{{"lineup":{0}}},{{"lineup":{0}}}])", units));
    }

    /// A duel's start; the health of the line-up fought is kept as the device starts the battle with it.
    EventResultDto Duel(const Login& login, const std::string& round, const std::string& boutId, int encounter) {
        const GuildChallengeDto before = State(login);
        for (const GuildChallengeBoutDto& bout : Other(before).bouts) {
            if (bout.encounterSetId == boutId && encounter >= 0 && encounter < std::ssize(bout.encounters)) {
                healthFought[round] = bout.encounters[static_cast<size_t>(encounter)].currentHp;
            }
        }
        return Send(login, Plain(round + "-start", "START_LOCATION_3",
                                 ToJson(StartEncounterRequestDto{.locationId = "location_guild_challenge",
                                                                 .encounterIndex = encounter,
                                                                 .gameRoundId = round,
                                                                 .encounterSetId = boutId,
                                                                 .liveEventId = liveEventId})));
    }

    /// The report of a duel as the device sends it, from the health of the line-up fought down to `enemyHpLeft`.
    /// `scoreEvents` are the battle's score events, among them its fortification hits.
    EventResultDto End(const Login& login, const std::string& round, bool won, int enemyHpLeft,
                       std::optional<std::string> scoreEvents = {}, const std::string& eventId = "") {
        const int start = healthFought[round];
        // A win's last hit may pass zero, which the device reports as it stands, below 0.
        const int left = won ? std::min(0, enemyHpLeft) : std::min(start, enemyHpLeft);
        CompleteEncounterRequestDto request{
            .locationId = "location_guild_challenge", .gameRoundId = round, .damageDealt = start - left};
        request.levelPlayData = LevelPlayDataDto{.levelId = "guild_challenge_1",
                                                 .turnsPlayed = TurnsFor(login, start - left + kMostHits),
                                                 .heroHpLeft = won ? 20 : 0,
                                                 .enemyHpLeft = left,
                                                 .damageDealt = start - left,
                                                 .levelEndReason = won ? "WIN" : "LOSE",
                                                 .enemyStartHp = start,
                                                 .s = std::move(scoreEvents)};
        Travel(request.levelPlayData->turnsPlayed * kTurnMs);
        return Send(login, Plain(eventId.empty() ? round + "-end" : eventId,
                                 won ? "COMPLETE_LOCATION_3" : "FAIL_LOCATION", ToJson(request)));
    }

    /// The back end stops and starts again on its data folder, with its clock where it was.
    void Restart(bool allowCheats = true) {
        raw.reset();
        server.reset();
        LocalServer::Options options = Options(folder);
        options.allowCheats = allowCheats;
        server = std::make_unique<LocalServer>(options);
        raw = std::make_unique<RawClient>(server->Start());
    }

    /// Moves the whole back end's clock by the developers' time travel, which every player's and guild's record
    /// follows, while the device clock stays.
    void TravelByCheat(int64_t ms) {
        offsetMs += ms;
        ASSERT_EQ(Outcome(Send(player, Cheat(fmt::format("travel-{}", ++sent), "CHEAT__SET_DEBUG_DATA",
                                             fmt::format(R"({{"offsetBySeconds":{}}})", offsetMs / 1000)))),
                  "SUCCESS");
    }

    void Travel(int64_t ms) {
        now += ms;
        engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(now));
    }

    /// The turns of the report of a won duel, as `End` sends it.
    int WinTurns(const Login& login, const std::string& round) {
        return TurnsFor(login, healthFought[round] + kMostHits);
    }

    /// The turns of a duel in which the player's creatures deal `damage`, at least a short duel's.
    int TurnsFor(const Login& login, int64_t damage) {
        return std::max(5, TurnsToDeal(*packaged, raw->State(login), damage));
    }

    /// The most that the duels' fortification hits take, which count in what the creatures deal.
    static constexpr int kMostHits = 1000;

    const std::unique_ptr<GameConfig> packaged = PackagedContent(true);

    TempFolder folder;
    std::unique_ptr<LocalServer> server = std::make_unique<LocalServer>(Options(folder));
    std::unique_ptr<RawClient> raw = std::make_unique<RawClient>(Started(*server));
    Login player = raw->Register("secret");
    std::vector<std::string> guilds;
    std::string liveEventId;
    int64_t now = 0;
    int64_t offsetMs = 0;
    int sent = 0;
    std::map<std::string, int> healthFought;
};

TEST_F(GuildChallengeHandlers, ARunStartedWhileTheGameRunsIsFetchedWithItsChallengeMatched) {
    // The device hears of the new run on its channel and fetches it by its id, before any full state.
    const auto fetched = AnswerOf<GetLiveEventsResponseDto>(
        Send(player, Plain("fetch", "GET_LIVE_EVENTS", fmt::format(R"({{"liveEventIds":["{}"]}})", liveEventId))));
    ASSERT_EQ(fetched.liveEvents.size(), 1U);
    const LiveEventPlayerStateDto& run = fetched.liveEvents.front();
    ASSERT_TRUE(run.config && run.config->liveEventGameModes && run.config->liveEventGameModes->guildChallenge)
        << "the fetched run carries no challenge";
    const GuildChallengeDto& carried = *run.config->liveEventGameModes->guildChallenge;
    EXPECT_EQ(Own(carried).guildId, guilds[0]);
    const GuildChallengeDto asked = State(player);
    EXPECT_EQ(carried.guildChallengeId, asked.guildChallengeId) << "one match, whichever comes first";
    EXPECT_EQ(Other(carried).guildId, Other(asked).guildId);

    // A player outside any guild fetches its run of the challenge as it stands, without one.
    const Login loner = raw->Register("loner");
    ASSERT_EQ(Outcome(Send(loner, Cheat("start", "CHEAT__START_LIVE_EVENT_2",
                                        fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":""}})",
                                                    ServerGuildChallenge::kConfigId)))),
              "SUCCESS");
    const auto alone =
        AnswerOf<GetLiveEventsResponseDto>(Send(loner, Plain("fetch", "GET_LIVE_EVENTS", R"({"liveEventIds":[]})")));
    for (const LiveEventPlayerStateDto& held : alone.liveEvents) {
        EXPECT_FALSE(held.config && held.config->liveEventGameModes && held.config->liveEventGameModes->guildChallenge)
            << held.liveEventId;
    }
}

TEST_F(GuildChallengeHandlers, AGuildMeetsTheBotGuildNearestInItsFightersBeforeTheirLevels) {
    const auto botGuilds = FromJson<std::vector<BotGuild>>(
        Send(player, Plain("bot-guilds", "TEST__BOT_GUILDS", "{}")).eventResponseData.text);
    ASSERT_FALSE(botGuilds.empty());
    const BotGuild& many = *std::ranges::max_element(botGuilds, {}, &BotGuild::members);
    constexpr int kFighters = 2;
    int nearest = std::numeric_limits<int>::max();
    for (const BotGuild& guild : botGuilds) {
        nearest = std::min(nearest, std::abs(guild.members - kFighters));
    }
    ASSERT_GT(many.members - kFighters, nearest) << "the population has a guild nearer in size than its largest";

    // Two players whose levels add up to the largest bot guild's: by levels alone they would meet its many line-ups
    // with the attempts of two. The player sets its level in the batch that puts it in the guild, since its run is
    // matched as its next batch comes.
    const int firstLevel = many.levels / kFighters;
    const std::vector<GameEvent> events{
        Plain("make-duo", "TEST__MAKE_GUILD", R"({"guildId":"guild-duo"})"),
        Plain("join-duo", "TEST__JOIN_GUILD", R"({"guildId":"guild-duo"})"),
        Plain("level-duo", "TEST__MEMBER_LEVEL", fmt::format(R"({{"level":{}}})", firstLevel))};
    for (const EventResultDto& result : Results(raw->Batch(player, events))) {
        ASSERT_EQ(Outcome(result), "SUCCESS");
    }
    const Login second = raw->Register("second");
    ASSERT_NO_FATAL_FAILURE(Prepare(second, "guild-duo"));
    ASSERT_EQ(Outcome(Send(second, Plain("level-duo", "TEST__MEMBER_LEVEL",
                                         fmt::format(R"({{"level":{}}})", many.levels - firstLevel)))),
              "SUCCESS");

    const GuildChallengeDto matched = State(player);
    EXPECT_EQ(Own(matched).bouts.size(), static_cast<size_t>(kFighters));
    const auto rival = std::ranges::find(botGuilds, Other(matched).guildId, &BotGuild::guildId);
    ASSERT_NE(rival, botGuilds.end()) << "matched with a guild of bots";
    EXPECT_EQ(std::abs(rival->members - kFighters), nearest) << Other(matched).teamName;
    EXPECT_EQ(Other(matched).bouts.size(), static_cast<size_t>(rival->members));
}

TEST_F(GuildChallengeHandlers, TheBotsOfBothGuildsAttackOnTheChallengesClockAndADayTravelledMissesNone) {
    // The player's guild of the population, bots beside it, meets a guild of bots.
    const GuildChallengeDto prepared = State(player);
    ASSERT_TRUE(prepared.events.has_value());
    const auto attemptsOfBots = [&](const GuildChallengeDto& message) {
        std::vector<int> attempts;
        for (const GuildChallengeTeamDto* team : {&*message.team1, &*message.team2}) {
            for (const GuildChallengeTeamMemberDto& member : team->teamMembers) {
                if (member.userId != player.userId) {
                    attempts.push_back(member.numAttempts);
                }
            }
        }
        return attempts;
    };
    ASSERT_FALSE(attemptsOfBots(prepared).empty());
    EXPECT_EQ(std::ranges::count(attemptsOfBots(prepared), 0), std::ssize(attemptsOfBots(prepared)))
        << "no bot attacks in the preparation";

    // The duels start after the run's first day and end ten minutes before its fourth: about a day into them, just
    // before the end of their second sixth, each bot's first two of its six attempts are due, one in each sixth.
    const int64_t sixth = (72 * kHourMs - 10 * 60 * 1000) / kBotAttempts;
    Travel(24 * kHourMs + 2 * sixth - 1000);
    const GuildChallengeDto dayOne = State(player);
    for (const int attempts : attemptsOfBots(dayOne)) {
        // Two attacks made, of which the message names those still in use: an attempt comes back after four hours.
        EXPECT_GE(attempts, 0);
        EXPECT_LE(attempts, 2);
    }
    const GetChannelEventsResponseDto told =
        raw->Poll(player, {{.name = prepared.events->channelId, .seq = prepared.events->lastEventId}});
    const auto* events = told.events.Find(prepared.events->channelId);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(std::ranges::count(*events, std::string("GUILD_CHALLENGE_ENCOUNTER_ENDED_EVENT"), &ChannelEventDto::type),
              2 * std::ssize(attemptsOfBots(dayOne)))
        << "each attack is told as it is fought";
    EXPECT_GT(Own(dayOne).score + Other(dayOne).score, 0);

    // Read again, nothing more is due.
    EXPECT_EQ(attemptsOfBots(State(player)), attemptsOfBots(dayOne));

    // The player's own attempts in the message are those its start cooldown holds: one after a duel, none once that
    // one is back four hours on.
    const auto mine = [&](const GuildChallengeDto& message) {
        return std::ranges::find(Own(message).teamMembers, player.userId, &GuildChallengeTeamMemberDto::userId)
            ->numAttempts;
    };
    const GuildChallengeBoutDto& bout = Other(dayOne).bouts.at(0);
    const int standing =
        static_cast<int>(std::ranges::find_if(bout.encounters, [](const auto& line) { return line.currentHp > 0; }) -
                         bout.encounters.begin());
    ASSERT_LT(standing, std::ssize(bout.encounters));
    ASSERT_EQ(Outcome(Duel(player, "mine", bout.encounterSetId, standing)), "SUCCESS");
    ASSERT_EQ(Outcome(End(player, "mine", false, 1)), "SUCCESS");
    EXPECT_EQ(mine(State(player)), 1);
    Travel(24 * kHourMs + 2 * sixth + 4 * kHourMs);
    EXPECT_EQ(mine(State(player)), 0);

    // Past the end every bot has made all its six attempts, once, which the guild's participation counts; the
    // message names no more of them in use than a member has, so that no team's attempts left go below nothing.
    Travel(72 * kHourMs);
    const GuildChallengeDto ended = State(player);
    for (const int attempts : attemptsOfBots(ended)) {
        EXPECT_GE(attempts, 0);
        EXPECT_LE(attempts, 3);
    }
    const auto fighters = std::ranges::count(Own(ended).teamMembers, false, &GuildChallengeTeamMemberDto::spectator);
    ASSERT_TRUE(ended.participation.has_value());
    EXPECT_EQ(ended.participation->current, kBotAttempts * (fighters - 1) + 1) << "the bots' six and the player's one";
}

TEST_F(GuildChallengeHandlers, TheOtherGuildsLineupsStayHiddenUntilTheDuelsAndOnlyThePreparationSetsTheDefence) {
    const GuildChallengeDto prepared = State(player);
    EXPECT_EQ(Own(prepared).guildId, guilds[0]);
    ASSERT_FALSE(Other(prepared).bouts.empty()) << "matched with a guild of bots";
    for (const GuildChallengeEncounterDto& encounter : Other(prepared).bouts.at(0).encounters) {
        EXPECT_FALSE(encounter.units.has_value());
        EXPECT_EQ(encounter.currentHp, 0);
    }
    EXPECT_FALSE(Other(prepared).events.has_value()) << "the other guild's channel is its own";
    ASSERT_TRUE(Own(prepared).events.has_value());
    EXPECT_EQ(Own(prepared).events->channelId, ServerGuildChallenge::TeamChannel(guilds[0]));
    EXPECT_FALSE(prepared.spectator);
    EXPECT_EQ(State(player).guildChallengeId, prepared.guildChallengeId) << "matched once";

    EXPECT_EQ(Outcome(Send(player, Plain("too-early", "TEAM_CHALLENGE_START_BATTLE_PHASE", Named()))), "not_allowed");
    EXPECT_EQ(Outcome(Send(player, Plain("not-owned", "SET_DEFENSIVE_LINEUP",
                                         Lineups(R"(["unit_valkyrie","unit_bear","unit_landwight","unit_nisse"])")))),
              "not_allowed");
    EXPECT_EQ(Outcome(Send(player, Plain("three", "SET_DEFENSIVE_LINEUP", Lineups(R"(["unit_bear","unit_nisse"])")))),
              "bad_request");
    ASSERT_EQ(Outcome(Send(player, Plain("defence", "SET_DEFENSIVE_LINEUP", Lineups(kUnits)))), "SUCCESS");
    // The guild hears of it on its own channel, from where the message left it.
    const GetChannelEventsResponseDto told =
        raw->Poll(player, {{.name = Own(prepared).events->channelId, .seq = Own(prepared).events->lastEventId}});
    const auto* lineups = told.events.Find(Own(prepared).events->channelId);
    ASSERT_NE(lineups, nullptr);
    EXPECT_EQ(lineups->back().type, "GUILD_CHALLENGE_DEFENSIVE_LINEUP_UPDATED");
    EXPECT_EQ(lineups->back().seq, Own(prepared).events->lastEventId + 1);

    Travel(25 * kHourMs);
    const auto opened = AnswerOf<StartBattlePhaseResponseDto>(
        Send(player, Plain("open", "TEAM_CHALLENGE_START_BATTLE_PHASE", Named())));
    ASSERT_TRUE(opened.guildChallenge);
    const GuildChallengeEncounterDto& revealed = Other(*opened.guildChallenge).bouts.at(0).encounters.at(0);
    ASSERT_TRUE(revealed.units.has_value());
    EXPECT_GT(revealed.currentHp, 0);
    EXPECT_EQ(Outcome(Send(player, Plain("late", "SET_DEFENSIVE_LINEUP", Lineups(kUnits)))), "not_allowed");
}

TEST_F(GuildChallengeHandlers, AMembersDealtDefenceHoldsOneCreatureOfEachElementInEachLineup) {
    // Two or three creatures of each element besides the four of every test's player: dealt by power alone, the
    // strongest four could be two of one element, which the device's line-up of one slot an element cannot show.
    ASSERT_EQ(Outcome(Send(player, Cheat("more-units", "CHEAT__UNLOCK_UNITS",
                                         R"({"unitIds":["unit_firefox","unit_valkyrie","unit_raven","unit_huldra",)"
                                         R"("unit_undead"]})"))),
              "SUCCESS");
    const std::unique_ptr<GameConfig> content = PackagedContent();

    const GuildChallengeDto prepared = State(player);
    const auto own = std::ranges::find_if(Own(prepared).bouts, [&](const GuildChallengeBoutDto& bout) {
        return bout.opponent && bout.opponent->userId == player.userId;
    });
    ASSERT_NE(own, Own(prepared).bouts.end());
    ASSERT_EQ(own->encounters.size(), 3U);
    for (const GuildChallengeEncounterDto& lineup : own->encounters) {
        ASSERT_TRUE(lineup.units.has_value());
        std::vector<UnitElement> elements;
        for (const UnitPlayerStateDto& unit : *lineup.units) {
            elements.push_back(Required(content->GetUnit(unit.unitId, false)).element);
        }
        std::ranges::sort(elements);
        EXPECT_EQ(elements.size(), 4U);
        EXPECT_EQ(std::ranges::adjacent_find(elements), elements.end()) << "two creatures of one element";
    }
}

TEST_F(GuildChallengeHandlers, AMembersDefenceCarriesItsHerosGearAndItsGuildsDonationBuffAsItsDeviceCountsThem) {
    const std::unique_ptr<GameConfig> content = PackagedContent();
    // Two pieces of gear of two slots, and a guild that has donated past its first level.
    const std::vector<std::string> gear = {"item_gear_wanderer_weapon", "item_gear_wanderer_head"};
    int gearLevel = 0;
    for (const std::string& itemId : gear) {
        gearLevel += Required(Required(content->GetItem(itemId, false)).equipment).gearLevel;
        ASSERT_EQ(Outcome(Send(player, Cheat("give-" + itemId, "CHEAT__GIVE_ITEM",
                                             fmt::format(R"({{"itemId":"{}","amount":1}})", itemId)))),
                  "SUCCESS");
    }
    ASSERT_GT(gearLevel, 0);
    ASSERT_EQ(Outcome(Send(player, Plain("make", "TEST__MAKE_GUILD", R"({"guildId":"guild-d"})"))), "SUCCESS");
    const int donated = 5000;
    ASSERT_EQ(Outcome(Send(player, Plain("donated", "TEST__DONATED",
                                         fmt::format(R"({{"userId":"guild-d","totalDonated":{}}})", donated)))),
              "SUCCESS");
    ASSERT_EQ(Outcome(Send(player, Plain("move", "TEST__JOIN_GUILD", R"({"guildId":"guild-d"})"))), "SUCCESS");
    const std::string donationBuff = Required(content->guild.get()).GetBuffForDonation(donated);
    ASSERT_NE(content->GetBuff(donationBuff), nullptr);

    // As the device counts the defender's hero in a duel: its level, its gear and its buffs with those units.
    const auto expectDefence = [&](const GuildChallengeDto& message, const std::string& when) {
        SCOPED_TRACE(when);
        const auto own = std::ranges::find_if(Own(message).bouts, [&](const GuildChallengeBoutDto& bout) {
            return bout.opponent && bout.opponent->userId == player.userId;
        });
        ASSERT_NE(own, Own(message).bouts.end());
        ASSERT_TRUE(own->opponent->equipment.has_value());
        EXPECT_EQ(own->opponent->equipment->totalEquipmentLevel, gearLevel);
        EXPECT_EQ(own->opponent->level, 10);
        ASSERT_EQ(own->encounters.size(), 3U);
        for (const GuildChallengeEncounterDto& lineup : own->encounters) {
            ASSERT_TRUE(lineup.units.has_value());
            EXPECT_EQ(lineup.buffIds, std::vector<std::string>{donationBuff});
            std::vector<UnitConfig> units;
            for (const UnitPlayerStateDto& unit : *lineup.units) {
                const UnitInfo info = ResponseDtoTranslator::GetUnitInfo(unit);
                units.push_back(UnitConfigFactory::CreateFromProgression(Required(content->GetUnit(unit.unitId, false)),
                                                                         &info, *content, {}, {}, {}, true));
            }
            const int health = HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(
                                   units, 10, gearLevel, {content->GetBuff(donationBuff)}, *content)
                                   .health();
            EXPECT_EQ(lineup.hp, health);
            EXPECT_GT(health,
                      HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(units, 10, 0, {}, *content).health())
                << "the gear and the buff count";
        }
    };
    expectDefence(State(player), "dealt");
    ASSERT_EQ(Outcome(Send(player, Plain("set", "SET_DEFENSIVE_LINEUP", Lineups(kUnits)))), "SUCCESS");
    expectDefence(State(player), "set");
}

TEST_F(GuildChallengeHandlers, TwoPlayersOfTwoGuildsFightOneChallengeWipeItAndClaimTheEndOnce) {
    ASSERT_NO_FATAL_FAILURE(JoinTheFirstOfNewGuilds({"guild-a", "guild-b"}));
    Login rival = SecondMemberOfTheRun("guild-b", "rival");
    ASSERT_FALSE(HasFailure());
    const GuildChallengeDto mine = State(player);
    EXPECT_EQ(Other(mine).guildId, "guild-b") << "a guild with a real player is matched first";
    const GuildChallengeDto theirs = State(rival);
    EXPECT_EQ(theirs.guildChallengeId, mine.guildChallengeId);
    EXPECT_EQ(theirs.myTeam, "team2");
    // Each guild's challenge chat opens with the notice of the clash, which names the other guild.
    const struct {
        const Login* member;
        std::string enemy;
    } chats[] = {{&player, Other(mine).teamName}, {&rival, Other(theirs).teamName}};
    for (const auto& chat : chats) {
        const GetChannelEventsResponseDto heard = raw->Poll(*chat.member, {{.name = "guildchallengechat", .seq = 0}});
        const auto* notices = heard.events.Find("guildchallengechat");
        ASSERT_NE(notices, nullptr);
        ASSERT_EQ(notices->size(), 1U);
        EXPECT_EQ(notices->at(0).type, "GuildChallengeStarted");
        EXPECT_EQ(FromJson<ChallengeStartedGuildChatEventDto>(notices->at(0).data.text).enemyGuildName, chat.enemy);
    }

    Travel(25 * kHourMs);
    const GuildChallengeDto duels = State(player);
    std::string rivalBout;
    for (const GuildChallengeBoutDto& bout : Other(duels).bouts) {
        if (bout.opponent && bout.opponent->userId == rival.userId) {
            rivalBout = bout.encounterSetId;
        }
    }
    ASSERT_FALSE(rivalBout.empty());

    // The first line-up standing is fought, by one member at a time.
    EXPECT_EQ(Outcome(Duel(player, "wrong-line", rivalBout, 1)), "not_allowed");
    ASSERT_EQ(Outcome(Duel(player, "round-1", rivalBout, 0)), "SUCCESS");
    ASSERT_EQ(Outcome(End(player, "round-1", true, 0, "2;1;35;35;dummy;unit_fortification_gate;0|")), "SUCCESS");
    const GuildChallengeDto afterWin = State(rival);
    const GuildChallengeTeamDto& defended = Own(afterWin);
    EXPECT_GT(Other(afterWin).score, 0) << "the attacker's team scores";
    for (const GuildChallengeBoutDto& bout : defended.bouts) {
        if (bout.encounterSetId == rivalBout) {
            EXPECT_EQ(bout.encounters.at(0).currentHp, 0);
            EXPECT_EQ(bout.encounters.at(1).currentHp, bout.encounters.at(1).hp);
            ASSERT_TRUE(bout.encounters.at(0).mostDamageEntry.has_value());
            EXPECT_EQ(bout.encounters.at(0).mostDamageEntry->userId, player.userId);
        }
    }
    EXPECT_EQ(defended.fortification, defended.startFortification - 35) << "the gate took the battle's hit";

    // Both guilds hear of the duel on the challenge's channel, numbered on from the message's.
    const GetChannelEventsResponseDto told =
        raw->Poll(rival, {{.name = theirs.events->channelId, .seq = theirs.events->lastEventId}});
    const auto* events = told.events.Find(theirs.events->channelId);
    ASSERT_NE(events, nullptr);
    ASSERT_GE(events->size(), 2U);
    EXPECT_EQ(events->at(0).type, "GUILD_CHALLENGE_ENCOUNTER_STARTED_EVENT");
    EXPECT_EQ(events->at(0).seq, theirs.events->lastEventId + 1);
    EXPECT_EQ(events->at(1).type, "GUILD_CHALLENGE_ENCOUNTER_ENDED_EVENT");
    // The other guild's line-up channel is not for the player to hear.
    const auto refused = raw->client.Post(
        fmt::format("/lp/userId/{}/sessionId/{}", player.userId, player.sessionId),
        fmt::format(R"({{"channels":[{{"name":"{}","seq":0}}]}})", ServerGuildChallenge::TeamChannel("guild-b")),
        "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);

    // The rival's last two line-ups fall too, and its guild, all of whose line-ups are down, is wiped and stands again.
    // The wiping guild's members gain a tenth of the top of their wyrms, which the player's first of these two lost.
    const auto wyrms = [&](const GuildChallengeDto& message) {
        const auto me =
            std::ranges::find(Other(message).teamMembers, player.userId, &GuildChallengeTeamMemberDto::userId);
        return me != Other(message).teamMembers.end() ? me->fortification : -1;
    };
    const int wyrmsAtTheTop = wyrms(afterWin);
    for (int line = 1; line < 3; ++line) {
        const std::string round = fmt::format("round-{}", line + 1);
        ASSERT_EQ(Outcome(Duel(player, round, rivalBout, line)), "SUCCESS");
        ASSERT_EQ(Outcome(End(player, round, true, 0,
                              line == 1 ? "1;1;500;500;dummy;unit_fortification_wyrm;1|" : std::string())),
                  "SUCCESS");
    }
    EXPECT_EQ(Outcome(Duel(player, "no-attempt", rivalBout, 0)), "not_allowed") << "three attempts at a time";
    const GuildChallengeDto wiped = State(rival);
    ASSERT_EQ(wiped.wipes.size(), 1U);
    EXPECT_EQ(wiped.wipes.at(0).wipedTeam, "team2");
    EXPECT_EQ(wiped.wipes.at(0).offensiveFortificationPercentage, 10);
    EXPECT_EQ(wyrms(wiped), wyrmsAtTheTop - 500 + wyrmsAtTheTop / 10);
    EXPECT_EQ(Own(wiped).numTimesWiped, 1);
    EXPECT_EQ(Own(wiped).bouts.at(0).encounters.at(0).currentHp, Own(wiped).bouts.at(0).encounters.at(0).hp);
    // The wiping duel is told as it was fought, its line-up down by the player's damage: each device sees every
    // line-up down and wipes the guild itself.
    const GetChannelEventsResponseDto wipeTold =
        raw->Poll(rival, {{.name = theirs.events->channelId, .seq = theirs.events->lastEventId}});
    const auto* all = wipeTold.events.Find(theirs.events->channelId);
    ASSERT_NE(all, nullptr);
    ASSERT_FALSE(all->empty());
    const auto last = FromJson<ChallengeEncounterEndedGuildEventDto>(all->back().data.text);
    EXPECT_TRUE(last.wipe);
    EXPECT_EQ(last.encounterIndex, 2);
    EXPECT_EQ(last.currentHP, 0);
    ASSERT_TRUE(last.mostDamageEntry.has_value());
    EXPECT_EQ(last.mostDamageEntry->userId, player.userId);
    ASSERT_EQ(Outcome(Send(rival, Plain("seen", "CLAIM_GUILD_CHALLENGE_WIPE", Named(R"(,"wipeIndex":1)")))), "SUCCESS");
    EXPECT_EQ(State(rival).wipeIndexSeen, 1);

    // The attempts come back on the event's clock; the guild takes part in full once its member has fought six.
    Travel(12 * kHourMs);
    for (int line = 0; line < 3; ++line) {
        const std::string round = fmt::format("again-{}", line);
        ASSERT_EQ(Outcome(Duel(player, round, rivalBout, line)), "SUCCESS");
        ASSERT_EQ(Outcome(End(player, round, true, 0)), "SUCCESS");
    }
    EXPECT_EQ(State(player).participation->current, State(player).participation->max);

    EXPECT_EQ(Outcome(Send(player, Plain("early-claim", "CLAIM_CHALLENGE_END_REWARD", Named()))), "not_allowed");
    Travel(68 * kHourMs);
    const GuildChallengeDto ended = State(player);
    EXPECT_EQ(ended.winner, ended.myTeam) << "the only duels were the player's";
    ASSERT_TRUE(ended.unclaimedChallengeWinReward.has_value());
    const std::vector<ChannelEventDto> own = raw->UserChannel(rival, 0);
    EXPECT_TRUE(std::ranges::any_of(own, [](const ChannelEventDto& event) {
        return event.type == "GuildChallengeEnded";
    })) << "each real member hears of the end on its own channel";

    const auto claimed = AnswerOf<ClaimTeamChallengeEndRewardResponseDto>(
        Send(player, Plain("claim", "CLAIM_CHALLENGE_END_REWARD", Named())));
    EXPECT_TRUE(claimed.rewardResult.has_value());
    EXPECT_TRUE(claimed.duelWinRewardResult.has_value());
    EXPECT_EQ(Outcome(Send(player, Plain("claim-again", "CLAIM_CHALLENGE_END_REWARD", Named()))), "not_allowed");
    EXPECT_FALSE(State(player).unclaimedChallengeWinReward.has_value());

    // The challenge's points wait in the chest of each member, once.
    const auto chest = AnswerOf<GetGuildChallengeGuildStateResponseDto>(Send(
        player, Plain("chest", "GET_GUILD_CHALLENGE_GUILD_STATE", fmt::format(R"({{"guildId":"{}"}})", "guild-a"))));
    ASSERT_TRUE(chest.challengeGameMode);
    ASSERT_EQ(chest.challengeGameMode->rewards.at(0).unclaimedChallenges.size(), 1U);
    // The device draws the chest's points as steps of its bar and shows the chest that it opens.
    const GuildChallengeProgressionRewardDto& track = chest.challengeGameMode->rewards.at(0);
    EXPECT_LE(track.scoreNeeded, 20) << "a step a point";
    ASSERT_TRUE(track.reward.has_value());
    const std::unique_ptr<GameConfig> content = PackagedContent();
    const std::shared_ptr<const Reward> paid = GameConfigParser::GetReward(*content, *track.reward, "chest");
    ASSERT_NE(paid, nullptr);
    EXPECT_NE(paid->GetChest(), nullptr) << "the chest popup shows the chest that the claim opens";
    const std::string points =
        fmt::format(R"({{"guildId":"{}","guildChallengeId":"{}"}})", "guild-a", ended.guildChallengeId);
    // The device shows the chest's participation and adds that of the points waiting: a challenge's counts once,
    // in the entry until its points are claimed and in the chest after.
    const std::optional<ParticipationDto> earned = track.unclaimedChallenges.at(0).participation;
    ASSERT_TRUE(earned.has_value());
    EXPECT_EQ(earned->current, ended.participation->current);
    EXPECT_EQ(earned->max, ended.participation->max);
    EXPECT_EQ(track.participation.value_or(ParticipationDto{}).max, 0) << "the points still wait";
    EXPECT_EQ(Outcome(Send(player, Plain("points", "CLAIM_GUILD_REWARD_POINTS", points))), "SUCCESS");
    EXPECT_EQ(Outcome(Send(player, Plain("points-again", "CLAIM_GUILD_REWARD_POINTS", points))), "not_allowed");
    const auto filled = AnswerOf<GetGuildChallengeGuildStateResponseDto>(
        Send(player,
             Plain("chest-after", "GET_GUILD_CHALLENGE_GUILD_STATE", fmt::format(R"({{"guildId":"{}"}})", "guild-a"))));
    ASSERT_TRUE(filled.challengeGameMode);
    const GuildChallengeProgressionRewardDto& after = filled.challengeGameMode->rewards.at(0);
    EXPECT_TRUE(after.unclaimedChallenges.empty());
    ASSERT_TRUE(after.participation.has_value()) << "the claimed challenge's participation stays with its chest";
    EXPECT_EQ(after.participation->current, earned->current);
    EXPECT_EQ(after.participation->max, earned->max);
    EXPECT_EQ(Outcome(Send(player, Plain("other-guild", "GET_GUILD_CHALLENGE_GUILD_STATE",
                                         fmt::format(R"({{"guildId":"{}"}})", "guild-b")))),
              "NOT_GUILD_MEMBER");
}

// A challenge's duels end with it: a duel begun before its last start and reported at the very second of its end
// counts, one reported a second later deals nothing, whatever its report, and neither does it once a new run's
// challenge has begun. Two members of two guilds, each fighting the other's line-up in the challenge's last minutes.
TEST_F(GuildChallengeHandlers, ADuelReportedAfterTheChallengesEndIsRefusedAndChangesNothing) {
    const int64_t endsMs = now + 96 * kHourMs;
    ASSERT_NO_FATAL_FAILURE(JoinTheFirstOfNewGuilds({"guild-a", "guild-b"}));
    Login rival = SecondMemberOfTheRun("guild-b", "rival");
    ASSERT_FALSE(HasFailure());
    const auto boutOf = [](const GuildChallengeDto& message, const std::string& userId) {
        for (const GuildChallengeBoutDto& bout : Other(message).bouts) {
            if (bout.opponent && bout.opponent->userId == userId) {
                return bout.encounterSetId;
            }
        }
        return std::string();
    };
    // Both begin their duels in the challenge's last quarter of an hour, before its last start.
    Travel(endsMs - 15 * kMinuteMs - now);
    const std::string rivalBout = boutOf(State(player), rival.userId);
    const std::string playerBout = boutOf(State(rival), player.userId);
    ASSERT_FALSE(rivalBout.empty());
    ASSERT_FALSE(playerBout.empty());
    ASSERT_EQ(Outcome(Duel(player, "too-late", rivalBout, 0)), "SUCCESS");
    ASSERT_EQ(Outcome(Duel(rival, "last-second", playerBout, 0)), "SUCCESS");
    ASSERT_GT(endsMs - now, 10 * kMinuteMs) << "begun before the last start";

    // The rival's report comes at the very second of the end, and counts.
    Travel(endsMs - now - WinTurns(rival, "last-second") * kTurnMs);
    ASSERT_EQ(Outcome(End(rival, "last-second", true, 0)), "SUCCESS");
    ASSERT_EQ(now, endsMs);
    // The player's, a second after, is refused, and neither the rival's line-up nor the result moves.
    Travel(kTurnMs - WinTurns(player, "too-late") * kTurnMs);
    EXPECT_EQ(Outcome(End(player, "too-late", true, 0, "2;1;35;35;dummy;unit_fortification_gate;0|")), "not_allowed");
    ASSERT_EQ(now, endsMs + kTurnMs);
    const GuildChallengeDto ended = State(rival);
    EXPECT_EQ(ended.winner, ended.myTeam) << "the only duel that counts is the rival's";
    EXPECT_EQ(Other(ended).score, 0);
    EXPECT_GT(Own(ended).score, 0);
    EXPECT_EQ(Own(ended).fortification, Own(ended).startFortification);
    for (const GuildChallengeBoutDto& bout : Own(ended).bouts) {
        if (bout.encounterSetId == rivalBout) {
            EXPECT_EQ(bout.encounters.at(0).currentHp, bout.encounters.at(0).hp) << "the rival's line-up stands";
        }
    }
    EXPECT_EQ(State(player).winner, ended.winner);

    // A new run's challenge begins between the same guilds: the old duel's report, sent again, lands in neither.
    const std::string endedRun = liveEventId;
    const std::string nextRun =
        fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"","startDate":"{}","endDate":"{}"}})",
                    ServerGuildChallenge::kConfigId, now, now + 96 * kHourMs);
    liveEventId =
        AnswerOf<CheatStartLiveEventResponseDto>(Send(player, Cheat("next run", "CHEAT__START_LIVE_EVENT_2", nextRun)))
            .liveEventId;
    ASSERT_NE(liveEventId, endedRun);
    EXPECT_EQ(
        AnswerOf<CheatStartLiveEventResponseDto>(Send(rival, Cheat("next run", "CHEAT__START_LIVE_EVENT_2", nextRun)))
            .liveEventId,
        liveEventId);
    Travel(25 * kHourMs);
    const GuildChallengeDto fresh = State(rival);
    ASSERT_EQ(Other(fresh).guildId, "guild-a");
    EXPECT_EQ(Outcome(End(player, "too-late", true, 0, std::nullopt, "too-late-again")), "not_allowed");
    const GuildChallengeDto after = State(rival);
    EXPECT_EQ(Own(after).score + Other(after).score, 0);
    EXPECT_EQ(Own(after).fortification, Own(fresh).fortification);
    for (const GuildChallengeBoutDto& bout : Own(after).bouts) {
        EXPECT_EQ(bout.encounters.at(0).currentHp, bout.encounters.at(0).hp);
    }
}

TEST_F(GuildChallengeHandlers, TwoPlayersWalkThePhasesByTimeTravelAndARestartInTheDuelsLosesNothing) {
    ASSERT_NO_FATAL_FAILURE(JoinTheFirstOfNewGuilds({"guild-a", "guild-b"}));
    Login rival = SecondMemberOfTheRun("guild-b", "rival");
    ASSERT_FALSE(HasFailure());

    // The preparation: line-ups are set, and no duel is fought yet.
    const GuildChallengeDto preparing = State(player);
    ASSERT_EQ(Other(preparing).guildId, "guild-b");
    EXPECT_EQ(Outcome(Send(rival, Plain("defence", "SET_DEFENSIVE_LINEUP", Lineups(kUnits)))), "SUCCESS");
    ASSERT_FALSE(Other(preparing).bouts.empty());
    EXPECT_NE(Outcome(Duel(player, "too-early", Other(preparing).bouts.at(0).encounterSetId, 0)), "SUCCESS");

    // A day later on the back end's clock the duels are on, and the rival's defence stands in full.
    TravelByCheat(25 * kHourMs);
    EXPECT_EQ(Outcome(Send(rival, Plain("late-defence", "SET_DEFENSIVE_LINEUP", Lineups(kUnits)))), "not_allowed");
    const GuildChallengeDto duels = State(player);
    std::string rivalBout;
    for (const GuildChallengeBoutDto& bout : Other(duels).bouts) {
        if (bout.opponent && bout.opponent->userId == rival.userId) {
            rivalBout = bout.encounterSetId;
        }
    }
    ASSERT_FALSE(rivalBout.empty());
    ASSERT_EQ(Outcome(Duel(player, "round-1", rivalBout, 0)), "SUCCESS");
    ASSERT_EQ(Outcome(End(player, "round-1", true, 0)), "SUCCESS");
    const GuildChallengeDto before = State(rival);
    ASSERT_TRUE(before.events.has_value());

    // The back end restarts in the middle of the duels: the challenge goes on where it was.
    Restart();
    const GuildChallengeDto after = State(rival);
    EXPECT_EQ(after.guildChallengeId, before.guildChallengeId);
    EXPECT_EQ(Other(after).score, Other(before).score);
    EXPECT_EQ(Own(after).fortification, Own(before).fortification);
    ASSERT_TRUE(after.events.has_value());
    EXPECT_EQ(after.events->channelId, before.events->channelId);
    EXPECT_EQ(after.events->lastEventId, before.events->lastEventId) << "no event lost or made twice";
    ASSERT_EQ(Outcome(Duel(player, "round-2", rivalBout, 1)), "SUCCESS");
    ASSERT_EQ(Outcome(End(player, "round-2", true, -3)), "SUCCESS") << "a win by a last hit past zero";
    const GetChannelEventsResponseDto told =
        raw->Poll(rival, {{.name = before.events->channelId, .seq = before.events->lastEventId}});
    const auto* events = told.events.Find(before.events->channelId);
    ASSERT_NE(events, nullptr);
    ASSERT_GE(events->size(), 2U);
    for (size_t index = 0; index < events->size(); ++index) {
        EXPECT_EQ(events->at(index).seq, before.events->lastEventId + 1 + static_cast<int64_t>(index))
            << "the ids go on from before the restart without a gap";
    }
    EXPECT_EQ(events->at(0).type, "GUILD_CHALLENGE_ENCOUNTER_STARTED_EVENT");

    // The rival's last line-up falls; half a day on the attempts are back, and six duels make the player's part full.
    ASSERT_EQ(Outcome(Duel(player, "round-3", rivalBout, 2)), "SUCCESS");
    ASSERT_EQ(Outcome(End(player, "round-3", true, 0)), "SUCCESS");
    TravelByCheat(12 * kHourMs);
    for (int line = 0; line < 3; ++line) {
        const std::string round = fmt::format("again-{}", line);
        ASSERT_EQ(Outcome(Duel(player, round, rivalBout, line)), "SUCCESS");
        ASSERT_EQ(Outcome(End(player, round, true, 0)), "SUCCESS");
    }

    // Past the end on the back end's clock: the results, and the end's reward claimed once.
    EXPECT_EQ(Outcome(Send(player, Plain("early-claim", "CLAIM_CHALLENGE_END_REWARD", Named()))), "not_allowed");
    TravelByCheat(60 * kHourMs);
    const GuildChallengeDto ended = State(player);
    EXPECT_EQ(ended.winner, ended.myTeam);
    ASSERT_TRUE(ended.unclaimedChallengeWinReward.has_value());
    EXPECT_TRUE(std::ranges::any_of(raw->UserChannel(rival, 0),
                                    [](const ChannelEventDto& event) { return event.type == "GuildChallengeEnded"; }));
    const auto claimed = AnswerOf<ClaimTeamChallengeEndRewardResponseDto>(
        Send(player, Plain("claim", "CLAIM_CHALLENGE_END_REWARD", Named())));
    EXPECT_TRUE(claimed.rewardResult.has_value());
    EXPECT_EQ(Outcome(Send(player, Plain("claim-again", "CLAIM_CHALLENGE_END_REWARD", Named()))), "not_allowed");
}

TEST_F(GuildChallengeHandlers, ARestartInTheDuelsKeepsEveryRecordOfTheChallengeAndTellsEachChannelEventOnce) {
    ASSERT_NO_FATAL_FAILURE(JoinTheFirstOfNewGuilds({"guild-a", "guild-b"}));
    Login rival = SecondMemberOfTheRun("guild-b", "rival");
    ASSERT_FALSE(HasFailure());

    // The preparation: the player changes its defence once, the rival sets its own.
    const GuildChallengeDto prepared = State(player);
    ASSERT_EQ(Other(prepared).guildId, "guild-b");
    ASSERT_EQ(Outcome(Send(player, Plain("defence", "SET_DEFENSIVE_LINEUP", Lineups(kUnits)))), "SUCCESS");
    ASSERT_EQ(
        Outcome(Send(player, Plain("defence-again", "SET_DEFENSIVE_LINEUP",
                                   Lineups(R"(["unit_bear","unit_nisse","unit_beaver_warrior","unit_landwight"])")))),
        "SUCCESS");
    ASSERT_EQ(Outcome(Send(rival, Plain("defence", "SET_DEFENSIVE_LINEUP", Lineups(kUnits)))), "SUCCESS");

    // The duels: a line-up of each guild is hit, and the player's second duel is still being fought.
    TravelByCheat(25 * kHourMs);
    const GuildChallengeDto duels = State(player);
    const std::string rivalBout = Other(duels).bouts.at(0).encounterSetId;
    const GuildChallengeDto rivalSees = State(rival);
    std::string playerBout;
    for (const GuildChallengeBoutDto& bout : Other(rivalSees).bouts) {
        if (bout.opponent && bout.opponent->userId == player.userId) {
            playerBout = bout.encounterSetId;
        }
    }
    ASSERT_FALSE(playerBout.empty());
    const int playerLineupHp = Own(duels).bouts.at(0).encounters.at(0).currentHp;
    ASSERT_EQ(Outcome(Duel(player, "won", rivalBout, 0)), "SUCCESS");
    ASSERT_EQ(Outcome(End(player, "won", true, 0)), "SUCCESS");
    ASSERT_EQ(Outcome(Duel(rival, "dented", playerBout, 0)), "SUCCESS");
    ASSERT_EQ(Outcome(End(rival, "dented", false, playerLineupHp / 2)), "SUCCESS");
    ASSERT_EQ(Outcome(Duel(player, "open", rivalBout, 1)), "SUCCESS");

    const std::string matchChannel = duels.events->channelId;
    const std::string ownChannel = Own(duels).events->channelId;
    const std::string rivalChannel = Own(rivalSees).events->channelId;
    const auto told = [&](const Login& login, const std::string& channel, int64_t after) {
        const GetChannelEventsResponseDto answer = raw->Poll(login, {{.name = channel, .seq = after}});
        const std::vector<ChannelEventDto>* events = answer.events.Find(channel);
        return events != nullptr ? *events : std::vector<ChannelEventDto>{};
    };
    const GuildChallengeDto playerBefore = State(player);
    const GuildChallengeDto rivalBefore = State(rival);
    const std::vector<ChannelEventDto> matchBefore = told(player, matchChannel, 0);
    const std::vector<ChannelEventDto> ownBefore = told(player, ownChannel, 0);
    const std::vector<ChannelEventDto> rivalLineupsBefore = told(rival, rivalChannel, 0);
    ASSERT_EQ(matchBefore.size(), 5U) << "two duels fought and one begun";
    ASSERT_EQ(ownBefore.size(), 2U) << "the player's two defences";
    ASSERT_EQ(rivalLineupsBefore.size(), 1U);

    // The back end stops and starts again on its data: each guild's view of the challenge is as it was, the
    // phase, gauges, scores, line-ups and their health, attempts, the duel under way and the channels' numbers.
    Restart();
    EXPECT_EQ(ToJson(State(player)), ToJson(playerBefore));
    EXPECT_EQ(ToJson(State(rival)), ToJson(rivalBefore));
    EXPECT_EQ(playerBefore.events->lastEventId, matchBefore.back().seq);
    EXPECT_EQ(Own(playerBefore).events->lastEventId, ownBefore.back().seq);

    // The duels go on: the duel begun before the restart ends after it, and the next is fought.
    ASSERT_EQ(Outcome(End(player, "open", true, 0)), "SUCCESS");
    ASSERT_EQ(Outcome(Duel(player, "after", rivalBout, 2)), "SUCCESS");
    ASSERT_EQ(Outcome(End(player, "after", false, 1)), "SUCCESS");
    const GuildChallengeDto playerAfter = State(player);
    EXPECT_EQ(Other(playerAfter).bouts.at(0).encounters.at(1).currentHp, 0);
    EXPECT_EQ(Other(playerAfter).bouts.at(0).encounters.at(2).currentHp, 1);
    EXPECT_GT(Own(playerAfter).score, Own(playerBefore).score);

    // A device that catches up from any number it holds gets each later event once, the kept ones as they were
    // told and the new ones numbered on from them without a gap.
    const struct {
        Login login;
        std::string channel;
        std::vector<ChannelEventDto> before;
        size_t added;
    } channels[] = {{player, matchChannel, matchBefore, 3},
                    {player, ownChannel, ownBefore, 0},
                    {rival, rivalChannel, rivalLineupsBefore, 0},
                    {rival, matchChannel, matchBefore, 3}};
    for (const auto& channel : channels) {
        SCOPED_TRACE(channel.channel);
        const std::vector<ChannelEventDto> all = told(channel.login, channel.channel, 0);
        ASSERT_EQ(all.size(), channel.before.size() + channel.added);
        for (size_t index = 0; index < all.size(); ++index) {
            EXPECT_EQ(all[index].seq, static_cast<int64_t>(index) + 1);
        }
        for (size_t index = 0; index < channel.before.size(); ++index) {
            EXPECT_EQ(ToJson(all[index]), ToJson(channel.before[index]));
        }
        if (channel.added == 0) {
            continue;
        }
        const int64_t held = channel.before.back().seq;
        const std::vector<ChannelEventDto> rest = told(channel.login, channel.channel, held);
        ASSERT_EQ(rest.size(), channel.added);
        EXPECT_EQ(rest.front().seq, held + 1);
        EXPECT_EQ(rest.front().type, "GUILD_CHALLENGE_ENCOUNTER_ENDED_EVENT") << "the duel begun before the restart";
    }
    EXPECT_EQ(playerAfter.events->lastEventId, static_cast<int>(matchBefore.size()) + 3);
}

TEST_F(GuildChallengeHandlers, AnEndedRunStaysInTheFullStateWithItsResultUntilItIsClaimed) {
    State(player);
    Travel(25 * kHourMs);
    State(player);
    // Three days past the end, two past the run's time in sight, with no look at the challenge between.
    Travel(71 * kHourMs + 72 * kHourMs);
    const auto runOf = [this](const PlayerStateDto& state) -> std::optional<LiveEventPlayerStateDto> {
        for (const LiveEventPlayerStateDto& run : state.hero->liveEvents->liveEvents) {
            if (run.liveEventId == liveEventId) {
                return run;
            }
        }
        return std::nullopt;
    };
    const std::optional<LiveEventPlayerStateDto> run = runOf(raw->State(player));
    ASSERT_TRUE(run.has_value()) << "the ended run, whose end is still to be claimed";
    ASSERT_TRUE(run->config && run->config->liveEventGameModes &&
                run->config->liveEventGameModes->guildChallenge.has_value());
    const GuildChallengeDto& served = *run->config->liveEventGameModes->guildChallenge;
    EXPECT_FALSE(served.winner.empty()) << "the challenge served is the ended one, with its result";
    EXPECT_EQ(served.winningTeam, served.winner);

    AnswerOf<ClaimTeamChallengeEndRewardResponseDto>(
        Send(player, Plain("claim", "CLAIM_CHALLENGE_END_REWARD", Named())));
    ASSERT_EQ(Outcome(Send(player, Plain("claim-run", "CLAIM_LIVE_EVENT", Named()))), "SUCCESS");
    EXPECT_FALSE(runOf(raw->State(player)).has_value()) << "a claimed run goes once out of sight";
}

// A device that starts after the end takes the challenge from its full state alone, never having asked for the
// challenge since: the run's message holds the end's reward as the challenge's own answer would, and it is paid once.
TEST_F(GuildChallengeHandlers, AFullStateAfterTheEndOffersTheEndRewardOfAMemberWhoNeverLookedAndItIsPaidOnce) {
    ASSERT_NO_FATAL_FAILURE(JoinTheFirstOfNewGuilds({"guild-a", "guild-b"}));
    Login rival = SecondMemberOfTheRun("guild-b", "rival");
    ASSERT_FALSE(HasFailure());
    State(player);
    Travel(25 * kHourMs);
    const GuildChallengeBoutDto bout = Other(State(player)).bouts.at(0);
    // Three duels of the six that the guild's one member may fight: half its participation, which the content pays.
    for (int line = 0; line < 3; ++line) {
        const std::string round = fmt::format("duel-{}", line);
        ASSERT_EQ(Outcome(Duel(player, round, bout.encounterSetId, line)), "SUCCESS");
        ASSERT_EQ(Outcome(End(player, round, true, 0)), "SUCCESS");
    }

    Travel(72 * kHourMs);
    const PlayerStateDto started = raw->State(player);
    const auto run =
        std::ranges::find(started.hero->liveEvents->liveEvents, liveEventId, &LiveEventPlayerStateDto::liveEventId);
    ASSERT_NE(run, started.hero->liveEvents->liveEvents.end());
    ASSERT_TRUE(run->config && run->config->liveEventGameModes &&
                run->config->liveEventGameModes->guildChallenge.has_value());
    const GuildChallengeDto& served = *run->config->liveEventGameModes->guildChallenge;
    EXPECT_EQ(served.winner, served.myTeam);
    ASSERT_TRUE(served.unclaimedChallengeWinReward.has_value()) << "the end's reward, as the device shows it";
    ASSERT_TRUE(served.unclaimedChallengeWinReward->chestReward.has_value()) << "a chest, which the result shows";
    EXPECT_EQ(served.unclaimedChallengeWinReward->chestReward->chestId, "chest_silver");
    const auto* guildCoins = served.unclaimedChallengeWinReward->chestReward->items.Find("currency_guild");
    ASSERT_NE(guildCoins, nullptr);
    EXPECT_EQ(guildCoins->min, 20) << "the content's reward for half the participation";

    const auto claimed = AnswerOf<ClaimTeamChallengeEndRewardResponseDto>(
        Send(player, Plain("claim", "CLAIM_CHALLENGE_END_REWARD", Named())));
    ASSERT_TRUE(claimed.rewardResult.has_value());
    EXPECT_EQ(Outcome(Send(player, Plain("claim-again", "CLAIM_CHALLENGE_END_REWARD", Named()))), "not_allowed");
    const PlayerStateDto after = raw->State(player);
    const auto claimedRun =
        std::ranges::find(after.hero->liveEvents->liveEvents, liveEventId, &LiveEventPlayerStateDto::liveEventId);
    ASSERT_NE(claimedRun, after.hero->liveEvents->liveEvents.end());
    EXPECT_FALSE(claimedRun->config->liveEventGameModes->guildChallenge->unclaimedChallengeWinReward.has_value())
        << "the reward paid is no longer offered";
}

TEST_F(GuildChallengeHandlers, ALostDuelLeavesTheHealthTheBattleLeftAndAWipeIsClaimedByItsIndex) {
    State(player);
    Travel(25 * kHourMs);
    const GuildChallengeDto duels = State(player);
    const GuildChallengeBoutDto& bout = Other(duels).bouts.at(0);
    const int hp = bout.encounters.at(0).currentHp;
    ASSERT_EQ(Outcome(Duel(player, "lost", bout.encounterSetId, 0)), "SUCCESS");
    EXPECT_EQ(Outcome(Duel(player, "twice", bout.encounterSetId, 0)), "SUCCESS")
        << "the player's own stale duel gives way to a new one";
    ASSERT_EQ(Outcome(End(player, "twice", false, hp / 2)), "SUCCESS");
    EXPECT_EQ(Outcome(End(player, "lost", false, 0, "1;1;40;40;dummy;unit_fortification_wyrm;1|")), "not_allowed")
        << "the end of a duel given up is no longer under way, and changes nothing";
    const GuildChallengeDto after = State(player);
    EXPECT_EQ(Other(after).bouts.at(0).encounters.at(0).currentHp, hp / 2);
    const GuildChallengeTeamMemberDto& me = Own(after).teamMembers.at(
        std::ranges::find(Own(after).teamMembers, player.userId, &GuildChallengeTeamMemberDto::userId) -
        Own(after).teamMembers.begin());
    EXPECT_EQ(me.fortification, Own(duels).teamMembers.front().fortification)
        << "a loss whose report has no hit beside the wyrms takes nothing off them";
    EXPECT_EQ(me.numAttempts, 2);
    EXPECT_EQ(Outcome(Send(player, Plain("no-wipe", "CLAIM_GUILD_CHALLENGE_WIPE", Named(R"(,"wipeIndex":1)")))),
              "bad_request");
}

// A device starts a duel from the line-up's health as it last heard of it, which another member's duel or a bot's
// attack may have dented since, even in the request that starts the duel: the report may start above the health that
// the back end holds, and takes off only what brings the line-up below it.
TEST_F(GuildChallengeHandlers, ADuelReportedFromTheHealthLastHeardOfTakesOffOnlyWhatTheBackEndHolds) {
    State(player);
    Travel(25 * kHourMs);
    const GuildChallengeBoutDto bout = Other(State(player)).bouts.at(0);
    const int hp = bout.encounters.at(0).currentHp;
    ASSERT_EQ(Outcome(Duel(player, "dent", bout.encounterSetId, 0)), "SUCCESS");
    ASSERT_EQ(Outcome(End(player, "dent", false, hp / 2)), "SUCCESS");

    for (const auto& [round, left, standing] :
         {std::tuple("above", hp * 3 / 4, hp / 2), std::tuple("below", hp / 4, hp / 4)}) {
        SCOPED_TRACE(round);
        ASSERT_EQ(Outcome(Duel(player, round, bout.encounterSetId, 0)), "SUCCESS");
        healthFought[round] = hp;
        ASSERT_EQ(Outcome(End(player, round, false, left)), "SUCCESS");
        EXPECT_EQ(Other(State(player)).bouts.at(0).encounters.at(0).currentHp, standing);
    }
}

// The report of a duel is the device's word, and takes a line-up down and a guild's gate with it: it must fit the duel
// begun, its level, its end, the line-up's health and its turns, and deal no more than the player's creatures could in
// the turns played. One that does not fit is refused, and nothing of it applied.
TEST_F(GuildChallengeHandlers, ADuelsEndThatDoesNotFitItsReportIsRefusedAndChangesNothing) {
    State(player);
    Travel(25 * kHourMs);
    const GuildChallengeBoutDto bout = Other(State(player)).bouts.at(0);
    const int hp = bout.encounters.at(0).currentHp;
    const int gate = Other(State(player)).fortification;
    ASSERT_GT(hp, 1);
    ASSERT_GT(gate, 1);
    ASSERT_EQ(Outcome(Duel(player, "duel", bout.encounterSetId, 0)), "SUCCESS");

    const LevelPlayDataDto won{.levelId = "guild_challenge_1",
                               .turnsPlayed = TurnsFor(player, hp + kMostHits),
                               .heroHpLeft = 20,
                               .enemyHpLeft = 0,
                               .damageDealt = hp,
                               .levelEndReason = "WIN",
                               .enemyStartHp = hp};
    // Time enough for the report's turns: each case is refused for its own fault.
    Travel(won.turnsPlayed * kTurnMs);
    ASSERT_GT(hp, MostToDeal(*packaged, raw->State(player), 1)) << "the line-up stands more than a turn's damage";
    const auto with = [&](const std::function<void(LevelPlayDataDto&)>& change) {
        LevelPlayDataDto report = won;
        change(report);
        return std::optional(report);
    };
    const struct {
        const char* name;
        bool victory;
        std::optional<LevelPlayDataDto> report;
    } cases[] = {
        {"a win without its report", true, std::nullopt},
        {"a bare win", true, LevelPlayDataDto{.levelId = "guild_challenge_1", .levelEndReason = "WIN"}},
        {"a loss sent as a win", true, with([](LevelPlayDataDto& r) { r.levelEndReason = "LOSE"; })},
        {"a win that leaves the line-up standing", true, with([&](LevelPlayDataDto& r) {
             r.enemyHpLeft = hp / 2;
             r.damageDealt = hp - hp / 2;
         })},
        {"a win with the player beaten", true, with([](LevelPlayDataDto& r) { r.heroHpLeft = 0; })},
        {"a win before a turn", true, with([](LevelPlayDataDto& r) { r.turnsPlayed = 0; })},
        {"a win of more turns than the time since its start holds", true,
         with([](LevelPlayDataDto& r) { r.turnsPlayed += 100; })},
        {"a win in one turn, more than the player's creatures deal in it", true,
         with([](LevelPlayDataDto& r) { r.turnsPlayed = 1; })},
        {"a win of another level", true, with([](LevelPlayDataDto& r) { r.levelId = "pvp_arena_1"; })},
        {"a line-up of more health than it has", true, with([&](LevelPlayDataDto& r) {
             r.enemyStartHp = hp + 1;
             r.damageDealt = hp + 1;
         })},
        {"damage that the health does not give", true, with([](LevelPlayDataDto& r) { r.damageDealt = 1; })},
        {"gate hits past what the creatures deal", true,
         with([](LevelPlayDataDto& r) { r.s = "1;1;2000000000;1;dummy;unit_fortification_gate;0|"; })},
        {"a loss sent as a win's defeat", false, won},
        {"a loss that heals the line-up", false, with([&](LevelPlayDataDto& r) {
             r.levelEndReason = "LOSE";
             r.heroHpLeft = 0;
             r.enemyStartHp = hp;
             r.enemyHpLeft = hp + 50;
             r.damageDealt = -50;
         })},
        {"a forfeit that claims damage", false, std::nullopt},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        CompleteEncounterRequestDto request{.locationId = "location_guild_challenge",
                                            .gameRoundId = "duel",
                                            .damageDealt = tried.report ? tried.report->damageDealt : hp,
                                            .levelPlayData = tried.report};
        EXPECT_EQ(
            Outcome(Send(player, Plain(fmt::format("unfit-{}", ++sent),
                                       tried.victory ? "COMPLETE_LOCATION_3" : "FAIL_LOCATION", ToJson(request)))),
            "not_allowed");
        const GuildChallengeDto after = State(player);
        EXPECT_EQ(Other(after).bouts.at(0).encounters.at(0).currentHp, hp) << "the line-up still stands";
        EXPECT_EQ(Other(after).fortification, gate) << "the gate is as it was";
    }

    // The duel is still the player's to end as it was fought.
    ASSERT_EQ(Outcome(End(player, "duel", true, 0, "1;1;30;30;dummy;unit_fortification_gate;0|")), "SUCCESS");
    const GuildChallengeDto after = State(player);
    EXPECT_EQ(Other(after).bouts.at(0).encounters.at(0).currentHp, 0);
    EXPECT_EQ(Other(after).fortification, gate - 30);
}

// A players' back end, started without cheats on the run that a developer's back end set up, refuses a win of one turn
// sent a second after the duel's start, as played or as a developers' win, and takes the duel's fitting end.
TEST_F(GuildChallengeHandlers, WithoutCheatsAOneTurnWinASecondAfterTheStartIsRefused) {
    State(player);
    Restart(false);
    Travel(25 * kHourMs);
    const GuildChallengeBoutDto bout = Other(State(player)).bouts.at(0);
    const int hp = bout.encounters.at(0).currentHp;
    ASSERT_GT(hp, MostToDeal(*packaged, raw->State(player), 1)) << "the line-up stands more than a turn's damage";
    ASSERT_EQ(Outcome(Duel(player, "duel", bout.encounterSetId, 0)), "SUCCESS");
    Travel(1000);
    CompleteEncounterRequestDto request{
        .locationId = "location_guild_challenge", .gameRoundId = "duel", .damageDealt = hp};
    request.levelPlayData = LevelPlayDataDto{.levelId = "guild_challenge_1",
                                             .turnsPlayed = 1,
                                             .heroHpLeft = 20,
                                             .enemyHpLeft = 0,
                                             .damageDealt = hp,
                                             .levelEndReason = "WIN",
                                             .enemyStartHp = hp};
    for (const bool asCheat : {false, true}) {
        SCOPED_TRACE(asCheat ? "sent as a cheat" : "sent as played");
        const std::string id = fmt::format("forged-{}", ++sent);
        EXPECT_EQ(Outcome(Send(player, asCheat ? Cheat(id, "COMPLETE_LOCATION_3", ToJson(request))
                                               : Plain(id, "COMPLETE_LOCATION_3", ToJson(request)))),
                  "not_allowed");
        EXPECT_EQ(Other(State(player)).bouts.at(0).encounters.at(0).currentHp, hp) << "the line-up still stands";
    }
    ASSERT_EQ(Outcome(End(player, "duel", true, 0)), "SUCCESS");
    EXPECT_EQ(Other(State(player)).bouts.at(0).encounters.at(0).currentHp, 0);
}

// A device fights one duel at a time: a member's new duel closes the one before, whose end then changes nothing.
TEST_F(GuildChallengeHandlers, AMembersNewDuelClosesTheDuelBeforeIt) {
    State(player);
    Travel(25 * kHourMs);
    const std::vector<GuildChallengeBoutDto> bouts = Other(State(player)).bouts;
    ASSERT_GE(bouts.size(), 2U);
    ASSERT_EQ(Outcome(Duel(player, "first", bouts.at(0).encounterSetId, 0)), "SUCCESS");
    ASSERT_EQ(Outcome(Duel(player, "second", bouts.at(1).encounterSetId, 0)), "SUCCESS");

    const int firstHp = bouts.at(0).encounters.at(0).currentHp;
    EXPECT_EQ(Outcome(End(player, "first", false, firstHp - 1)), "not_allowed");
    EXPECT_EQ(Other(State(player)).bouts.at(0).encounters.at(0).currentHp, firstHp);
    const int secondHp = bouts.at(1).encounters.at(0).currentHp;
    EXPECT_EQ(Outcome(End(player, "second", false, secondHp - 1)), "SUCCESS");
    EXPECT_EQ(Other(State(player)).bouts.at(1).encounters.at(0).currentHp, secondHp - 1);
}

// The line-up of a member's duel that a new start closed is free at once for the other members of its guild, on their
// own devices, where it stood under way until the duel's time-out.
TEST_F(GuildChallengeHandlers, ALineupWhoseDuelANewStartClosedIsFreeAtOnceForAnotherMember) {
    ASSERT_NO_FATAL_FAILURE(JoinTheFirstOfNewGuilds({"guild-a"}));
    Login mate = SecondMemberOfTheRun("guild-a", "mate");
    ASSERT_FALSE(HasFailure());
    Travel(25 * kHourMs);
    const std::vector<GuildChallengeBoutDto> bouts = Other(State(player)).bouts;
    ASSERT_GE(bouts.size(), 2U);
    ASSERT_EQ(Outcome(Duel(player, "first", bouts.at(0).encounterSetId, 0)), "SUCCESS");
    EXPECT_TRUE(Other(State(mate)).bouts.at(0).encounters.at(0).activeEncounter) << "under way";
    EXPECT_EQ(Outcome(Duel(mate, "mate-early", bouts.at(0).encounterSetId, 0)), "not_allowed")
        << "the player fights it";

    ASSERT_EQ(Outcome(Duel(player, "second", bouts.at(1).encounterSetId, 0)), "SUCCESS");
    const GuildChallengeDto seen = State(mate);
    EXPECT_FALSE(Other(seen).bouts.at(0).encounters.at(0).activeEncounter) << "the closed duel's line-up is free";
    EXPECT_TRUE(Other(seen).bouts.at(1).encounters.at(0).activeEncounter) << "the new duel's is under way";
    EXPECT_EQ(Outcome(Duel(mate, "mate", bouts.at(0).encounterSetId, 0)), "SUCCESS");
}

// The post-game counts each fortification's loss from the battle's own tally, which the report's score events list
// hit by hit: the back end takes the same off the defending guild's gate and the attacker's wyrms, win or loss, as
// the device's word bounds it.
TEST_F(GuildChallengeHandlers, ADuelTakesTheHitsOfItsReportOffBothFortificationsWithinWhatEachHas) {
    State(player);
    Travel(25 * kHourMs);
    const GuildChallengeDto duels = State(player);
    const std::string bout = Other(duels).bouts.at(0).encounterSetId;
    const auto fortifications = [&] {
        const GuildChallengeDto message = State(player);
        const auto me =
            std::ranges::find(Own(message).teamMembers, player.userId, &GuildChallengeTeamMemberDto::userId);
        return std::pair{me != Own(message).teamMembers.end() ? me->fortification : -1, Other(message).fortification};
    };
    const auto [offenceAtStart, defenceAtStart] = fortifications();
    ASSERT_GT(defenceAtStart, 35);
    ASSERT_GT(offenceAtStart, 12);

    const struct {
        const char* name;
        bool won;
        std::string scoreEvents;
        int offensiveTaken;
        int defensiveTaken;
    } cases[] = {
        {"hits", true,
         "1;1;20;20;dummy;unit_fortification_gate;0|3;2;15;15;dummy;unit_fortification_gate;0|"
         "4;1;12;12;dummy;unit_fortification_wyrm;1|2;1;90;90;dummy;unit_enemy_troll;0|",
         12, 35},
        {"what is not a fortification's hit, or less than one", false,
         "1;1;70;70;arena;unit_fortification_gate;0|1;1;-40;-40;dummy;unit_fortification_gate;0|"
         "1;1;4x;4;dummy;unit_fortification_wyrm;1|1;1;9;9;dummy;unit_fortification_wyrm|garbage||",
         0, 0},
        {"more than either has", false,
         fmt::format("1;1;{};1;dummy;unit_fortification_gate;0|1;1;2147483647;1;dummy;unit_fortification_wyrm;1|"
                     "2;1;2147483647;1;dummy;unit_fortification_wyrm;1|",
                     defenceAtStart),
         offenceAtStart - 12, defenceAtStart - 35},
    };
    int offence = offenceAtStart;
    int defence = defenceAtStart;
    int line = 0;
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        ASSERT_EQ(Outcome(Duel(player, tried.name, bout, line)), "SUCCESS");
        ASSERT_EQ(Outcome(End(player, tried.name, tried.won, tried.won ? 0 : 1, tried.scoreEvents)), "SUCCESS");
        line += tried.won ? 1 : 0;
        offence -= tried.offensiveTaken;
        defence -= tried.defensiveTaken;
        EXPECT_EQ(fortifications(), std::pair(offence, defence));
    }
    EXPECT_EQ(fortifications(), std::pair(0, 0));

    // The report of a duel that is not under way takes nothing.
    EXPECT_EQ(Outcome(End(player, "never-started", true, 0, "1;1;5;5;dummy;unit_fortification_gate;0|")),
              "not_allowed");
}

TEST_F(GuildChallengeHandlers, AMemberWhoChangesGuildsWithinARunIsPaidByOneOfItsChallenges) {
    ASSERT_NO_FATAL_FAILURE(JoinTheFirstOfNewGuilds({"guild-a", "guild-c"}));
    const std::string first = State(player).guildChallengeId;
    // A second guild of the run, matched with another of the population's.
    Login carol = SecondMemberOfTheRun("guild-c", "carol");
    ASSERT_FALSE(HasFailure());
    const GuildChallengeDto second = State(carol);
    ASSERT_NE(second.guildChallengeId, first);
    ASSERT_NO_FATAL_FAILURE(IdleRival(player));
    ASSERT_NO_FATAL_FAILURE(IdleRival(carol));
    ASSERT_EQ(second.myTeam, "team1") << "with no duels fought, the guild that asked wins";

    Travel(25 * kHourMs);
    const GuildChallengeBoutDto bout = Other(State(player)).bouts.at(0);
    ASSERT_EQ(Outcome(Duel(player, "duel", bout.encounterSetId, 0)), "SUCCESS");
    ASSERT_EQ(Outcome(End(player, "duel", true, 0)), "SUCCESS");
    Travel(72 * kHourMs);
    ASSERT_EQ(State(player).winner, "team1");
    ASSERT_EQ(Outcome(Send(player, Plain("claim", "CLAIM_CHALLENGE_END_REWARD", Named()))), "SUCCESS");

    // The player goes over to the other guild, whose challenge ends at its next request: it pays the player nothing
    // more of this run, and its own member as ever.
    ASSERT_EQ(Outcome(Send(player, Plain("move-on", "TEST__JOIN_GUILD", R"({"guildId":"guild-c"})"))), "SUCCESS");
    const GuildChallengeDto other = State(player);
    EXPECT_EQ(other.guildChallengeId, second.guildChallengeId);
    EXPECT_EQ(other.winner, other.myTeam);
    EXPECT_FALSE(other.unclaimedChallengeWinReward.has_value());
    EXPECT_EQ(Outcome(Send(player, Plain("claim-again", "CLAIM_CHALLENGE_END_REWARD", Named()))), "not_allowed");
    const auto chestOf = [&](const Login& login, const std::string& name) {
        return AnswerOf<GetGuildChallengeGuildStateResponseDto>(
                   Send(login, Plain(name, "GET_GUILD_CHALLENGE_GUILD_STATE", R"({"guildId":"guild-c"})")))
            .challengeGameMode->rewards.at(0)
            .unclaimedChallenges;
    };
    const auto own = chestOf(player, "chest");
    ASSERT_EQ(own.size(), 1U);
    EXPECT_EQ(own.at(0).guildChallengeId, first);
    const auto carols = chestOf(carol, "carol-chest");
    ASSERT_EQ(carols.size(), 1U);
    EXPECT_EQ(carols.at(0).guildChallengeId, second.guildChallengeId);
    EXPECT_EQ(Outcome(Send(carol, Plain("carol-claim", "CLAIM_CHALLENGE_END_REWARD", Named()))), "SUCCESS");
}

TEST_F(GuildChallengeHandlers, AMemberWhoJoinsAfterTheMatchWatchesAndIsPaidNothingAtTheEnd) {
    ASSERT_EQ(Outcome(Send(player, Plain("make", "TEST__MAKE_GUILD", R"({"guildId":"guild-a"})"))), "SUCCESS");
    ASSERT_EQ(Outcome(Send(player, Plain("move", "TEST__JOIN_GUILD", R"({"guildId":"guild-a"})"))), "SUCCESS");
    State(player);
    Login dave = raw->Register("dave");
    Prepare(dave, "guild-a");
    ASSERT_EQ(AnswerOf<CheatStartLiveEventResponseDto>(
                  Send(dave, Cheat("start", "CHEAT__START_LIVE_EVENT_2",
                                   fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"","startDate":)"
                                               R"("{}","endDate":"{}"}})",
                                               ServerGuildChallenge::kConfigId, now, now + 96 * kHourMs))))
                  .liveEventId,
              liveEventId);
    EXPECT_TRUE(State(dave).spectator);
    ASSERT_NO_FATAL_FAILURE(IdleRival(player));

    // Six duels won, the attempts back on the event's clock between the two bouts: the guild takes part in full.
    Travel(25 * kHourMs);
    for (size_t boutIndex = 0; boutIndex < 2; ++boutIndex) {
        const GuildChallengeBoutDto bout = Other(State(player)).bouts.at(boutIndex);
        for (int line = 0; line < 3; ++line) {
            const std::string round = fmt::format("duel-{}-{}", boutIndex, line);
            ASSERT_EQ(Outcome(Duel(player, round, bout.encounterSetId, line)), "SUCCESS");
            ASSERT_EQ(Outcome(End(player, round, true, 0)), "SUCCESS");
        }
        Travel(12 * kHourMs);
    }
    Travel(60 * kHourMs);
    const GuildChallengeDto watched = State(dave);
    ASSERT_EQ(watched.winner, watched.myTeam);
    EXPECT_FALSE(watched.unclaimedChallengeWinReward.has_value());
    const auto nothing = AnswerOf<ClaimTeamChallengeEndRewardResponseDto>(
        Send(dave, Plain("dave-claim", "CLAIM_CHALLENGE_END_REWARD", Named())));
    EXPECT_FALSE(nothing.rewardResult.has_value());
    EXPECT_FALSE(nothing.duelWinRewardResult.has_value());
    EXPECT_EQ(Outcome(Send(dave, Plain("dave-again", "CLAIM_CHALLENGE_END_REWARD", Named()))), "not_allowed");

    const auto paid = AnswerOf<ClaimTeamChallengeEndRewardResponseDto>(
        Send(player, Plain("claim", "CLAIM_CHALLENGE_END_REWARD", Named())));
    EXPECT_TRUE(paid.duelWinRewardResult.has_value()) << "the member who fought is paid for its duels";
}

// A guild founded two days into the duels meets its rival from then on: no bot's attack falls before the pairing, and
// by the end each bot has made its six, spread over the duels left. Its founder fights in it, so it ends defeated.
TEST_F(GuildChallengeHandlers, AGuildFoundedInTheDuelsIsAttackedOnlyFromItsPairingOn) {
    Travel(48 * kHourMs);
    ASSERT_EQ(Outcome(Send(player, Plain("make", "TEST__MAKE_GUILD", R"({"guildId":"guild-late"})"))), "SUCCESS");
    ASSERT_EQ(Outcome(Send(player, Plain("move", "TEST__JOIN_GUILD", R"({"guildId":"guild-late"})"))), "SUCCESS");
    const GuildChallengeDto paired = State(player);
    ASSERT_EQ(Own(paired).guildId, "guild-late");
    EXPECT_FALSE(paired.spectator) << "its founder fights in it";
    EXPECT_EQ(Own(paired).score + Other(paired).score, 0) << "no attack before the pairing";
    for (const GuildChallengeBoutDto& bout : Own(paired).bouts) {
        for (const GuildChallengeEncounterDto& encounter : bout.encounters) {
            EXPECT_GT(encounter.currentHp, 0);
        }
    }

    Travel(49 * kHourMs);
    const GuildChallengeDto ended = State(player);
    EXPECT_GT(Other(ended).score, 0) << "the bots attacked in the duels left";
    ASSERT_FALSE(ended.winner.empty());
    EXPECT_NE(ended.winner, ended.myTeam);
    ASSERT_TRUE(ended.participation.has_value());
    EXPECT_EQ(ended.participation->current, 0) << "its founder fought no duel";
}

// After a won encounter the device adds the experience of its place's reward for the line-up fought, so the back end
// pays that reward with the win, and only with a win.
TEST_F(GuildChallengeHandlers, AWonDuelPaysItsEncountersRewardAsTheDeviceAddsIt) {
    State(player);
    Travel(25 * kHourMs);
    const GuildChallengeBoutDto bout = Other(State(player)).bouts.at(0);
    const std::unique_ptr<GameConfig> content = PackagedContent();
    const LocationConfig& location = Required(content->GetLocation("location_guild_challenge", false), "the place");
    const std::shared_ptr<const Reward> firstWin = location.GetReward(0, true);
    ASSERT_NE(firstWin, nullptr);
    ASSERT_GT(firstWin->xp, 0);
    const auto experience = [&] {
        const HeroPlayerStateDto hero = *raw->State(player).hero;
        return std::pair{hero.level, hero.experienceOnLevel};
    };
    const auto [level, before] = experience();

    ASSERT_EQ(Outcome(Duel(player, "lost", bout.encounterSetId, 0)), "SUCCESS");
    const auto lost = AnswerOf<CompleteEncounterResponseDto>(End(player, "lost", false, 1));
    EXPECT_FALSE(lost.rewardResult.has_value());
    EXPECT_EQ(experience(), std::pair(level, before)) << "a loss pays nothing";

    ASSERT_EQ(Outcome(Duel(player, "won", bout.encounterSetId, 0)), "SUCCESS");
    const auto won = AnswerOf<CompleteEncounterResponseDto>(End(player, "won", true, 0));
    ASSERT_TRUE(won.rewardResult.has_value());
    EXPECT_EQ(won.rewardResult->eventId, "won-end");
    EXPECT_EQ(experience(), std::pair(level, before + firstWin->xp)) << "the experience that the device adds";
    const std::vector<LocationPlayerStateDto> places = raw->State(player).hero->progress->locations;
    const auto place = std::ranges::find(places, location.id, &LocationPlayerStateDto::locationId);
    ASSERT_NE(place, places.end());
    ASSERT_FALSE(place->encounters.empty());
    EXPECT_TRUE(place->encounters.front().completedOnce) << "the encounter is won at the place, as the device marks it";

    // The next line-up has no encounter of its own at the place, so the device adds nothing for it, nor is it paid.
    ASSERT_EQ(location.GetReward(1, true), nullptr);
    ASSERT_EQ(Outcome(Duel(player, "next", bout.encounterSetId, 1)), "SUCCESS");
    const auto next = AnswerOf<CompleteEncounterResponseDto>(End(player, "next", true, 0));
    EXPECT_FALSE(next.rewardResult.has_value());
    EXPECT_EQ(experience(), std::pair(level, before + firstWin->xp));
}

// The developers' chest points, sent as the device counts them up to a full chest, fill the member's chest at the back
// end so that it opens.
TEST_F(GuildChallengeHandlers, TheDevelopersChestPointsFillTheChestAsTheDeviceCountsThemAndItOpens) {
    const std::string own = fmt::format(R"({{"guildId":"{}"}})", guilds[0]);
    const auto score = [&] {
        return AnswerOf<GetGuildChallengeGuildStateResponseDto>(
                   Send(player, Plain(fmt::format("chest-{}", ++sent), "GET_GUILD_CHALLENGE_GUILD_STATE", own)))
            .challengeGameMode->rewards.at(0)
            .currentScore;
    };
    const auto add = [&](const std::string& guildId, int points) {
        return Outcome(Send(player, Cheat(fmt::format("add-{}", ++sent), "CHEAT__ADD_GUILD_SCORE",
                                          fmt::format(R"({{"guildId":"{}","score":{},"maxParticipation":7,)"
                                                      R"("participation":{{"{}":0}}}})",
                                                      guildId, points, player.userId))));
    };
    ASSERT_EQ(score(), 0);
    ASSERT_EQ(add(guilds[0], 15), "SUCCESS");
    EXPECT_EQ(score(), 15);
    EXPECT_EQ(Outcome(Send(player, Plain("early", "CLAIM_GUILD_REWARD_FROM_GUILD", own))), "not_allowed");
    ASSERT_EQ(add(guilds[0], 15), "SUCCESS");
    EXPECT_EQ(score(), 20) << "up to a full chest, as the device counts it";
    EXPECT_EQ(add(guilds[0], -5), "SUCCESS");
    EXPECT_EQ(score(), 20) << "points are never taken away";
    EXPECT_EQ(add(guilds[1], 5), "NOT_GUILD_MEMBER");

    const auto opened =
        AnswerOf<ClaimRewardResponseDto>(Send(player, Plain("open", "CLAIM_GUILD_REWARD_FROM_GUILD", own)));
    EXPECT_TRUE(opened.rewardResult.has_value()) << "the full chest opens";
    EXPECT_EQ(score(), 0);

    ASSERT_EQ(add(guilds[0], 7), "SUCCESS");
    ASSERT_EQ(Outcome(Send(player, Cheat("clear", "CHEAT__CLEAR_GUILD_SCORE", own))), "SUCCESS");
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(Outcome(Send(player, Plain("uncheated", "CHEAT__ADD_GUILD_SCORE",
                                         fmt::format(R"({{"guildId":"{}","score":5}})", guilds[0])))),
              "not_allowed");
    EXPECT_EQ(score(), 0) << "a cheat needs the cheat flag";
}

TEST_F(GuildChallengeHandlers, ALostOrForfeitedDuelLeavesItsLineupStanding) {
    State(player);
    Travel(25 * kHourMs);
    const GuildChallengeBoutDto bout = Other(State(player)).bouts.at(0);
    const int hp = bout.encounters.at(0).currentHp;
    const struct {
        const char* name;
        const char* levelEndReason;
    } cases[] = {{"lost-at-zero", "LOSE"}, {"quit-at-zero", "QUIT"}};
    for (const auto& tried : cases) {
        const std::string event =
            ToJson(FailEncounterRequestDto{.locationId = "location_guild_challenge",
                                           .gameRoundId = tried.name,
                                           .damageDealt = hp,
                                           .levelPlayData = LevelPlayDataDto{.levelId = "guild_challenge_1",
                                                                             .turnsPlayed = TurnsFor(player, hp),
                                                                             .enemyHpLeft = 0,
                                                                             .damageDealt = hp,
                                                                             .levelEndReason = tried.levelEndReason,
                                                                             .enemyStartHp = hp}});
        ASSERT_EQ(Outcome(Duel(player, tried.name, bout.encounterSetId, 0)), "SUCCESS") << tried.name;
        Travel(TurnsFor(player, hp) * kTurnMs);
        ASSERT_EQ(Outcome(Send(player, Plain(std::string(tried.name) + "-end", "FAIL_LOCATION", event))), "SUCCESS")
            << tried.name;
        const GuildChallengeDto after = State(player);
        EXPECT_EQ(Other(after).bouts.at(0).encounters.at(0).currentHp, 1) << tried.name;
        EXPECT_EQ(Other(after).bouts.at(0).encounters.at(1).currentHp, bout.encounters.at(1).hp) << tried.name;
    }
}

TEST_F(GuildChallengeHandlers, TheDevelopersPairTwoGuildsFromNowAndTheirMembersGetTheRun) {
    ASSERT_EQ(Outcome(Send(player, Plain("make", "TEST__MAKE_GUILD", R"({"guildId":"guild-c"})"))), "SUCCESS");
    const httplib::Headers admin{{"Authorization", "Basic test-admin-key"}};
    const std::string body = fmt::format(
        R"({{"tournamentId":"gc-dev","guildIds":["{}","guild-c"],"phaseDuration":{{"minutes":30}},"numPlayPhases":1}})",
        guilds[0]);
    const auto refused = raw->client.Post("/addGuildChallengeTournament", body, "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401) << "the admin key is needed";
    const auto unknown = raw->client.Post("/addGuildChallengeTournament", admin,
                                          R"({"guildIds":["guild-c","no-such-guild"]})", "application/json");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 400);
    const auto paired = raw->client.Post("/addGuildChallengeTournament", admin, body, "application/json");
    ASSERT_TRUE(paired);
    ASSERT_EQ(paired->status, 200) << paired->body;

    liveEventId = "gc-dev";
    // A running device is told of the run by its id and fetches it with its challenge, before it asks for the state.
    const std::vector<ChannelEventDto> told = raw->UserChannel(player, 0);
    ASSERT_TRUE(std::ranges::any_of(told, [](const ChannelEventDto& event) {
        return event.type == "NewLiveEventAvailable" &&
               FromJson<NewLiveEventAvailableChannelEventDto>(event.data.text).liveEventIds ==
                   std::vector<std::string>{"gc-dev"};
    }));
    const auto fetched = AnswerOf<GetLiveEventsResponseDto>(
        Send(player, Plain("fetch", "GET_LIVE_EVENTS", R"({"liveEventIds":["gc-dev"]})")));
    ASSERT_EQ(fetched.liveEvents.size(), 1U);
    const LiveEventPlayerStateDto& run = fetched.liveEvents.front();
    ASSERT_TRUE(run.config && run.config->liveEventGameModes && run.config->liveEventGameModes->guildChallenge);
    EXPECT_EQ(Other(*run.config->liveEventGameModes->guildChallenge).guildId, "guild-c");

    const GuildChallengeDto message = State(player);
    EXPECT_EQ(Other(message).guildId, "guild-c");
    // Each defence starts at the top of the content's ladder (1000 for a team of 20), scaled to its bouts, as the
    // device scales the ladder that it reads the defence on.
    for (const GuildChallengeTeamDto* team : {&Own(message), &Other(message)}) {
        EXPECT_EQ(team->startFortification, static_cast<int>(1000 * team->bouts.size() / 20)) << team->guildId;
        EXPECT_EQ(team->fortification, team->startFortification) << team->guildId;
    }
    EXPECT_EQ(
        ServerLiveEvents::ReadMs(message.startDuelEndsOn) - ServerLiveEvents::ReadMs(message.preparationPhaseEndsOn),
        30 * 60 * 1000);
}

// On a day of the weekly run, which the guild has fought to its end, the developers' start from now and in five
// minutes: each a run of its own for the dates sent, in its preparation from its start, handed to the guild's other
// member too, where the run in sight came back with its ended challenge ("Victory" at once, 0 vs 0).
TEST_F(GuildChallengeHandlers, TheDevelopersStartNowAndInFiveMinutesIsANewRunInItsPreparationForTheWholeGuild) {
    ASSERT_NO_FATAL_FAILURE(JoinTheFirstOfNewGuilds({"guild-a", "guild-b"}));
    const Login second = raw->Register("second");
    ASSERT_NO_FATAL_FAILURE(Prepare(second, "guild-a"));
    // Saturday 4 May 2030, in the weekly run of Thursday 2 May, whose challenge the guild fights and has ended by
    // the developers' time travel.
    Travel(DateTime(2030, 5, 4, 12, 0, 0).ToUnixMilliseconds() - now);
    const auto start = [this](const std::string& name, int64_t startsOn) {
        return AnswerOf<CheatStartLiveEventResponseDto>(
                   Send(player,
                        Cheat(name, "CHEAT__START_LIVE_EVENT_2",
                              fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"",)"
                                          R"("startDate":"{}","endDate":"{}"}})",
                                          ServerGuildChallenge::kConfigId, startsOn, startsOn + 30 * kMinuteMs))))
            .liveEventId;
    };
    raw->State(second);
    const PlayerStateDto before = raw->State(player);
    const auto weekly = std::ranges::find_if(before.hero->liveEvents->liveEvents, [this](const auto& run) {
        return run.type == ServerGuildChallenge::kLiveEventType && run.liveEventId != liveEventId;
    });
    ASSERT_NE(weekly, before.hero->liveEvents->liveEvents.end()) << "the weekly run in sight";
    const std::string weeklyId = weekly->liveEventId;

    for (const int64_t delay : {int64_t{0}, 5 * kMinuteMs}) {
        SCOPED_TRACE(delay);
        const int64_t startsOn = now + delay;
        liveEventId = start(fmt::format("start-{}", delay), startsOn);
        EXPECT_NE(liveEventId, weeklyId) << "a run of its own";
        EXPECT_EQ(liveEventId, fmt::format("{}_at_{}", ServerGuildChallenge::kConfigId, startsOn));
        // The other member is told to fetch afresh every run it holds, the new one and the one given way among them,
        // since a fetch of the new one alone would leave the other under way on its device.
        std::optional<NewLiveEventAvailableChannelEventDto> told;
        for (const ChannelEventDto& event : raw->UserChannel(second, 0)) {
            if (event.type == "NewLiveEventAvailable") {
                const auto each = FromJson<NewLiveEventAvailableChannelEventDto>(event.data.text);
                if (std::ranges::find(each.liveEventIds, liveEventId) != each.liveEventIds.end()) {
                    told = each;
                }
            }
        }
        ASSERT_TRUE(told.has_value()) << "the guild's other member is told of the run";
        EXPECT_TRUE(told->refresh);
        const PlayerStateDto holding = raw->State(second);
        std::vector<std::string> heldIds;
        for (const LiveEventPlayerStateDto& run : holding.hero->liveEvents->liveEvents) {
            heldIds.push_back(run.liveEventId);
        }
        for (const LiveEventPreviewPlayerStateDto& preview : holding.hero->liveEvents->liveEventPreviews) {
            heldIds.push_back(preview.liveEventId);
        }
        std::vector<std::string> toldIds = told->liveEventIds;
        std::ranges::sort(toldIds);
        std::ranges::sort(heldIds);
        EXPECT_EQ(toldIds, heldIds) << "every run and preview that the member holds";
        const auto fetched = AnswerOf<GetLiveEventsResponseDto>(
            Send(second, Plain(fmt::format("fetch-{}", delay), "GET_LIVE_EVENTS",
                               ToJson(GetLiveEventsRequestDto{.liveEventIds = told->liveEventIds}))));
        const auto weeklyFetched =
            std::ranges::find(fetched.liveEvents, weeklyId, &LiveEventPlayerStateDto::liveEventId);
        ASSERT_NE(weeklyFetched, fetched.liveEvents.end());
        EXPECT_TRUE(weeklyFetched->claimed) << "the run in sight comes as given way";
        EXPECT_NE(std::ranges::find(fetched.liveEvents, liveEventId, &LiveEventPlayerStateDto::liveEventId),
                  fetched.liveEvents.end());

        Travel(delay + kMinuteMs);
        for (const Login* member : {static_cast<const Login*>(&player), &second}) {
            const GuildChallengeDto message = State(*member);
            EXPECT_EQ(ServerLiveEvents::ReadMs(message.preparationPhaseEndsOn), startsOn + 30 * kMinuteMs / 4)
                << "the first quarter prepares";
            EXPECT_EQ(ServerLiveEvents::ReadMs(message.startDuelEndsOn), startsOn + 20 * kMinuteMs);
            EXPECT_TRUE(message.winner.empty()) << "under way";
            EXPECT_FALSE(message.spectator) << "an opted-in member at its match fights";
            EXPECT_EQ(Own(message).score + Other(message).score, 0);
        }
        const PlayerStateDto after = raw->State(second);
        const auto held =
            std::ranges::find(after.hero->liveEvents->liveEvents, weeklyId, &LiveEventPlayerStateDto::liveEventId);
        ASSERT_NE(held, after.hero->liveEvents->liveEvents.end());
        EXPECT_TRUE(held->claimed) << "the run in sight gives way, or the device shows it first as the earliest";
    }
}

// Two members of one guild, the second of whom fetched each run while the back end's clock stood before its start (as
// a developer's time travel from a device that had not heard of another's leaves it for a while): the run comes
// without a challenge, and once it has started the second member's request finds the challenge that the first one's
// matched, run after run.
TEST_F(GuildChallengeHandlers, ASecondMemberWhoFetchedARunBeforeItsStartAsksAfterItAndGetsItsGuildsChallenge) {
    ASSERT_NO_FATAL_FAILURE(JoinTheFirstOfNewGuilds({"guild-a"}));
    const Login second = raw->Register("second");
    ASSERT_NO_FATAL_FAILURE(Prepare(second, "guild-a"));
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const int64_t startsOn = now + 7 * 24 * kHourMs * run;
        liveEventId =
            AnswerOf<CheatStartLiveEventResponseDto>(
                Send(second, Cheat(fmt::format("start-{}", run), "CHEAT__START_LIVE_EVENT_2",
                                   fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"",)"
                                               R"("startDate":"{}","endDate":"{}"}})",
                                               ServerGuildChallenge::kConfigId, startsOn, startsOn + 96 * kHourMs))))
                .liveEventId;
        ASSERT_FALSE(liveEventId.empty());
        const auto early = AnswerOf<GetLiveEventsResponseDto>(
            Send(second, Plain(fmt::format("early-{}", run), "GET_LIVE_EVENTS",
                               fmt::format(R"({{"liveEventIds":["{}"]}})", liveEventId))));
        ASSERT_EQ(early.liveEvents.size(), 1U);
        const LiveEventPlayerStateDto& held = early.liveEvents.front();
        EXPECT_FALSE(held.config && held.config->liveEventGameModes && held.config->liveEventGameModes->guildChallenge)
            << "a run that has not started has no challenge";

        ASSERT_EQ(Outcome(Send(player,
                               Cheat(fmt::format("own-start-{}", run), "CHEAT__START_LIVE_EVENT_2",
                                     fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"",)"
                                                 R"("startDate":"{}","endDate":"{}"}})",
                                                 ServerGuildChallenge::kConfigId, startsOn, startsOn + 96 * kHourMs)))),
                  "SUCCESS");
        Travel(startsOn + kHourMs - now);
        const GuildChallengeDto first = State(player);
        const GuildChallengeDto asked = State(second);
        EXPECT_EQ(asked.guildChallengeId, first.guildChallengeId) << "one challenge for the guild's run";
        EXPECT_EQ(Own(asked).guildId, "guild-a");
        EXPECT_EQ(Other(asked).guildId, Other(first).guildId);
    }
}

// A member who leaves its guild and joins another within a run is told of the run on its own channel, as its device
// let the run go as it left, and the run that it fetches carries its new guild's challenge.
TEST_F(GuildChallengeHandlers, AMemberWhoLeavesAndJoinsAnotherGuildInARunIsToldOfTheRunWithTheNewGuildsChallenge) {
    ASSERT_NO_FATAL_FAILURE(JoinTheFirstOfNewGuilds({"guild-a", "guild-b"}));
    const std::string before = Other(State(player)).guildId;
    ASSERT_EQ(Outcome(raw->Ask(player, "LEAVE_GUILD", R"({"guildId":"guild-a"})")), "SUCCESS");
    const std::vector<ChannelEventDto> earlier = raw->UserChannel(player, 0);
    const int64_t heard = earlier.empty() ? 0 : earlier.back().seq;
    ASSERT_EQ(Outcome(Send(player, Plain("join-b", "JOIN_GUILD_2", R"({"guildId":"guild-b"})"))), "SUCCESS");

    const std::vector<ChannelEventDto> told = raw->UserChannel(player, heard);
    EXPECT_TRUE(std::ranges::any_of(told, [&](const ChannelEventDto& event) {
        return event.type == "NewLiveEventAvailable" &&
               FromJson<NewLiveEventAvailableChannelEventDto>(event.data.text).liveEventIds ==
                   std::vector<std::string>{liveEventId};
    })) << "the joiner is told of the running challenge";
    const auto fetched = AnswerOf<GetLiveEventsResponseDto>(
        Send(player, Plain("fetch", "GET_LIVE_EVENTS", fmt::format(R"({{"liveEventIds":["{}"]}})", liveEventId))));
    ASSERT_EQ(fetched.liveEvents.size(), 1U);
    const LiveEventPlayerStateDto& run = fetched.liveEvents.front();
    ASSERT_TRUE(run.config && run.config->liveEventGameModes && run.config->liveEventGameModes->guildChallenge);
    const GuildChallengeDto& carried = *run.config->liveEventGameModes->guildChallenge;
    EXPECT_EQ(Own(carried).guildId, "guild-b");
    EXPECT_NE(Other(carried).guildId, "guild-b");
    EXPECT_FALSE(before.empty());
}

// A player who joins a guild after a developer's Start of the guild's own run takes that run, as the members did, in
// place of the weekly run in sight that it held: told to fetch every run it holds afresh, it is handed the guild's run
// with the guild's challenge, which it watches, and the run in sight as given way, where it was told of the run in
// sight alone, and its device showed that one, with none of the duels that its guild fought.
TEST_F(GuildChallengeHandlers, APlayerWhoJoinsAfterADevelopersStartTakesTheGuildsRunInPlaceOfTheRunInSight) {
    ASSERT_NO_FATAL_FAILURE(JoinTheFirstOfNewGuilds({"guild-a", "guild-b"}));
    const Login newcomer = raw->Register("newcomer");
    for (const EventResultDto& result : Results(
             raw->Batch(newcomer, {Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})"),
                                   Cheat("world", "CHEAT__SET_PROGRESS", R"({"locationIds":["world1_ms_0060"]})")}))) {
        ASSERT_EQ(Outcome(result), "SUCCESS");
    }
    // Saturday 4 May 2030, in the weekly run of Thursday 2 May, which the newcomer holds as every player does.
    Travel(DateTime(2030, 5, 4, 12, 0, 0).ToUnixMilliseconds() - now);
    const PlayerStateDto before = raw->State(newcomer);
    const auto weekly = std::ranges::find_if(before.hero->liveEvents->liveEvents, [](const auto& run) {
        return run.type == ServerGuildChallenge::kLiveEventType && !run.claimed;
    });
    ASSERT_NE(weekly, before.hero->liveEvents->liveEvents.end()) << "the weekly run in sight";
    const std::string weeklyId = weekly->liveEventId;
    const std::string guildsRun =
        AnswerOf<CheatStartLiveEventResponseDto>(
            Send(player, Cheat("start", "CHEAT__START_LIVE_EVENT_2",
                               fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"",)"
                                           R"("startDate":"{}","endDate":"{}"}})",
                                           ServerGuildChallenge::kConfigId, now, now + 30 * kMinuteMs))))
            .liveEventId;
    ASSERT_NE(guildsRun, weeklyId);
    State(player);

    const std::vector<ChannelEventDto> earlier = raw->UserChannel(newcomer, 0);
    const int64_t heard = earlier.empty() ? 0 : earlier.back().seq;
    ASSERT_EQ(Outcome(Send(newcomer, Plain("join", "JOIN_GUILD_2", R"({"guildId":"guild-a"})"))), "SUCCESS");
    std::optional<NewLiveEventAvailableChannelEventDto> told;
    for (const ChannelEventDto& event : raw->UserChannel(newcomer, heard)) {
        if (event.type == "NewLiveEventAvailable") {
            told = FromJson<NewLiveEventAvailableChannelEventDto>(event.data.text);
        }
    }
    ASSERT_TRUE(told.has_value()) << "the newcomer is told of the runs";
    EXPECT_TRUE(told->refresh);
    for (const std::string& id : {guildsRun, weeklyId}) {
        EXPECT_NE(std::ranges::find(told->liveEventIds, id), told->liveEventIds.end()) << id;
    }
    const auto fetched = AnswerOf<GetLiveEventsResponseDto>(
        Send(newcomer,
             Plain("fetch", "GET_LIVE_EVENTS", ToJson(GetLiveEventsRequestDto{.liveEventIds = told->liveEventIds}))));
    const auto weeklyFetched = std::ranges::find(fetched.liveEvents, weeklyId, &LiveEventPlayerStateDto::liveEventId);
    ASSERT_NE(weeklyFetched, fetched.liveEvents.end());
    EXPECT_TRUE(weeklyFetched->claimed) << "the run in sight comes as given way";
    const auto own = std::ranges::find(fetched.liveEvents, guildsRun, &LiveEventPlayerStateDto::liveEventId);
    ASSERT_NE(own, fetched.liveEvents.end()) << "the guild's run";
    EXPECT_FALSE(own->claimed);
    ASSERT_TRUE(own->config && own->config->liveEventGameModes && own->config->liveEventGameModes->guildChallenge);
    const GuildChallengeDto& carried = *own->config->liveEventGameModes->guildChallenge;
    EXPECT_EQ(Own(carried).guildId, "guild-a");
    EXPECT_TRUE(carried.spectator) << "a member who joins after the match watches";
    EXPECT_EQ(carried.guildChallengeId, State(player).guildChallengeId) << "the challenge that the guild fights";
}

/// Duels won by each of the two players, each against the other's bout, and the guild that leads and wins.
struct TieCase {
    const char* name;
    int playerWins;
    int rivalWins;
    const char* leader;
};

class GuildChallengeLeader : public GuildChallengeHandlers, public testing::WithParamInterface<TieCase> {};

// The leader that each duel's end and each message name is the guild that the end makes the winner, for a lead and
// for a tie, at 0 or after both guilds wiped each other (of the same scores and duels won: the guild that asked
// first), and each member's message and own channel tell it the one result.
TEST_P(GuildChallengeLeader, EachDuelsEndAndMessageNameTheGuildThatTheEndMakesTheWinner) {
    const TieCase& tie = GetParam();
    ASSERT_NO_FATAL_FAILURE(JoinTheFirstOfNewGuilds({"guild-a", "guild-b"}));
    Login rival = SecondMemberOfTheRun("guild-b", "rival");
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(State(player).myTeam, "team1") << "the guild that asks first";
    const GuildChallengeDto theirs = State(rival);
    ASSERT_EQ(theirs.myTeam, "team2");
    Travel(25 * kHourMs);
    const auto boutOf = [](const GuildChallengeDto& message, const std::string& userId) {
        for (const GuildChallengeBoutDto& bout : Other(message).bouts) {
            if (bout.opponent && bout.opponent->userId == userId) {
                return bout.encounterSetId;
            }
        }
        return std::string();
    };
    const struct {
        const Login* attacker;
        std::string bout;
        int wins;
    } sides[] = {{&player, boutOf(State(player), rival.userId), tie.playerWins},
                 {&rival, boutOf(State(rival), player.userId), tie.rivalWins}};
    for (const auto& side : sides) {
        ASSERT_FALSE(side.bout.empty());
        for (int line = 0; line < side.wins; ++line) {
            const std::string round = fmt::format("{}-{}", side.attacker->userId, line);
            ASSERT_EQ(Outcome(Duel(*side.attacker, round, side.bout, line)), "SUCCESS");
            ASSERT_EQ(Outcome(End(*side.attacker, round, true, 0)), "SUCCESS");
        }
    }

    const GuildChallengeDto fought = State(player);
    if (tie.playerWins == tie.rivalWins) {
        ASSERT_EQ(fought.team1->score, fought.team2->score) << "the two defences score alike";
    }
    // The last duel's end names the leader, as both members' messages do.
    const GetChannelEventsResponseDto told =
        raw->Poll(rival, {{.name = theirs.events->channelId, .seq = theirs.events->lastEventId}});
    const auto* events = told.events.Find(theirs.events->channelId);
    if (tie.playerWins + tie.rivalWins > 0) {
        ASSERT_NE(events, nullptr);
        ASSERT_FALSE(events->empty());
        EXPECT_EQ(events->back().type, "GUILD_CHALLENGE_ENCOUNTER_ENDED_EVENT");
        EXPECT_EQ(FromJson<ChallengeEncounterEndedGuildEventDto>(events->back().data.text).winningTeam, tie.leader);
    }
    EXPECT_EQ(fought.winningTeam, tie.leader);
    EXPECT_EQ(State(rival).winningTeam, tie.leader);

    Travel(72 * kHourMs);
    const struct {
        const Login* member;
        const char* team;
    } members[] = {{&player, "team1"}, {&rival, "team2"}};
    for (const auto& member : members) {
        const GuildChallengeDto ended = State(*member.member);
        EXPECT_EQ(ended.myTeam, member.team);
        EXPECT_EQ(ended.winner, tie.leader) << member.team;
        EXPECT_EQ(ended.winningTeam, tie.leader) << member.team;
        const std::vector<ChannelEventDto> own = raw->UserChannel(*member.member, 0);
        const auto end = std::ranges::find(own, "GuildChallengeEnded", &ChannelEventDto::type);
        ASSERT_NE(end, own.end()) << member.team;
        EXPECT_EQ(FromJson<ChallengeEndedGuildEventDto>(end->data.text).victory, ended.winner == member.team)
            << member.team;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GuildChallengeLeader,
                         testing::Values(TieCase{"Lead", 0, 1, "team2"}, TieCase{"TieAtZero", 0, 0, "team1"},
                                         TieCase{"TieAfterWipeOuts", 3, 3, "team1"}),
                         [](const testing::TestParamInfo<TieCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grix
