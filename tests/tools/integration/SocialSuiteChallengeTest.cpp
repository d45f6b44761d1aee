// Two players of two guilds in one guild challenge, each on a client of their own: each sees the other's duel in the
// bout and the score, as the other's back end tells it, and no third guild hears their duels.

#include <cstdlib>
#include <optional>
#include <string>

#include <gmock/gmock.h>

#include "messages/channels/ChannelEventDto.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/EncounterRequests.h"
#include "server/ServerGuildChallenge.h"
#include "tools/integration/SocialSuite.h"

namespace grix {
namespace {

using namespace servertest;

constexpr const char* kAdminKeyVariable = "GRIX_ADMIN_AUTHENTICATION_KEY";
constexpr const char* kAdminKey = "social-suite-admin-key";
constexpr const char* kUnits = R"(["unit_nisse","unit_bear","unit_landwight","unit_beaver_warrior"])";

class SocialSuiteChallenge : public SocialSuite {
public:
    // The developers' pairing needs the admin key, which the back end takes from its environment as it starts.
    static void SetUpTestSuite() {
        const char* before = std::getenv(kAdminKeyVariable);
        keyBefore = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
        setenv(kAdminKeyVariable, kAdminKey, 1);
    }
    // The key that the process had before, for the tests after these.
    static void TearDownTestSuite() {
        if (keyBefore) {
            setenv(kAdminKeyVariable, keyBefore->c_str(), 1);
        } else {
            unsetenv(kAdminKeyVariable);
        }
    }
    static inline std::optional<std::string> keyBefore;

protected:
    void SetUp() override {
        for (Player* player : {&first, &second, &third}) {
            Prepare(*player);
        }
        // The two guilds are there before the run starts, so that the first to ask meets the other.
        alpha = first.Found("Alpha Hall");
        beta = second.Found("Beta Hall");
        // A developer's challenge of the two guilds: half an hour to prepare, and half an hour to fight.
        const httplib::Headers admin{{"Authorization", std::string("Basic ") + kAdminKey}};
        const auto paired = first.client.client.Post(
            "/addGuildChallengeTournament", admin,
            fmt::format(R"({{"tournamentId":"{}","guildIds":["{}","{}"],"phaseDuration":{{"minutes":30}},)"
                        R"("numPlayPhases":1}})",
                        liveEventId, alpha, beta),
            "application/json");
        ASSERT_TRUE(paired);
        ASSERT_EQ(paired->status, 200) << paired->body;
        // A third guild of a real player, founded once the two have met.
        gamma = third.Found("Gamma Hall");
    }

    static void Prepare(Player& player) {
        for (const GameEvent& event :
             {Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})"),
              Cheat("units", "CHEAT__UNLOCK_UNITS", fmt::format(R"({{"unitIds":{}}})", kUnits)),
              Cheat("world", "CHEAT__SET_PROGRESS", R"({"locationIds":["world1_ms_0060"]})")}) {
            ASSERT_EQ(Outcome(player.Send(event)), "SUCCESS");
        }
    }

    std::string Named() const { return fmt::format(R"({{"liveEventId":"{}"}})", liveEventId); }

    GuildChallengeDto State(Player& player) {
        const EventResultDto result = player.Send("GET_GUILD_CHALLENGE_STATE", Named());
        EXPECT_EQ(Outcome(result), "SUCCESS");
        const auto answer = FromJson<GetGuildChallengeStateResponseDto>(
            result.eventResponseData.text.empty() ? "{}" : result.eventResponseData.text);
        return answer.guildChallenge.value_or(GuildChallengeDto());
    }

    /// The back end's clock, moved on for every player and shared record.
    void Travel(Player& player, int64_t seconds) {
        ASSERT_EQ(Outcome(player.Send(Cheat(fmt::format("travel-{}", ++player.sent), "CHEAT__SET_DEBUG_DATA",
                                            fmt::format(R"({{"offsetBySeconds":{}}})", seconds)))),
                  "SUCCESS");
    }

    /// A duel against the other team's member's first line-up, won as the developers win it.
    void WinDuel(Player& attacker, const GuildChallengeDto& seen, const std::string& defenderId,
                 const std::string& round) {
        const GuildChallengeTeamDto& other = Other(seen);
        std::string bout;
        for (const GuildChallengeBoutDto& each : other.bouts) {
            if (each.opponent && each.opponent->userId == defenderId) {
                bout = each.encounterSetId;
            }
        }
        ASSERT_FALSE(bout.empty()) << "the other player defends a bout";
        ASSERT_EQ(Outcome(attacker.Send(Plain(round + "-start", "START_LOCATION_3",
                                              ToJson(StartEncounterRequestDto{.locationId = "location_guild_challenge",
                                                                              .encounterIndex = 0,
                                                                              .gameRoundId = round,
                                                                              .encounterSetId = bout,
                                                                              .liveEventId = liveEventId})))),
                  "SUCCESS");
        ASSERT_EQ(
            Outcome(attacker.Send(DuelWon(round + "-end", round, "location_guild_challenge", "guild_challenge_1"))),
            "SUCCESS");
    }

