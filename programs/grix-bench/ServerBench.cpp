// The local back end under load: its population at a load test's size, a board's page among 100,000 players, many
// clients sending game events at once, and a guild's chat line reaching every member's open long poll.

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <httplib.h>

#include "base/Json.h"
#include "engine/device/AppFolders.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/GuildResponses.h"
#include "sdk/events/GameEvent.h"
#include "sdk/events/PlayerEventDtos.h"
#include "sdk/services/UserServiceDtos.h"
#include "server/LocalServer.h"
#include "server/ServerChannels.h"
#include "server/ServerClock.h"
#include "server/ServerDatabase.h"
#include "server/ServerLeaderboards.h"
#include "server/ServerPopulation.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    return values[index];
}

std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path folder = engine::AppFolders::Persistent() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

LocalServer::Options ServerOptions(const std::filesystem::path& folder, int bots) {
    LocalServer::Options options = LocalServer::DefaultOptions();
    options.dataFolder = folder;
    options.bots = bots;
    options.allowCheats = true;
    return options;
}

/// The load test's population, made by the first benchmark that needs it and kept for the others.
std::filesystem::path& LoadPopulation() {
    static std::filesystem::path folder;
    return folder;
}

/// A back end's first start with a load test's population: 100,000 bots, their guilds and boards.
void ServerPopulation(benchmark::State& state) {
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        const std::filesystem::path folder = FreshFolder("bench-population");
        state.ResumeTiming();
        const Clock::time_point started = Clock::now();
        {
            LocalServer server(ServerOptions(folder, ServerPopulation::kLoadBots));
        }
        state.counters["seconds"] = std::chrono::duration<double>(Clock::now() - started).count();
        LoadPopulation() = folder;
    }
    state.counters["bots"] = ServerPopulation::kLoadBots;
}
BENCHMARK(ServerPopulation)->Iterations(1)->Unit(benchmark::kSecond);

/// A page of 50 rows around a player, with the top 10 and the player's place, on a board of 100,000: what a board's
/// screen asks for, timed on the back end alone.
void LeaderboardPage(benchmark::State& state) {
    if (LoadPopulation().empty()) {
        const std::filesystem::path folder = FreshFolder("bench-population");
        {
            LocalServer server(ServerOptions(folder, ServerPopulation::kLoadBots));
        }
        LoadPopulation() = folder;
    }
    ServerDatabase database(LoadPopulation() / "grix-server.sqlite");
    ServerChannels channels;
    const int64_t nowMs = ServerClock::NowMs(database, false);
    const std::string board = ServerPopulation::Boards::kPvpRating;
    // Players all over the board, from the top to the bottom.
    std::vector<std::string> players;
    {
        SharedRows rows(database, channels, "", nowMs);
        const int64_t size = rows.Count(ServerPopulation::Kinds::kLeaderboardEntry, board);
        for (int64_t place = 0; place < size; place += size / 97 + 1) {
            for (const SharedRow& row : rows.Ranked(ServerPopulation::Kinds::kLeaderboardEntry, board, place, 1)) {
                players.push_back(row.userId);
            }
        }
        state.counters["board"] = static_cast<double>(size);
    }
    std::vector<double> times;
    size_t next = 0;
    for ([[maybe_unused]] auto round : state) {
        const Clock::time_point started = Clock::now();
        SharedRows rows(database, channels, "", nowMs);
        const PvpLeaderboardDto page = ServerLeaderboards::Page(rows, board, players[next++ % players.size()], 10, 50);
        benchmark::DoNotOptimize(page.local.data());
        times.push_back(Milliseconds(Clock::now() - started));
    }
    state.counters["median_ms"] = Percentile(times, 0.5);
    state.counters["p99_ms"] = Percentile(times, 0.99);
}
BENCHMARK(LeaderboardPage)->Iterations(500)->Unit(benchmark::kMillisecond);

GameEvent Event(const std::string& id, const std::string& type, const std::string& data, bool cheat = false) {
    return GameEvent(data, id, type, "1700000000000", "universe1", "config1", "multi1", false,
                     cheat ? std::optional<CheatData>(CheatData(true, true, false, false)) : std::nullopt, nullptr);
}

std::string BatchOf(const std::vector<GameEvent>& events) {
    std::vector<std::string> texts;
    for (const GameEvent& event : events) {
        texts.push_back(ToJson(event));
    }
    return fmt::format(R"({{"gameEvents":[{}]}})", fmt::join(texts, ","));
}

