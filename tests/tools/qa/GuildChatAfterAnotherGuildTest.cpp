#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "core/time/TimeManager.h"
#include "features/channels/logic/ChannelPoller.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "messages/channels/GuildChannelEvents.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/GuildChallengeDto.h"
#include "progress/UserProgressionData.h"
#include "progress/channels/ChannelEvent.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/PlayerEventService.h"
#include "services/events/GameEventService.h"
#include "support/tools/TestGrixServer.h"
#include "tools/integration/SocialSuite.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix {
namespace {

constexpr const char* kOldGuild = "guild000";
constexpr const char* kChallengeEvent = "guild_challenge_of_the_old_guild";
constexpr const char* kWelcome = "Welcome to the fjord";
constexpr const char* kLater = "Glad you found us";
/// The lines that the player says in its old guild, so that the old guild's chat is well past the new one's.
constexpr int kOwnLines = 3;
// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 30;

std::string Ms(DateTime time) {
    return std::to_string(time.ToUnixMilliseconds());
}

std::string Bout(const std::string& userId) {
    const std::string lineup = R"({"hp": 900, "currentHp": 900, "units": [
        {"unitId": "unit_nisse", "rank": 1}, {"unitId": "unit_bear", "rank": 1},
        {"unitId": "unit_landwight", "rank": 1}, {"unitId": "unit_beaver_warrior", "rank": 1}]})";
    return fmt::format(
        R"({{"encounterSetId": "set/{0}", "opponent": {{"userId": "{0}"}}, "encounters": [{1}, {1}, {1}]}})", userId,
        lineup);
}

/// The old guild's challenge in its preparation, as the back end's message brought it: its own team's channel of
/// line-ups, which the back end serves to the guild's members alone.
std::string OldGuildsChallenge(const std::string& me, DateTime now) {
    return fmt::format(
        R"({{"guildChallengeId": "challenge_of_the_old_guild", "myTeam": "team1", "preparationPhaseEndsOn": "{}",
            "startDuelEndsOn": "{}", "encounterTimeout": {{"minutes": 10}},
            "defensiveFortificationConfigId": "fortification_gate", "offensiveFortificationConfigId": "fortification_tower",
            "team1": {{"guildId": "{}", "teamMembers": [{{"userId": "{}"}}],
                      "events": {{"channelId": "guildchallenge.{}", "lastEventId": 0}}, "bouts": [{}]}},
            "team2": {{"guildId": "a_rival", "teamMembers": [{{"userId": "a_rival_member"}}], "bouts": [{}]}}}})",
        Ms(now + TimeSpan::FromHours(6)), Ms(now + TimeSpan::FromDays(3)), kOldGuild, me, kOldGuild, Bout(me),
        Bout("a_rival_member"));
}

std::vector<std::string> ChatLines(const GuildProgressionData& guild) {
    std::vector<std::string> lines;
    for (const ChannelEvent& line : guild.guildChatEvents.channelEvents.channelEvents) {
        if (line.type == ChannelEventType::Chat) {
            if (const auto* said = static_cast<const BasicGuildEventDto*>(line.data.get())) {
                lines.push_back(said->content);
            }
        }
    }
    return lines;
}

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::ranges::find(lines, line) != lines.end();
}

/// How the back end moves the player out of its old guild without the device's own leave: as the player's other
/// device does, or as a kick while the game was closed, which the device learns from the back end's full state.
enum class Move {
    /// It left elsewhere; then it joins the new guild on this device.
    LeftElsewhereThenJoinsHere,
    /// It left and joined the new guild elsewhere.
    JoinedElsewhere,
};

/// What the device heard of the new guild.
struct Heard {
    std::string refusal;
    bool challengeLetGo = false;
    std::vector<std::string> history;
    std::vector<std::string> afterALine;
};

