// Floods of the social features: one member's thousand chat lines a second, hundreds of open long polls and a full
// guild all polling. The others' lines still arrive while the flood goes on, as soon as a few of its own requests take,
// and the flooder is told why it is refused.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "messages/channels/GuildChannelEvents.h"
#include "messages/requests/SocialRequests.h"
#include "server/LocalServer.h"
#include "server/ServerChannels.h"
#include "server/ServerGuilds.h"
#include "tools/integration/SocialSuite.h"

namespace grix {
namespace {

using namespace servertest;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Soon enough for a line to reach the others: within a second, or on a machine so slow that the flood's own requests
/// take longer, within the time of this many of them one after another. A line held back behind the flood, or one
/// that waits for a connection or a poll to come free, takes many more.
constexpr auto kWithinASecond = 1s;
constexpr int kWithinFloodRequests = 50;

std::string Line(const std::string& guildId, const std::string& message) {
    return ToJson(SendGuildChatMessageRequestDto{.guildId = guildId, .message = message});
}

/// A member that keeps its guild's chat polled from its last number on, as the client does, and notes when each
/// line that it is waiting for arrives.
class Listener {
public:
    Listener(int port, const Login& login, int64_t fromSeq) : client(port), login(login), seq(fromSeq) {
        client.client.set_read_timeout(30s);
        thread = std::thread([this] { Listen(); });
    }
    ~Listener() {
        stop = true;
        thread.join();
    }

    /// When the line with that text arrived; none yet.
    std::optional<Clock::time_point> Heard(const std::string& text) {
        const std::lock_guard lock(mutex);
        for (const auto& [line, when] : heard) {
            if (line == text) {
                return when;
            }
        }
        return std::nullopt;
    }

    std::atomic<int> refusedPolls = 0;

private:
    void Listen() {
        while (!stop) {
            const GetChannelEventsResponseDto told = Poll();
            if (const std::vector<ChannelEventDto>* lines = told.events.Find("guildchat")) {
                const std::lock_guard lock(mutex);
                for (const ChannelEventDto& line : *lines) {
                    seq = std::max(seq, line.seq);
                    if (const auto data = line.GetEventData<BasicGuildEventDto>()) {
                        heard.emplace_back(data->content, Clock::now());
                    }
                }
            }
        }
    }

    GetChannelEventsResponseDto Poll() {
        const auto answer = client.client.Post(fmt::format("/lp/userId/{}/sessionId/{}", login.userId, login.sessionId),
                                               fmt::format(R"({{"channels":[{{"name":"guildchat","seq":{}}}]}})", seq),
                                               "application/json");
        if (!answer || answer->status != 200) {
            ++refusedPolls;
            std::this_thread::sleep_for(100ms);
            return {};
        }
        return FromJson<GetChannelEventsResponseDto>(answer->body);
    }

    RawClient client;
    Login login;
    int64_t seq = 0;
    std::atomic<bool> stop = false;
    std::mutex mutex;
    std::vector<std::pair<std::string, Clock::time_point>> heard;
    std::thread thread;
};

TEST_F(SocialSuite, AFloodOfChatLinesAndLongPollsLeavesTheOthersLinesArrivingSoonWhileItGoesOn) {
    const std::string guildId = first.Found("Flood Hall");
    ASSERT_FALSE(guildId.empty());
    ASSERT_EQ(second.Join(guildId), "SUCCESS");
    // The guild full, every member polling its chat.
    std::vector<std::unique_ptr<Player>> members;
    for (int index = 2; index < ServerGuilds::kMaxMembers; ++index) {
        members.push_back(std::make_unique<Player>(port, fmt::format("member {}", index)));
        ASSERT_EQ(members.back()->Join(guildId), "SUCCESS");
    }
    const int64_t from = first.Guild(guildId).guildEventsState->lastGuildChatEventId;
    std::vector<std::unique_ptr<Listener>> listeners;
    listeners.push_back(std::make_unique<Listener>(port, first.login, from));
    for (const auto& member : members) {
        listeners.push_back(std::make_unique<Listener>(port, member->login, from));
    }

    // Five hundred more long polls, of players of no guild, held open as long as the back end lets them.
    std::vector<std::unique_ptr<Player>> idle;
    for (int index = 0; index < 125; ++index) {
        idle.push_back(std::make_unique<Player>(port, fmt::format("idle {}", index)));
    }
    std::atomic<bool> flooding = true;
    std::atomic<int> pollsHeld = 0;
    std::atomic<int> pollsRefused = 0;
    std::vector<std::thread> polls;
    for (int index = 0; index < 500; ++index) {
        polls.emplace_back([&, login = idle[static_cast<size_t>(index / 4)]->login] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(30s);
            while (flooding) {
                const auto poll = client.Post(fmt::format("/lp/userId/{}/sessionId/{}", login.userId, login.sessionId),
                                              R"({"channels":[{"name":"user","seq":0}]})", "application/json");
                if (poll && poll->status == 200) {
                    ++pollsHeld;
                } else {
                    ++pollsRefused;
                    std::this_thread::sleep_for(50ms);
                }
            }
        });
    }