/// Starts the clock of the load as the last player is in.
struct StartClock {
    Clock::time_point* started = nullptr;
    Clock::time_point* until = nullptr;
    std::chrono::seconds length{};

    void operator()() noexcept {
        *started = Clock::now();
        *until = *started + length;
    }
};

/// What one client saw.
struct Sent {
    int64_t events = 0;
    int64_t succeeded = 0;
    int64_t faults = 0;
    std::vector<double> answers;
    std::string firstFault;
};

/// One player: registers, then plays the first battle over and over with its energy topped up and claims its daily
/// quest, a batch at a time; every tenth batch is sent twice, as a client does when an answer is lost.
void Play(int port, int client, std::barrier<StartClock>& registered, const Clock::time_point& until, Sent& sent) {
    httplib::Client http("127.0.0.1", port);
    http.set_read_timeout(std::chrono::seconds(30));
    // One connection for all of a player's requests, as the game keeps its own.
    http.set_keep_alive(true);
    // A registration that finds the listening queue full is sent again, as the game's own client does.
    const std::string registration = fmt::format(
        R"({{"playerEvent":{{"playerEventType":"REGISTER_USER","playerEventData":{{"clientSecret":"bench{}"}}}}}})",
        client);
    auto answer = http.Post("/player2/", registration, "application/json");
    for (int attempt = 1; attempt < 5 && !(answer && answer->status == 200); ++attempt) {
        answer = http.Post("/player2/", registration, "application/json");
    }
    if (!answer || answer->status != 200) {
        ++sent.faults;
        sent.firstFault = answer ? fmt::format("registration: {} {}", answer->status, answer->body.substr(0, 200))
                                 : "registration: " + httplib::to_string(answer.error());
        registered.arrive_and_drop();
        return;
    }
    const auto result = FromJson<PlayerEventResultWrapper>(answer->body).eventResult.value();
    const UserDataDto user = FromJson<ConnectResponseDto>(result.eventResponseData.text).userData;
    const std::string path = fmt::format("/game3/userId/{}/sessionId/{}", user.userId, user.sessionId);
    const auto send = [&](const std::string& body, size_t expected, bool count) {
        const Clock::time_point started = Clock::now();
        const auto answer = http.Post(path, body, "application/json");
        sent.answers.push_back(Milliseconds(Clock::now() - started));
        if (!answer || answer->status != 200) {
            ++sent.faults;
            if (sent.firstFault.empty()) {
                sent.firstFault = answer ? fmt::format("{} {}", answer->status, answer->body.substr(0, 200))
                                         : httplib::to_string(answer.error());
            }
            return;
        }
        const auto results =
            FromJson<GameEventResults>(answer->body).eventResults.value_or(std::vector<EventResultDto>{});
        if (results.size() != expected) {
            ++sent.faults;
            if (sent.firstFault.empty()) {
                sent.firstFault =
                    fmt::format("{} results of {}: {}", results.size(), expected, answer->body.substr(0, 200));
            }
        }
        if (count) {
            sent.events += static_cast<int64_t>(results.size());
            for (const EventResultDto& one : results) {
                sent.succeeded += one.eventResultType == "SUCCESS" ? 1 : 0;
            }
        }
    };
    send(BatchOf({Event("quests", "START_QUESTS", R"({"questIds":["quest_daily_play"]})")}), 1, true);
    sent.answers.clear();
    // Every player is in before the clock starts: a registration's salted hash is no game event.
    registered.arrive_and_wait();
    for (int batch = 0; Clock::now() < until; ++batch) {
        const std::string round = fmt::format("r{}", batch);
        const std::string body = BatchOf({
            Event(fmt::format("energy{}", batch), "CHEAT__ENERGY", R"({"delta":10})", true),
            Event(fmt::format("start{}", batch), "START_LOCATION_3",
                  fmt::format(R"({{"locationId":"world1_ms_0010","levelId":"","encounterIndex":0,"gameRoundId":"{}"}})",
                              round)),
            Event(fmt::format("complete{}", batch), "COMPLETE_LOCATION_3",
                  fmt::format(R"({{"locationId":"world1_ms_0010","gameRoundId":"{}","lootData":{{"lootEvents":[]}}}})",
                              round)),
            Event(fmt::format("claim{}", batch), "CLAIM_QUEST_2", R"({"questId":"quest_daily_play"})"),
        });
        send(body, 4, true);
        if (batch % 10 == 9) {
            send(body, 4, false);
        }
    }
}