/// A member of the back end's first guild, whose chat it has heard and spoken in, and whose device holds its guild's
/// challenge, comes into a guild that another player founded and has said one line in.
Heard MoveToANewGuild(Move move) {
    TestGrixServer backEnd;
    const int port = backEnd.Port();
    servertest::SocialPlayer founder(port, "founder secret");
    const std::string newGuild = founder.Found("Fjord Hall");
    founder.Ask("SEND_GUILD_CHAT_MESSAGE_2",
                ToJson(SendGuildChatMessageRequestDto{.guildId = newGuild, .message = kWelcome}));

    Heard heard;
    const auto refuse = [&heard](const std::string& why) {
        if (heard.refusal.empty()) {
            heard.refusal = why;
        }
    };
    {
        QaClient client({.server = backEnd.Url()});
        if (!client.Start()) {
            refuse("the client did not start");
        } else {
            ScreenSampleContext context = client.Context();
            SampleData::RaiseHeroLevel(context, 8);
            SampleData::PastTheFirstLessons(context);
            UserProgression& progression = client.Progression();
            progression.ftueProgression->SetStepCompleted(FtueStep::GuildTutorialShown, true);
            GuildProgressionData& guild = progression.userProgressionData.guild;
            ChannelPoller& poller = *progression.channelPoller;
            const std::string me = progression.clientApi.GetLoginUser().userId;

            bool answered = false;
            progression.guildProgression->JoinGuild(kOldGuild, [&](const MaybeError& error) {
                answered = true;
                if (error) {
                    refuse("the old guild refused the join: " + error->ToString());
                }
            });
            poller.SetPollingEnabled(true);
            for (int line = 1; line <= kOwnLines; ++line) {
                QaClient::StepUntil([&] { return answered && guild.HasGuildState(); }, kPatience);
                progression.guildProgression->SendGuildChatMessage(fmt::format("Line {} of mine", line), nullptr);
            }
            if (!QaClient::StepUntil([&] { return poller.GetChannelSequence("guildchat") > kOwnLines; }, kPatience)) {
                refuse("the old guild's chat did not arrive");
            }

            const DateTime now = TimeManager::ServerTimeUtc();
            auto challenge = std::make_shared<LiveEventProgressionData>();
            challenge->liveEventId = kChallengeEvent;
            challenge->type = LiveEventType::GuildChallenge;
            challenge->activeTimeSlot = TimeSlot{now - TimeSpan::FromDays(1), now + TimeSpan::FromDays(3)};
            progression.userProgressionData.liveEvents.liveEvents.push_back(challenge);
            const auto message = FromJson<GuildChallengeDto>(OldGuildsChallenge(me, now));
            progression.guildChallengeProgression->NewGuildChallengeDtoReceived(kChallengeEvent, &message);
            if (challenge->guildChallenge == nullptr) {
                refuse("the old guild's challenge did not read");
            }
            QaClient::StepSeconds(0.5f);

            // Elsewhere: the back end hears of it, the device does not.
            bool moved = false;
            progression.gameServices.playerEventService.LeaveGuild(kOldGuild, [&](const MaybeError& error) {
                if (error) {
                    refuse("the old guild refused the leave: " + error->ToString());
                }
                if (move == Move::LeftElsewhereThenJoinsHere) {
                    moved = true;
                    return;
                }
                progression.gameEventService.ApplyJoinGuild(
                    newGuild, [&](std::optional<GetGuildStateResponseDto>, const MaybeError& joinError) {
                        if (joinError) {
                            refuse("the new guild refused the join elsewhere: " + joinError->ToString());
                        }
                        moved = true;
                    });
            });
            QaClient::StepUntil([&] { return moved; }, kPatience);
            progression.gameServices.SyncGameState();
            QaClient::StepUntil([&] { return guild.guildId == (move == Move::JoinedElsewhere ? newGuild : ""); },
                                kPatience);
            if (move == Move::LeftElsewhereThenJoinsHere) {
                bool joined = false;
                progression.guildProgression->JoinGuild(newGuild, [&](const MaybeError& error) {
                    joined = true;
                    if (error) {
                        refuse("the new guild refused the join: " + error->ToString());
                    }
                });
                QaClient::StepUntil([&] { return joined; }, kPatience);
            }

            QaClient::StepUntil([&] { return Holds(ChatLines(guild), kWelcome); }, kPatience);
            heard.history = ChatLines(guild);
            heard.challengeLetGo =
                progression.userProgressionData.liveEvents.GetLiveEvent(kChallengeEvent, false) == nullptr &&
                !poller.HasChannel(fmt::format("guildchallenge.{}", kOldGuild));
            founder.Ask("SEND_GUILD_CHAT_MESSAGE_2",
                        ToJson(SendGuildChatMessageRequestDto{.guildId = newGuild, .message = kLater}));
            QaClient::StepUntil([&] { return Holds(ChatLines(guild), kLater); }, kPatience);
            heard.afterALine = ChatLines(guild);
        }
    }
    return heard;
}

// A player whose device held another guild's channels, its challenge's among them, and who is in a new guild now,
// hears the new guild's chat from its first line and each line said after it, however the back end moved it.
TEST(GuildChatAfterAnotherGuild, APlayerMovedOutOfItsGuildWithoutItsDeviceHearsTheNewGuildsChat) {
    for (const Move move : {Move::LeftElsewhereThenJoinsHere, Move::JoinedElsewhere}) {
        SCOPED_TRACE(move == Move::JoinedElsewhere ? "joined elsewhere" : "left elsewhere, then joins here");
        const Heard heard = MoveToANewGuild(move);
        EXPECT_EQ(heard.refusal, "");
        EXPECT_TRUE(heard.challengeLetGo) << "the old guild's challenge and its channel go with the old guild";
        EXPECT_TRUE(Holds(heard.history, kWelcome)) << "the new guild's chat comes with its history";
        for (int line = 1; line <= kOwnLines; ++line) {
            EXPECT_FALSE(Holds(heard.history, fmt::format("Line {} of mine", line))) << "the old guild's chat goes";
        }
        EXPECT_TRUE(Holds(heard.afterALine, kLater)) << "a line said in the new guild arrives";
    }
}

}  // namespace
}  // namespace grix
