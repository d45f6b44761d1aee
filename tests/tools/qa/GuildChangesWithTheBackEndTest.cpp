#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "features/guild/logic/GuildProgression.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/GuildStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/web/Error.h"
#include "server/ServerTestClient.h"
#include "services/GameServices.h"
#include "support/tools/JoinAsAMember.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

using namespace servertest;

// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 30;

/// Two open guilds of the population with room for two more, as a visitor sees them.
std::pair<std::string, std::string> TwoOpenGuilds(RawClient& raw, const Login& login) {
    std::pair<std::string, std::string> found;
    for (int index = 0; index < 20 && found.second.empty(); ++index) {
        const EventResultDto viewed =
            raw.Ask(login, "VIEW_GUILD_2", fmt::format(R"({{"guildId":"guild{:03d}"}})", index));
        const auto guild = FromJson<ViewGuildResponseDto>(viewed.eventResponseData.text).guild;
        if (!guild || !guild->guildSettings || guild->guildSettings->guildJoinType != "OPEN" ||
            guild->guildSettings->minLevelCriteria > 1 ||
            std::ssize(guild->members) + 2 > guild->guildSettings->maxNumMembers) {
            continue;
        }
        (found.first.empty() ? found.first : found.second) = guild->guildId;
    }
    return found;
}

/// Whether the player's record has started the guild boss's location.
bool GuildBossStarted(const UserProgression& progression) {
    const std::shared_ptr<LocationProgressionData> location =
        progression.userProgressionData.locations.GetLocationProgress(
            progression.gameConfig.standardLocations.guildBoss);
    return location != nullptr && location->startedOnce;
}

// A player who joins a guild, leaves it and joins another on its device: the first guild leaves the guild boss's
// location as it was, on the device and on the back end, and the second starts it on both. Another player's first
// join of that second guild is its own first.
TEST(GuildChangesWithTheBackEnd, TheSecondGuildStartsTheGuildBossOnTheDeviceAndTheBackEndAndAFirstDoesNot) {
    TestGrixServer backEnd;
    RawClient other(backEnd.Port());
    const Login otherLogin = other.Register("another player");
    const auto [first, second] = TwoOpenGuilds(other, otherLogin);
    ASSERT_FALSE(second.empty()) << "the population has two open guilds with room";

    std::string joinedFirst = "not asked";
    std::string left = "not asked";
    std::string joinedSecond = "not asked";
    int changesAfterFirst = -1;
    bool startedAfterFirst = true;
    int changesAfterSecond = -1;
    bool startedAfterSecond = false;
    bool startedAfterFullState = false;
    {
        QaClient client({.server = backEnd.Url()});
        if (client.Start()) {
            UserProgression& progression = client.Progression();
            GuildProgressionData& guild = progression.userProgressionData.guild;
            joinedFirst = JoinAsAMember(client, 10, first, kPatience);
            changesAfterFirst = guild.numGuildChanges;
            startedAfterFirst = GuildBossStarted(progression);

            const auto leaving = std::make_shared<std::optional<std::string>>();
            const GuildProgression::LeaveGuildResult asked = progression.guildProgression->LeaveGuild(
                [leaving](const MaybeError& error) { *leaving = error ? error->ToString() : ""; });
            if (asked == GuildProgression::LeaveGuildResult::Ok) {
                QaClient::StepUntil([&] { return leaving->has_value() && !guild.IsInGuild(); }, kPatience);
            }
            left = leaving->value_or(std::string(EnumName(asked)));

            joinedSecond = JoinAsAMember(client, 10, second, kPatience);
            changesAfterSecond = guild.numGuildChanges;
            startedAfterSecond = GuildBossStarted(progression);

            // The back end's record of the player, fetched whole, has the location started too.
            if (const auto location = progression.userProgressionData.locations.GetLocationProgress(
                    progression.gameConfig.standardLocations.guildBoss)) {
                location->startedOnce = false;
            }
            progression.gameServices.SyncGameState();
            QaClient::StepUntil([&] { return GuildBossStarted(progression); }, kPatience);
            startedAfterFullState = GuildBossStarted(progression);
        }
    }
    EXPECT_EQ(joinedFirst, "");
    EXPECT_EQ(changesAfterFirst, 1);
    EXPECT_FALSE(startedAfterFirst) << "a first guild leaves the guild boss untouched";
    EXPECT_EQ(left, "");
    EXPECT_EQ(joinedSecond, "");
    EXPECT_EQ(changesAfterSecond, 2);
    EXPECT_TRUE(startedAfterSecond);
    EXPECT_TRUE(startedAfterFullState);

    const auto otherJoined =
        Results(other.Batch(otherLogin, {Plain("join", "JOIN_GUILD_2", ToJson(ApplyJoinGuildRequestDto{second}))}));
    ASSERT_EQ(Outcome(otherJoined.at(0)), "SUCCESS");
    const auto answer = FromJson<GetGuildStateResponseDto>(otherJoined.at(0).eventResponseData.text);
    ASSERT_TRUE(answer.heroGuildState);
    EXPECT_EQ(answer.heroGuildState->numGuildChanges, 0) << "its first guild, which its device counts as one";
}

}  // namespace
}  // namespace grix
