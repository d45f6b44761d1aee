// The back end killed while a donation, a boss bomb, a guild challenge's duel and an arena duel's result are applied
// and their answers are still on the way, and while a chat line is said: after the restart the clients send again
// what was never answered, and each was applied once; the channels go on without a gap, and both members of the
// guild see the one guild.

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <signal.h>

#include "messages/channels/GuildChannelEvents.h"
#include "messages/requests/SocialRequests.h"
#include "messages/responses/GuildResponses.h"
#include "messages/responses/PvpResponses.h"
#include "messages/state/PvpStateDto.h"
#include "tools/integration/SocialSuite.h"

namespace grix {
namespace {

using namespace servertest;
using namespace std::chrono_literals;

constexpr const char* kAdminKeyVariable = "GRIX_ADMIN_AUTHENTICATION_KEY";
constexpr const char* kAdminKey = "social-suite-admin-key";
constexpr const char* kDonationEvent =
    R"({"productId":"product_guild_donation","purchaseContext":{"amount":1,"costs":{"currency_gold":1000}}})";
constexpr const char* kChallenge = "in-flight-challenge";

/// The answers that a back end started with these arguments holds back for ever, once it has applied their events.
const std::vector<std::string> kHeldAnswers = {"--delay-answer", "PURCHASE_PRODUCT_3=never",
                                               "--delay-answer", "USE_GUILD_BOSS_BOMB=never",
                                               "--delay-answer", "COMPLETE_LOCATION_3=never"};

class SocialSuiteInFlight : public testing::Test {
public:
    // Runs before the first fixture is built, which matters because the fixture's back end starts
    // in a member initialiser and must find the key already in the environment.
    static void SetUpTestSuite() {
        const char* before = std::getenv(kAdminKeyVariable);
        // Copied into a string, since the setenv below may invalidate the pointer that getenv
        // gave. An unset variable becomes nullopt, distinct from one set to an empty text, so that
        // the teardown can restore either.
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
    /// A back end on the same data folder and port as the one before, started with the arguments.
    void Restart(const std::vector<std::string>& more = {}) {
        // Naming the same port lets the players' clients, which were built with it, reach the new
        // process, and the same folder gives it what the former one stored.
        std::vector<std::string> arguments = {
            "--port", std::to_string(port), "--data-dir", folder.Path().string(), "--poll-seconds",
            "1",      "--allow-cheats"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        // The old process has to go first. With the assignment alone, the new one would be started
        // while the old still held the port and the folder.
        server.reset();
        server = std::make_unique<ServerProcess>(ProjectFolders::Build() / "bin" / "grix-server", arguments);
    }
    void Kill() {
        // SIGKILL cannot be caught, so the back end gets no chance to finish or write anything;
        // what it knows after Restart is what it had already stored.
        kill(server->Pid(), SIGKILL);
        server.reset();
    }

    static void Ready(SocialPlayer& player) {
        for (const GameEvent& event :
             {Cheat("gold", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":100000})"),
              Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})"),
              Cheat("world", "CHEAT__SET_PROGRESS", R"({"locationIds":["world1_ms_0060"]})")}) {
            ASSERT_EQ(Outcome(player.Send(event)), "SUCCESS");
        }
        SetArenaLineup(player);
    }

    // The back end is told the total offset, not the step: the test's two calls send 86460 and
    // then 86460 + 1860 = 88320. The total is also part of the event's id, so the two calls have
    // different ids.
    void Travel(int64_t seconds) {
        offset += seconds;
        ASSERT_EQ(Outcome(first.Send(Cheat(fmt::format("travel-{}", offset), "CHEAT__SET_DEBUG_DATA",
                                           fmt::format(R"({{"offsetBySeconds":{}}})", offset)))),
                  "SUCCESS");
    }

    GuildChallengeDto Challenge(SocialPlayer& player) {
        const EventResultDto result =
            player.Send("GET_GUILD_CHALLENGE_STATE", fmt::format(R"({{"liveEventId":"{}"}})", kChallenge));
        EXPECT_EQ(Outcome(result), "SUCCESS");
        return FromJson<GetGuildChallengeStateResponseDto>(result.eventResponseData.text)
            .guildChallenge.value_or(GuildChallengeDto());
    }