    static const GuildChallengeTeamDto& Own(const GuildChallengeDto& message) {
        return message.myTeam == "team1" ? *message.team1 : *message.team2;
    }
    static const GuildChallengeTeamDto& Other(const GuildChallengeDto& message) {
        return message.myTeam == "team1" ? *message.team2 : *message.team1;
    }
    static const GuildChallengeBoutDto* BoutOf(const GuildChallengeTeamDto& team, const std::string& userId) {
        for (const GuildChallengeBoutDto& bout : team.bouts) {
            if (bout.opponent && bout.opponent->userId == userId) {
                return &bout;
            }
        }
        return nullptr;
    }

    /// The duel events told on the challenge's channel after the number that the message gave.
    static std::vector<std::string> Told(Player& player, const GuildChallengeDto& seen) {
        GetChannelEventsResponseDto told;
        EXPECT_EQ(player.Poll({{.name = seen.events->channelId, .seq = seen.events->lastEventId}}, &told), 200);
        std::vector<std::string> types;
        if (const std::vector<ChannelEventDto>* events = told.events.Find(seen.events->channelId)) {
            for (const ChannelEventDto& event : *events) {
                types.push_back(event.type);
            }
        }
        return types;
    }

    Player third{port, "third secret"};
    std::string alpha;
    std::string beta;
    std::string gamma;
    std::string liveEventId = "social-suite-challenge";
};

TEST_F(SocialSuiteChallenge, EachPlayerSeesTheOthersDuelInTheBoutAndTheScoreAndNoThirdGuildHearsIt) {
    const GuildChallengeDto firstPrepared = State(first);
    const GuildChallengeDto secondPrepared = State(second);
    ASSERT_TRUE(firstPrepared.team1 && firstPrepared.team2);
    EXPECT_EQ(Own(firstPrepared).guildId, alpha);
    EXPECT_EQ(Other(firstPrepared).guildId, beta) << "two guilds of real players meet";
    EXPECT_EQ(secondPrepared.guildChallengeId, firstPrepared.guildChallengeId);
    ASSERT_TRUE(firstPrepared.events && secondPrepared.events);
    EXPECT_EQ(firstPrepared.events->channelId, secondPrepared.events->channelId);
    const std::string matchChannel = firstPrepared.events->channelId;

    // A member of a third guild, naming the challenge's channel or either guild's line-up channel, hears nothing.
    for (const std::string& channel :
         {matchChannel, ServerGuildChallenge::TeamChannel(alpha), ServerGuildChallenge::TeamChannel(beta)}) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(third.Poll({{.name = channel, .seq = 0}}), 403);
    }

    Travel(first, 31 * 60);
    const GuildChallengeDto firstSees = State(first);
    const GuildChallengeDto secondSees = State(second);

    // The first player's duel: the second sees its own bout's line-up down and the other team's score.
    WinDuel(first, firstSees, second.login.userId, "first-duel");
    const GuildChallengeDto afterFirst = State(second);
    const GuildChallengeBoutDto* defended = BoutOf(Own(afterFirst), second.login.userId);
    ASSERT_NE(defended, nullptr);
    EXPECT_EQ(defended->encounters.at(0).currentHp, 0);
    ASSERT_TRUE(defended->encounters.at(0).mostDamageEntry.has_value());
    EXPECT_EQ(defended->encounters.at(0).mostDamageEntry->userId, first.login.userId);
    EXPECT_GT(Other(afterFirst).score, 0);
    EXPECT_EQ(Other(afterFirst).score, Own(State(first)).score) << "both see the one score";
    EXPECT_THAT(Told(second, secondSees), testing::ElementsAre("GUILD_CHALLENGE_ENCOUNTER_STARTED_EVENT",
                                                               "GUILD_CHALLENGE_ENCOUNTER_ENDED_EVENT"));

    // And the second player's duel back: the first sees its bout and both scores as the second does.
    WinDuel(second, afterFirst, first.login.userId, "second-duel");
    const GuildChallengeDto firstAfter = State(first);
    const GuildChallengeDto secondAfter = State(second);
    const GuildChallengeBoutDto* attacked = BoutOf(Own(firstAfter), first.login.userId);
    ASSERT_NE(attacked, nullptr);
    EXPECT_EQ(attacked->encounters.at(0).currentHp, 0);
    EXPECT_EQ(attacked->encounters.at(0).mostDamageEntry->userId, second.login.userId);
    EXPECT_GT(Own(secondAfter).score, 0);
    EXPECT_EQ(Own(firstAfter).score, Other(secondAfter).score);
    EXPECT_EQ(Other(firstAfter).score, Own(secondAfter).score);
    EXPECT_EQ(Own(firstAfter).fortification, Other(secondAfter).fortification);
    EXPECT_EQ(Told(first, firstSees).size(), 4u) << "both duels, on the one channel of both guilds";

    // Neither challenge chat line crosses to the third guild, whose own channel holds at most the notice of its own
    // clash.
    ASSERT_EQ(Outcome(first.Ask("SEND_GUILD_CHALLENGE_CHAT_MESSAGE",
                                ToJson(SendGuildChatMessageRequestDto{.guildId = alpha, .message = "Well fought"}))),
              "SUCCESS");
    GetChannelEventsResponseDto heard;
    ASSERT_EQ(third.Poll({{.name = "guildchallengechat", .seq = 0}}, &heard), 200);
    if (const auto* lines = heard.events.Find("guildchallengechat")) {
        for (const ChannelEventDto& line : *lines) {
            EXPECT_EQ(line.type, "GuildChallengeStarted");
        }
    }
}

}  // namespace
}  // namespace grix