    // The second member floods the chat from eight connections at once, as fast as the back end answers.
    std::atomic<int> said = 0;
    std::atomic<int> refusedLines = 0;
    std::atomic<int> otherwise = 0;
    // How long the flood's requests take, each from its ask to its answer: the machine's pace under this load.
    std::atomic<int64_t> floodRequestsNs = 0;
    std::vector<std::thread> flood;
    for (int connection = 0; connection < 8; ++connection) {
        flood.emplace_back([&, connection] {
            RawClient client(port);
            int index = 0;
            while (flooding) {
                const Clock::time_point asked = Clock::now();
                const EventResultDto result =
                    client.Ask(second.login, "SEND_GUILD_CHAT_MESSAGE_2",
                               Line(guildId, fmt::format("flood {}-{}", connection, ++index)));
                floodRequestsNs += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - asked).count();
                const std::string outcome = Outcome(result);
                if (outcome == "SUCCESS") {
                    ++said;
                } else if (outcome == ServerChannels::kTooManyLines) {
                    ++refusedLines;
                } else {
                    ++otherwise;
                }
            }
        });
    }

    // Meanwhile the leader speaks now and then, and every member hears each of its lines soon, while the flood goes on.
    std::this_thread::sleep_for(500ms);
    const Clock::time_point started = Clock::now();
    std::vector<std::pair<std::string, Clock::time_point>> spoken;
    for (int index = 0; index < 5; ++index) {
        const std::string text = fmt::format("leader's word {}", index);
        spoken.emplace_back(text, Clock::now());
        EXPECT_EQ(Outcome(first.Ask("SEND_GUILD_CHAT_MESSAGE_2", Line(guildId, text))), "SUCCESS");
        std::this_thread::sleep_for(1200ms);
    }
    // A slow machine (the sanitizers' build) sends fewer lines a second: the flood goes on until a thousand lines
    // have been tried, so that the member's limit is met by as many lines whatever the machine, and until every member
    // has heard the leader's lines, so that a line that only the flood's end lets through is told from a slow one.
    const auto allHeard = [&] {
        return std::ranges::all_of(listeners, [&](const std::unique_ptr<Listener>& listener) {
            return std::ranges::all_of(spoken,
                                       [&](const auto& line) { return listener->Heard(line.first).has_value(); });
        });
    };
    for (const Clock::time_point giveUp = Clock::now() + 60s;
         (said + refusedLines < 1000 || !allHeard()) && Clock::now() < giveUp;) {
        std::this_thread::sleep_for(100ms);
    }
    const Clock::time_point floodEnds = Clock::now();
    const auto floodSeconds = std::chrono::duration<double>(floodEnds - started).count() + 0.5;
    flooding = false;
    for (std::thread& thread : flood) {
        thread.join();
    }
    for (std::thread& poll : polls) {
        poll.join();
    }

    const int attempts = said + refusedLines;
    const auto floodRequest = std::chrono::nanoseconds(floodRequestsNs / std::max(attempts + otherwise, 1));
    const auto soon = std::max<Clock::duration>(kWithinASecond, kWithinFloodRequests * floodRequest);
    int unheard = 0;
    int afterTheFlood = 0;
    int late = 0;
    Clock::duration slowest{};
    for (const auto& listener : listeners) {
        for (const auto& [text, when] : spoken) {
            const std::optional<Clock::time_point> heard = listener->Heard(text);
            unheard += !heard;
            afterTheFlood += heard && *heard > floodEnds;
            late += heard && *heard - when > soon;
            slowest = heard ? std::max(slowest, *heard - when) : slowest;
        }
    }
    const auto ms = [](Clock::duration span) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
    };
    const size_t lines = listeners.size() * spoken.size();
    EXPECT_EQ(unheard, 0) << "of " << lines << " lines: each member hears each of the leader's lines";
    EXPECT_EQ(afterTheFlood, 0) << "of " << lines << " lines: none waits for the flood to end";
    EXPECT_EQ(late, 0) << "of " << lines << " lines: slowest " << ms(slowest) << " ms, where " << ms(soon)
                       << " ms is soon (a flood request took " << ms(floodRequest) << " ms)";
    EXPECT_EQ(otherwise, 0);
    EXPECT_GE(attempts, 1000) << "the flood tried a thousand lines";
    EXPECT_LE(said, ServerChannels::kLinesAtOnce + static_cast<int>(floodSeconds) + 2)
        << "the flooder says its burst and then one line a second";
    EXPECT_GT(refusedLines, 0);
    EXPECT_EQ(pollsRefused, 0) << "five hundred polls are held open beside the guild's";
    std::cout << fmt::format(
        "{} flood lines ({} said, {:.1f} ms a request), {} polls held beside the guild's, slowest line {} ms\n",
        attempts, said.load(), std::chrono::duration<double, std::milli>(floodRequest).count(), pollsHeld.load(),
        ms(slowest));
    RecordProperty("flood_lines", attempts);
    RecordProperty("flood_lines_said", said.load());
    RecordProperty("idle_polls_held", pollsHeld.load());
    RecordProperty("idle_polls_refused", pollsRefused.load());
    for (const auto& listener : listeners) {
        EXPECT_EQ(listener->refusedPolls, 0) << "a member's poll is never turned away by the others'";
    }
}

}  // namespace
}  // namespace grix