    /// The events of a channel from its first kept one, numbered without a gap.
    static std::vector<ChannelEventDto> Gapless(SocialPlayer& player, const std::string& channel) {
        GetChannelEventsResponseDto told;
        EXPECT_EQ(player.Poll({{.name = channel, .seq = 0}}, &told), 200);
        const std::vector<ChannelEventDto>* events = told.events.Find(channel);
        if (events == nullptr) {
            return {};
        }
        // The first number may be anything, as the list begins at the oldest event kept. After it
        // each must be one higher: 7, 8, 9 passes and 7, 9 fails. A list of one event has nothing
        // to compare.
        for (size_t index = 1; index < events->size(); ++index) {
            EXPECT_EQ((*events)[index].seq, (*events)[index - 1].seq + 1) << channel;
        }
        return *events;
    }

    // The order of these members matters: the server needs the folder, the port is read from the
    // server's URL, and the players need the port. Destruction runs the other way, so the back end
    // is gone before its folder.
    TempFolder folder;
    // Port 0 lets the system choose a free port; Restart then names the number that was chosen.
    std::unique_ptr<ServerProcess> server =
        std::make_unique<ServerProcess>(ProjectFolders::Build() / "bin" / "grix-server",
                                        std::vector<std::string>{"--port", "0", "--data-dir", folder.Path().string(),
                                                                 "--poll-seconds", "1", "--allow-cheats"});
    int port = std::stoi(server->Url().substr(server->Url().rfind(':') + 1));
    SocialPlayer first{port, "first secret"};
    SocialPlayer second{port, "second secret"};
    SocialPlayer third{port, "third secret"};
    int64_t offset = 0;
};

// Prepares two guilds, a challenge between them and two started duels, then sends five events to a
// back end that applies them without answering. After the kill and a restart the same five are
// sent with the same ids, and the totals, the rating, the boss's blows and the channels must show
// each of them once.
TEST_F(SocialSuiteInFlight, WhatWasInFlightAsTheBackEndWasKilledIsAppliedOnceAfterTheRestart) {
    for (SocialPlayer* player : {&first, &second, &third}) {
        Ready(*player);
    }
    const std::string alpha = first.Found("Alpha Hall");
    ASSERT_EQ(second.Join(alpha), "SUCCESS");
    const std::string beta = third.Found("Beta Hall");
    // A newcomer's donations and bombs wait a day.
    Travel(24 * 60 * 60 + 60);
    const httplib::Headers admin{{"Authorization", std::string("Basic ") + kAdminKey}};
    const auto paired = first.client.client.Post(
        "/addGuildChallengeTournament", admin,
        fmt::format(R"({{"tournamentId":"{}","guildIds":["{}","{}"],"phaseDuration":{{"minutes":30}},)"
                    R"("numPlayPhases":1}})",
                    kChallenge, alpha, beta),
        "application/json");
    ASSERT_TRUE(paired && paired->status == 200);
    Challenge(first);
    // One minute more than the phase duration given above, so the next look falls past the first
    // phase.
    Travel(31 * 60);

    // Both duels begun, on the back end as it runs before the kill.
    const GuildChallengeDto challenge = Challenge(first);
    ASSERT_TRUE(challenge.team1 && challenge.team2);
    // myTeam tells which side first is on, and the duel is fought against a bout of the other. The
    // reference points into challenge, which lives to the end of the test.
    const GuildChallengeTeamDto& rival = challenge.myTeam == "team1" ? *challenge.team2 : *challenge.team1;
    std::string bout;
    for (const GuildChallengeBoutDto& each : rival.bouts) {
        if (each.opponent && each.opponent->userId == third.login.userId) {
            // The set id of the bout in which third is the opponent. It starts the duel, and at
            // the end it finds the same bout again as third sees it.
            bout = each.encounterSetId;
        }
    }
    ASSERT_FALSE(bout.empty());
    ASSERT_EQ(Outcome(first.Send(Plain("challenge-start", "START_LOCATION_3",
                                       ToJson(StartEncounterRequestDto{.locationId = "location_guild_challenge",
                                                                       .encounterIndex = 0,
                                                                       .gameRoundId = "challenge-round",
                                                                       .encounterSetId = bout,
                                                                       .liveEventId = kChallenge})))),
              "SUCCESS");
    const auto offered = first.Send(Plain("offer", "GET_PVPS_3", R"({"leaguesVersion":""})"));
    const auto offer = FromJson<GetPvpEncountersResponseDto>(offered.eventResponseData.text);
    ASSERT_TRUE(offer.pvpState && !offer.pvpState->pvpEncounters.empty());
    ASSERT_EQ(
        Outcome(first.Send(Plain("arena-start", "START_LOCATION_3",
                                 ToJson(StartEncounterRequestDto{.locationId = "location_pvp",
                                                                 .encounterIndex = 0,
                                                                 .gameRoundId = "arena-round",
                                                                 .encounterSetId = offer.pvpState->encounterSetId})))),
        "SUCCESS");
    // Read after the duel's start and before its end, so the later difference is due to the result
    // alone. The gain below is that of encounter 0, the one started.
    const int rating = first.ArenaRating();
    const int gain = offer.pvpState->pvpEncounters[0].ratingGain;
    const GetGuildStateResponseDto raid = first.Guild(alpha);
    ASSERT_TRUE(raid.guild->guildBossGameMode && raid.guild->guildBossGameMode->currentSet);
    const CurrentGuildBossSetDto set = *raid.guild->guildBossGameMode->currentSet;
    const int challengeScoreBefore = (challenge.myTeam == "team1" ? *challenge.team1 : *challenge.team2).score;

    // The back end that applies each of these and never answers.
    Restart(kHeldAnswers);
    // The ids are fixed here once and the same list is sent before and after the kill, so a repeat
    // can be known by its id. The two donations have the same content and differ by id and sender.
    const std::vector<std::pair<SocialPlayer*, GameEvent>> inFlight = {
        {&first, Plain("first-donation", "PURCHASE_PRODUCT_3", kDonationEvent)},
        {&second, Plain("second-donation", "PURCHASE_PRODUCT_3", kDonationEvent)},
        {&first,
         Plain("bomb", "USE_GUILD_BOSS_BOMB",
               ToJson(UseGuildBossBombRequestDto{.guildId = alpha,
                                                 .setId = set.setId,
                                                 .encounterId = fmt::format("{}", set.encounters.at(0).encounterId)}))},
        {&first, DuelWon("challenge-end", "challenge-round", "location_guild_challenge", "guild_challenge_1")},
        {&first, DuelWon("arena-end", "arena-round")},
    };
    std::vector<std::thread> sending;
    for (const auto& [player, event] : inFlight) {
        // The player and the event are copied into each thread, because the loop's names end with
        // their round. Each thread has a client of its own, as its request blocks until the kill.
        sending.emplace_back([&, player, event] {
            RawClient client(port);
            // Longer than the wait of about 20.5 seconds at most below, so a request is cut off by
            // the kill and not by its own time limit.
            client.client.set_read_timeout(30s);
            const auto answer = client.Batch(player->login, {event});
            EXPECT_FALSE(answer && answer->status == 200) << event.gameEventType << " was answered";
        });
    }
    // Chat is not among the held answers, so this line is answered before the kill and must be
    // found again after it.
    EXPECT_EQ(Outcome(second.Ask("SEND_GUILD_CHAT_MESSAGE_2", ToJson(SendGuildChatMessageRequestDto{
                                                                  .guildId = alpha, .message = "Before the fall"}))),
              "SUCCESS");
    // Every event is applied, as the guild's state shows, before the back end is killed.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // The donations reach 2000, two of 1000, and the rating changes once the arena duel is
    // applied. Running out of time is no failure here; the checks after the restart decide.
    while (std::chrono::steady_clock::now() < deadline &&
           (first.Guild(alpha).guild->donations->totalDonated < 2000 || first.ArenaRating() == rating)) {
        std::this_thread::sleep_for(100ms);
    }
    // The loop above does not look at the bomb or the challenge's duel, so this leaves some time
    // for them.
    std::this_thread::sleep_for(500ms);
    Kill();
    for (std::thread& thread : sending) {
        // Joined after the kill, since a held request ends when its connection breaks; joining
        // earlier would wait for the 30-second limit.
        thread.join();
    }

    // The back end again, as it normally runs: each client sends what was never answered, with its own id.
    Restart();
    for (const auto& [player, event] : inFlight) {
        SCOPED_TRACE(event.eventId);
        EXPECT_EQ(Outcome(player->Send(event)), "SUCCESS") << "answered as it was applied";
    }
    const GetGuildStateResponseDto seenByFirst = first.Guild(alpha);
    const GetGuildStateResponseDto seenBySecond = second.Guild(alpha);
    EXPECT_EQ(seenByFirst.guild->donations->totalDonated, 2000) << "each donation once";
    for (const GuildMemberDto& member : seenByFirst.guild->members) {
        // A donation applied again when it was resent would show 2000 here and lift the guild's
        // total to 3000 or more.
        EXPECT_EQ(member.totalDonated.value_or(0), 1000) << member.userId;
    }
    EXPECT_EQ(ToJson(seenByFirst.guildEventsState), ToJson(seenBySecond.guildEventsState));
    const auto members = [](const GuildStateDto& guild) {
        std::vector<std::string> each;
        for (const GuildMemberDto& member : guild.members) {
            // Each look at the guild is the member's last act, so that alone differs between two looks.
            each.push_back(
                fmt::format("{} {} {} {}", member.userId, member.role, member.totalDonated.value_or(0), member.level));
        }
        return each;
    };
    EXPECT_EQ(members(*seenByFirst.guild), members(*seenBySecond.guild)) << "one guild to both";
    EXPECT_EQ(seenByFirst.guild->name, seenBySecond.guild->name);
    EXPECT_EQ(first.ArenaRating(), rating + gain) << "the duel's result once";
    // Looks at each encounter of the set, not just the one aimed at, so a second blow that landed
    // elsewhere would be counted too.
    int bombs = 0;
    for (const GuildBossEncounterDto& encounter : seenByFirst.guild->guildBossGameMode->currentSet->encounters) {
        bombs += static_cast<int>(std::ranges::count(encounter.battleContributions, std::string("Bomb"),
                                                     &GuildBossBattleContributionDto::damageType));
    }
    EXPECT_EQ(bombs, 1) << "the bomb struck once";
    // Read as third, whose own team is the one attacked. The attackers are therefore first's team,
    // the one whose score was saved from first's side before the kill.
    const GuildChallengeDto after = Challenge(third);
    const GuildChallengeTeamDto& defended = after.myTeam == "team1" ? *after.team1 : *after.team2;
    const GuildChallengeTeamDto& attackers = after.myTeam == "team1" ? *after.team2 : *after.team1;
    EXPECT_GT(attackers.score, challengeScoreBefore) << "the challenge's duel counted";
    int ended = 0;
    for (const ChannelEventDto& event : Gapless(third, after.events->channelId)) {
        // The comparison adds 1 for each event of this type; a result applied again when it was
        // resent would bring the count to 2.
        ended += event.type == "GUILD_CHALLENGE_ENCOUNTER_ENDED_EVENT";
    }
    EXPECT_EQ(ended, 1) << "the duel's end told once";
    for (const GuildChallengeBoutDto& each : defended.bouts) {
        if (each.encounterSetId == bout) {
            EXPECT_EQ(each.encounters.at(0).currentHp, 0);
        }
    }

    // Each channel goes on at its next number, the same to both members, and the line said before the kill is there.
    for (const char* channel : {"guild", "guildchat", "guildboss"}) {
        SCOPED_TRACE(channel);
        const std::vector<ChannelEventDto> toFirst = Gapless(first, channel);
        EXPECT_EQ(ToJson(toFirst), ToJson(Gapless(second, channel)));
        if (std::string(channel) == "guildchat") {
            ASSERT_FALSE(toFirst.empty());
            EXPECT_EQ(toFirst.back().GetEventData<BasicGuildEventDto>()->content, "Before the fall");
            const EventResultDto said =
                first.Ask("SEND_GUILD_CHAT_MESSAGE_2",
                          ToJson(SendGuildChatMessageRequestDto{.guildId = alpha, .message = "After the restart"}));
            // The numbering resumes from what was stored: if the line said before the kill was
            // number 5, the new one is 6, with no number used twice or skipped.
            EXPECT_EQ(*FromJson<SendGuildChatMessageResponseDto>(said.eventResponseData.text)
                           .guildEventsState->guildChatEventId,
                      toFirst.back().seq + 1);
        }
    }
}

}  // namespace
}  // namespace grix
