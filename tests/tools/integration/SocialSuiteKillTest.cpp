// The back end killed without warning while two players of one guild chat, donate, bomb their guild's boss and duel in
// the arena, each on a client of their own. After each restart, with the events never answered sent again as the
// client's queue sends them, each action was applied once or not at all, the guild's channels go on without a gap, and
// both players see the one guild, as the back end keeps it.
//
// GRIX_SOCIAL_KILLS sets how many kills the session takes (a few by default, a hundred for a long run).

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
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

constexpr int64_t kDaySeconds = 24 * 60 * 60;
constexpr int kDonation = 1000;
constexpr const char* kDonationEvent =
    R"({"productId":"product_guild_donation","purchaseContext":{"amount":1,"costs":{"currency_gold":1000}}})";

int Kills() {
    const char* asked = std::getenv("GRIX_SOCIAL_KILLS");
    return asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : 4;
}

/// One player as its client keeps it: its login, the events sent and not yet answered, and what each answer said.
struct Member {
    std::string secret;
    Login login;
    std::vector<GameEvent> unanswered;
    /// The final answer to each event, by its id.
    std::map<std::string, EventResultDto> answered;
    /// The chat lines that the back end said it kept, by text, with their numbers; and every line ever sent.
    std::map<std::string, int64_t> said;
    std::set<std::string> sent;
    /// The arena's rating as the day's play began, and what each duel's end since would raise it by, by its id.
    int ratingFrom = 0;
    std::map<std::string, int> gains;
    /// The set that each bomb was thrown at, by the bomb's id.
    std::map<std::string, std::string> bombSets;
    int64_t sequence = 0;

    std::string NextId(const std::string& kind) { return fmt::format("{}-{}", kind, ++sequence); }
};

/// A back end run as a program on one data folder, killed and started again.
class KilledServer {
public:
    explicit KilledServer(const TempFolder& folder) : folder(folder) { Start(); }

    void Start() {
        process = std::make_unique<ServerProcess>(
            ProjectFolders::Build() / "bin" / "grix-server",
            std::vector<std::string>{"--port", "0", "--data-dir", folder.Path().string(), "--poll-seconds", "1",
                                     "--allow-cheats", "--bots", "40"});
        port = std::stoi(process->Url().substr(process->Url().rfind(':') + 1));
    }
    void Kill() {
        kill(process->Pid(), SIGKILL);
        process.reset();
    }

    const TempFolder& folder;
    std::unique_ptr<ServerProcess> process;
    int port = 0;
};

class SocialSuiteKill : public testing::Test {
protected:
    /// Sends the events, keeping them until they are answered; false when the back end gave no answer.
    bool Send(RawClient& client, Member& member, std::vector<GameEvent> events) {
        for (const GameEvent& event : events) {
            member.unanswered.push_back(event);
        }
        const auto answer = client.Batch(member.login, events);
        if (!answer || answer->status != 200) {
            return false;
        }
        for (const EventResultDto& result : Results(answer)) {
            member.answered[result.eventId] = result;
            std::erase_if(member.unanswered, [&](const GameEvent& event) { return event.eventId == result.eventId; });
        }
        return true;
    }

    /// The player's session on the back end as it now runs, and every event never answered sent again.
    void Reconnect(RawClient& client, Member& member) {
        const EventResultDto connected = client.Connect(member.login.userId, member.secret);
        ASSERT_EQ(Outcome(connected), "SUCCESS");
        member.login.sessionId = FromJson<ConnectResponseDto>(connected.eventResponseData.text).userData.sessionId;
        const std::vector<GameEvent> again = member.unanswered;
        member.unanswered.clear();
        resent += static_cast<int>(again.size());
        if (!again.empty()) {
            ASSERT_TRUE(Send(client, member, again));
            ASSERT_TRUE(member.unanswered.empty());
        }
    }

    static GetGuildStateResponseDto GuildOf(RawClient& client, Member& member, const std::string& guildId) {
        const auto answer = client.Batch(member.login, {Plain(member.NextId("state"), "GET_GUILD_STATE_2",
                                                              ToJson(GetGuildStateRequestDto{guildId}))});
        EXPECT_TRUE(answer && answer->status == 200);
        const EventResultDto result = Results(answer).at(0);
        EXPECT_EQ(Outcome(result), "SUCCESS");
        return FromJson<GetGuildStateResponseDto>(result.eventResponseData.text);
    }