/// 50 clients sending battles and claims at once for 20 seconds over loopback: how many events a second the back end
/// applies, how long an answer takes, and that each event is applied once, however often it is sent.
void ServerEvents(benchmark::State& state) {
    constexpr int kClients = 50;
    constexpr auto kLength = std::chrono::seconds(20);
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        LocalServer::Options options = ServerOptions(FreshFolder("bench-events"), ServerPopulation::kDefaultBots);
        std::atomic<int64_t> applied = 0;
        options.onEventApplied = [&](const std::string&, const GameEvent&) { ++applied; };
        LocalServer server(options);
        const int port = server.Start();
        state.ResumeTiming();

        std::vector<Sent> sent(kClients);
        std::vector<std::thread> clients;
        // The clock starts as the last player is in.
        Clock::time_point started;
        Clock::time_point until;
        std::barrier registered(kClients, StartClock{.started = &started, .until = &until, .length = kLength});
        for (int client = 0; client < kClients; ++client) {
            clients.emplace_back(Play, port, client, std::ref(registered), std::cref(until),
                                 std::ref(sent[static_cast<size_t>(client)]));
        }
        for (std::thread& client : clients) {
            client.join();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        server.Stop();

        int64_t events = 0;
        int64_t succeeded = 0;
        int64_t faults = 0;
        std::vector<double> answers;
        for (const Sent& one : sent) {
            if (!one.firstFault.empty()) {
                state.SetLabel(one.firstFault);
            }
            events += one.events;
            succeeded += one.succeeded;
            faults += one.faults;
            answers.insert(answers.end(), one.answers.begin(), one.answers.end());
        }
        state.counters["events_per_second"] = static_cast<double>(events) / seconds;
        state.counters["p99_answer_ms"] = Percentile(answers, 0.99);
        state.counters["median_answer_ms"] = Percentile(answers, 0.5);
        state.counters["events"] = static_cast<double>(events);
        // Every success applied once: the resent batches apply nothing again.
        state.counters["applied_minus_succeeded"] = static_cast<double>(applied.load() - succeeded);
        state.counters["faults"] = static_cast<double>(faults);
    }
}
BENCHMARK(ServerEvents)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

/// A guild's member on its own device: one connection for its requests and one for its long poll, as the game has.
struct GuildMember {
    std::string path;
    std::string pollPath;
    std::unique_ptr<httplib::Client> requests;
    std::unique_ptr<httplib::Client> poll;
};

/// `chatSeq` becomes the number of the guild chat's newest line as the member is in.
GuildMember JoinedMember(int port, int index, const std::string& guildId, std::string& createdGuildId,
                         int64_t& chatSeq) {
    GuildMember member{.requests = std::make_unique<httplib::Client>("127.0.0.1", port),
                       .poll = std::make_unique<httplib::Client>("127.0.0.1", port)};
    member.requests->set_read_timeout(std::chrono::seconds(30));
    member.poll->set_read_timeout(std::chrono::seconds(60));
    const auto registered = member.requests->Post(
        "/player2/",
        fmt::format(
            R"({{"playerEvent":{{"playerEventType":"REGISTER_USER","playerEventData":{{"clientSecret":"chat{}"}}}}}})",
            index),
        "application/json");
    const auto result = FromJson<PlayerEventResultWrapper>(registered.value().body).eventResult.value();
    const UserDataDto user = FromJson<ConnectResponseDto>(result.eventResponseData.text).userData;
    member.path = fmt::format("/game3/userId/{}/sessionId/{}", user.userId, user.sessionId);
    member.pollPath = fmt::format("/lp/userId/{}/sessionId/{}", user.userId, user.sessionId);

    std::vector<GameEvent> events = {
        Event("level", "CHEAT__SET_HERO_LEVEL", R"({"level":20,"experienceOnLevel":0})", true)};
    if (guildId.empty()) {
        events.push_back(Event("gold", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":10000})", true));
        events.push_back(Event("create", "CREATE_GUILD_2",
                               ToJson(CreateGuildRequestDto{.name = "Bench Owls", .minLevelCriteria = 1})));
    } else {
        events.push_back(Event("join", "JOIN_GUILD_2", ToJson(ApplyJoinGuildRequestDto{guildId})));
    }
    const auto answer = member.requests->Post(member.path, BatchOf(events), "application/json");
    const auto results = FromJson<GameEventResults>(answer.value().body).eventResults.value();
    const EventResultDto& last = results.back();
    if (last.eventResultType != "SUCCESS") {
        throw std::runtime_error(fmt::format("member {} is not in the guild: {}", index, last.eventResultType));
    }
    const auto joined = FromJson<GetGuildStateResponseDto>(last.eventResponseData.text);
    if (guildId.empty()) {
        createdGuildId = joined.guild.value().guildId;
    }
    chatSeq = joined.guildEventsState ? joined.guildEventsState->lastGuildChatEventId : 0;
    return member;
}