    static const PvpStateDto& Arena(const PlayerStateDto& state) { return *state.hero->progress->gameModes->pvp; }

    /// One player's part of the session until the back end stops answering: a chat line, a donation, the bomb of the
    /// day and a duel, over and over.
    void Play(Member& member, int port, const std::string& guildId, const CurrentGuildBossSetDto& set) {
        RawClient client(port);
        client.client.set_read_timeout(5s);
        for (int step = 0;; ++step) {
            if (step % 4 == 0) {
                const std::string text = member.NextId(member.login.userId.substr(0, 6) + " says");
                member.sent.insert(text);
                const auto answer = client.PlayerEvent(
                    fmt::format("/player2/userId/{}/sessionId/{}", member.login.userId, member.login.sessionId),
                    "SEND_GUILD_CHAT_MESSAGE_2",
                    ToJson(SendGuildChatMessageRequestDto{.guildId = guildId, .message = text}));
                if (!answer || answer->status != 200) {
                    return;
                }
                const auto result = FromJson<PlayerEventResultWrapper>(answer->body).eventResult.value();
                if (Outcome(result) == "SUCCESS") {
                    member.said[text] = *FromJson<SendGuildChatMessageResponseDto>(result.eventResponseData.text)
                                             .guildEventsState->guildChatEventId;
                }
            } else if (step % 4 == 1) {
                if (!Send(client, member, {Plain(member.NextId("donation"), "PURCHASE_PRODUCT_3", kDonationEvent)})) {
                    return;
                }
            } else if (step == 2 && !set.encounters.empty()) {
                const GuildBossEncounterDto& aimed = *std::ranges::max_element(
                    set.encounters, {}, [](const GuildBossEncounterDto& each) { return each.enemyHpLeft; });
                const std::string bomb = member.NextId("bomb");
                member.bombSets[bomb] = set.setId;
                if (!Send(client, member,
                          {Plain(bomb, "USE_GUILD_BOSS_BOMB",
                                 ToJson(UseGuildBossBombRequestDto{
                                     .guildId = guildId,
                                     .setId = set.setId,
                                     .encounterId = fmt::format("{}", aimed.encounterId)}))})) {
                    return;
                }
            } else if (step % 4 == 3) {
                const std::string offerId = member.NextId("offer");
                if (!Send(client, member, {Plain(offerId, "GET_PVPS_3", R"({"leaguesVersion":""})")})) {
                    return;
                }
                const EventResultDto& offered = member.answered[offerId];
                if (Outcome(offered) != "SUCCESS") {
                    continue;
                }
                const auto offer = FromJson<GetPvpEncountersResponseDto>(offered.eventResponseData.text);
                if (!offer.pvpState || offer.pvpState->pvpEncounters.empty()) {
                    continue;
                }
                const std::string round = member.NextId("round");
                const std::string end = member.NextId("duel-end");
                member.gains[end] = offer.pvpState->pvpEncounters[0].ratingGain;
                if (!Send(client, member,
                          {Plain(member.NextId("duel-start"), "START_LOCATION_3",
                                 ToJson(StartEncounterRequestDto{.locationId = "location_pvp",
                                                                 .encounterIndex = 0,
                                                                 .gameRoundId = round,
                                                                 .encounterSetId = offer.pvpState->encounterSetId})),
                           DuelWon(end, round)})) {
                    return;
                }
            }
        }
    }

    /// What both players and the back end must agree on after a restart.
    void Agree(RawClient& client, const std::string& guildId) {
        // The guild is the same to both, and holds every donation that was answered as applied, once.
        const GetGuildStateResponseDto seenByFirst = GuildOf(client, first, guildId);
        const GetGuildStateResponseDto seenBySecond = GuildOf(client, second, guildId);
        ASSERT_TRUE(seenByFirst.guild && seenBySecond.guild);
        const auto members = [](const GuildStateDto& guild) {
            std::vector<std::string> each;
            for (const GuildMemberDto& member : guild.members) {
                each.push_back(fmt::format("{}:{}:{}", member.userId, member.role, member.totalDonated.value_or(0)));
            }
            std::ranges::sort(each);
            return each;
        };
        EXPECT_EQ(members(*seenByFirst.guild), members(*seenBySecond.guild));
        EXPECT_EQ(ToJson(seenByFirst.guildEventsState), ToJson(seenBySecond.guildEventsState));
        int donated = 0;
        for (Member* member : {&first, &second}) {
            int own = 0;
            for (const auto& [id, result] : member->answered) {
                own += id.starts_with("donation") && Outcome(result) == "SUCCESS" ? kDonation : 0;
            }
            const auto found =
                std::ranges::find(seenByFirst.guild->members, member->login.userId, &GuildMemberDto::userId);
            ASSERT_NE(found, seenByFirst.guild->members.end());
            EXPECT_EQ(found->totalDonated.value_or(0), own);
            donated += own;
        }
        EXPECT_EQ(seenByFirst.guild->donations->totalDonated, donated);

        // Each channel goes on without a gap, the same to both; every line is there once at most, and each that was
        // answered as kept is there under its number.
        for (const char* channel : {"guild", "guildchat", "guildboss"}) {
            SCOPED_TRACE(channel);
            RawClient polling(server.port);
            const GetChannelEventsResponseDto toFirst = polling.Poll(first.login, {{.name = channel, .seq = 0}});
            const GetChannelEventsResponseDto toSecond = polling.Poll(second.login, {{.name = channel, .seq = 0}});
            EXPECT_EQ(ToJson(toFirst), ToJson(toSecond));
            const std::vector<ChannelEventDto>* events = toFirst.events.Find(channel);
            if (events == nullptr) {
                continue;
            }
            for (size_t index = 1; index < events->size(); ++index) {
                EXPECT_EQ((*events)[index].seq, (*events)[index - 1].seq + 1);
            }
            if (std::string(channel) != "guildchat") {
                continue;
            }
            std::map<std::string, int64_t> lines;
            for (const ChannelEventDto& line : *events) {
                const std::string text = line.GetEventData<BasicGuildEventDto>()->content;
                EXPECT_TRUE(lines.emplace(text, line.seq).second) << text << " told twice";
            }
            const int64_t oldest = events->front().seq;
            for (Member* member : {&first, &second}) {
                for (const auto& [text, seq] : member->said) {
                    if (seq >= oldest) {
                        EXPECT_EQ(lines[text], seq) << text;
                    }
                }
            }
            for (const auto& [text, seq] : lines) {
                EXPECT_TRUE(first.sent.contains(text) || second.sent.contains(text)) << text << " was never sent";
            }
        }

        // Each player's bombs at the set now fought struck once each, and its arena rating rose by each win of the
        // day that was answered as applied, once.
        for (Member* member : {&first, &second}) {
            int expected = member->ratingFrom;
            for (const auto& [id, gain] : member->gains) {
                const auto result = member->answered.find(id);
                expected += result != member->answered.end() && Outcome(result->second) == "SUCCESS" ? gain : 0;
            }
            EXPECT_EQ(Arena(client.State(member->login)).rating, expected) << member->login.userId;
            const GetGuildStateResponseDto seen = GuildOf(client, *member, guildId);
            if (!seen.guild->guildBossGameMode || !seen.guild->guildBossGameMode->currentSet) {
                continue;
            }
            const CurrentGuildBossSetDto& set = *seen.guild->guildBossGameMode->currentSet;
            int thrown = 0;
            for (const auto& [id, setId] : member->bombSets) {
                const auto result = member->answered.find(id);
                if (setId == set.setId && result != member->answered.end() && Outcome(result->second) == "SUCCESS") {
                    thrown += FromJson<UseGuildBossBombResponseDto>(result->second.eventResponseData.text).damageDealt;
                }
            }
            int struck = 0;
            for (const GuildBossEncounterDto& encounter : set.encounters) {
                for (const GuildBossBattleContributionDto& blow : encounter.battleContributions) {
                    struck += blow.userId == member->login.userId && blow.damageType == "Bomb" ? blow.damageDealt : 0;
                }
            }
            EXPECT_EQ(struck, thrown) << member->login.userId;
        }
    }

    /// The back end's clock a day on, and each player's arena rating as the day's play begins.
    void NextDay(RawClient& client) {
        offset += kDaySeconds;
        ASSERT_TRUE(Send(client, first,
                         {Cheat(first.NextId("travel"), "CHEAT__SET_DEBUG_DATA",
                                fmt::format(R"({{"offsetBySeconds":{}}})", offset))}));
        for (Member* member : {&first, &second}) {
            // A season that ended starts the next at the player's first look at the arena.
            ASSERT_TRUE(
                Send(client, *member, {Plain(member->NextId("look"), "GET_PVPS_3", R"({"leaguesVersion":""})")}));
            member->ratingFrom = Arena(client.State(member->login)).rating;
            member->gains.clear();
        }
    }