/// A guild of 30 members, each holding a long poll open on the guild's chat: one of them writes a line, and the
/// time from sending it until each member's poll answers with it is its delivery. The members write in turn.
void GuildChatFanOut(benchmark::State& state) {
    constexpr int kMembers = 30;
    constexpr int kLines = 20;
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        LocalServer server(ServerOptions(FreshFolder("bench-guild-chat"), 0));
        const int port = server.Start();
        std::string guildId;
        int64_t lastSeq = 0;
        std::vector<GuildMember> members;
        members.push_back(JoinedMember(port, 0, "", guildId, lastSeq));
        for (int index = 1; index < kMembers; ++index) {
            std::string unused;
            members.push_back(JoinedMember(port, index, guildId, unused, lastSeq));
        }
        state.ResumeTiming();

        std::vector<double> deliveries;
        int64_t faults = 0;
        for (int line = 0; line < kLines; ++line) {
            std::vector<Clock::time_point> answered(kMembers);
            std::vector<int> heard(kMembers, 0);
            std::atomic<int> polling = 0;
            std::vector<std::thread> polls;
            for (int index = 0; index < kMembers; ++index) {
                polls.emplace_back([&, index] {
                    GuildMember& member = members[static_cast<size_t>(index)];
                    const std::string body =
                        fmt::format(R"({{"channels":[{{"name":"guildchat","seq":{}}}]}})", lastSeq);
                    ++polling;
                    const auto answer = member.poll->Post(member.pollPath, body, "application/json");
                    answered[static_cast<size_t>(index)] = Clock::now();
                    if (answer && answer->status == 200) {
                        const auto told = FromJson<GetChannelEventsResponseDto>(answer->body);
                        const std::vector<ChannelEventDto>* lines = told.events.Find("guildchat");
                        heard[static_cast<size_t>(index)] = lines != nullptr ? static_cast<int>(lines->size()) : 0;
                    }
                });
            }
            // The polls are open and waiting on the back end before the line is written.
            while (polling.load() < kMembers) {
                std::this_thread::yield();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const Clock::time_point sent = Clock::now();
            const std::string chat = fmt::format(
                R"({{"playerEvent":{{"playerEventType":"SEND_GUILD_CHAT_MESSAGE_2","playerEventData":{}}}}})",
                ToJson(SendGuildChatMessageRequestDto{guildId, fmt::format("Line {}", line)}));
            // The members write in turn: the back end holds any one member to a line a second once it has said ten.
            GuildMember& writer = members[static_cast<size_t>(line % kMembers)];
            const auto said = writer.requests->Post("/player2" + writer.path.substr(std::string("/game3").size()), chat,
                                                    "application/json");
            for (std::thread& poll : polls) {
                poll.join();
            }
            const auto result = FromJson<PlayerEventResultWrapper>(said.value().body).eventResult.value();
            if (result.eventResultType != "SUCCESS") {
                throw std::runtime_error(fmt::format("line {} was refused: {}", line, result.eventResultType));
            }
            const auto events = FromJson<SendGuildChatMessageResponseDto>(result.eventResponseData.text);
            lastSeq = events.guildEventsState.value().guildChatEventId.value_or(lastSeq + 1);
            for (int index = 0; index < kMembers; ++index) {
                if (heard[static_cast<size_t>(index)] == 0 || answered[static_cast<size_t>(index)] < sent) {
                    ++faults;
                    continue;
                }
                deliveries.push_back(Milliseconds(answered[static_cast<size_t>(index)] - sent));
            }
        }
        server.Stop();
        state.counters["p99_delivery_ms"] = Percentile(deliveries, 0.99);
        state.counters["median_delivery_ms"] = Percentile(deliveries, 0.5);
        state.counters["deliveries"] = static_cast<double>(deliveries.size());
        state.counters["faults"] = static_cast<double>(faults);
    }
}
BENCHMARK(GuildChatFanOut)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace grix