    TempFolder folder;
    KilledServer server{folder};
    Member first{.secret = "first secret"};
    Member second{.secret = "second secret"};
    int64_t offset = 0;
    int resent = 0;
};

/// The arena's four-unit line-up, gold for the donations and a level for the guild.
std::vector<GameEvent> Ready(Member& member) {
    std::vector<GameEvent> events{
        Cheat(member.NextId("gold"), "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":10000000})"),
        Cheat(member.NextId("level"), "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})"),
        Cheat(member.NextId("units"), "CHEAT__UNLOCK_UNITS",
              R"({"unitIds":["unit_nisse","unit_bear","unit_landwight","unit_beaver_warrior"]})")};
    const struct {
        const char* element;
        const char* unit;
    } lineup[] = {
        {"RED", "unit_nisse"}, {"YELLOW", "unit_bear"}, {"GREEN", "unit_landwight"}, {"PURPLE", "unit_beaver_warrior"}};
    for (const auto& [element, unit] : lineup) {
        events.push_back(Plain(member.NextId("lineup"), "UPDATE_LINEUP_2",
                               fmt::format(R"({{"unitElement":"{}","unitId":"{}","gameMode":"Pvp"}})", element, unit)));
    }
    return events;
}

TEST_F(SocialSuiteKill, KillsAtRandomMomentsOfTwoPlayersSessionLoseAndDoubleNothingOfTheirGuildOrArena) {
    std::string guildId;
    {
        RawClient client(server.port);
        for (Member* member : {&first, &second}) {
            member->login = client.Register(member->secret);
            ASSERT_TRUE(Send(client, *member, Ready(*member)));
        }
        const std::string create = first.NextId("create");
        ASSERT_TRUE(Send(
            client, first,
            {Plain(create, "CREATE_GUILD_2",
                   ToJson(CreateGuildRequestDto{
                       .name = "Kill Hall", .description = "Ours", .icon = "guild_icon_2", .minLevelCriteria = 1}))}));
        ASSERT_EQ(Outcome(first.answered[create]), "SUCCESS");
        guildId = FromJson<GetGuildStateResponseDto>(first.answered[create].eventResponseData.text).guild->guildId;
        const std::string join = second.NextId("join");
        ASSERT_TRUE(Send(client, second, {Plain(join, "JOIN_GUILD_2", ToJson(ApplyJoinGuildRequestDto{guildId}))}));
        ASSERT_EQ(Outcome(second.answered[join]), "SUCCESS");
    }

    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> moment(50, 1500);
    const int kills = Kills();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(kill);
        RawClient client(server.port);
        if (kill > 0) {
            for (Member* member : {&first, &second}) {
                Reconnect(client, *member);
            }
            Agree(client, guildId);
            if (HasFatalFailure()) {
                return;
            }
        }
        NextDay(client);
        const GetGuildStateResponseDto guild = GuildOf(client, first, guildId);
        const CurrentGuildBossSetDto set =
            guild.guild && guild.guild->guildBossGameMode && guild.guild->guildBossGameMode->currentSet
                ? *guild.guild->guildBossGameMode->currentSet
                : CurrentGuildBossSetDto();
        std::thread firstPlays([&] { Play(first, server.port, guildId, set); });
        std::thread secondPlays([&] { Play(second, server.port, guildId, set); });
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        server.Kill();
        firstPlays.join();
        secondPlays.join();
        server.Start();
    }
    RawClient client(server.port);
    for (Member* member : {&first, &second}) {
        Reconnect(client, *member);
    }
    Agree(client, guildId);

    // The figures of the run.
    int events = 0;
    int applied = 0;
    std::map<std::string, int> byKind;
    for (Member* member : {&first, &second}) {
        for (const auto& [id, result] : member->answered) {
            ++events;
            if (Outcome(result) == "SUCCESS") {
                ++applied;
                ++byKind[id.substr(0, id.rfind('-'))];
            }
        }
    }
    std::cout << fmt::format(
        "{} kills: {} game events answered ({} applied: {} donations, {} bombs, {} duels won), {} "
        "sent again after a restart, {} chat lines kept of {} sent\n",
        kills, events, applied, byKind["donation"], byKind["bomb"], byKind["duel-end"], resent,
        first.said.size() + second.said.size(), first.sent.size() + second.sent.size());
}
}  // namespace
}  // namespace grix
