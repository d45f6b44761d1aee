#pragma once

// The frame of the social suite: a back end run as the player runs it, and players on it, each on a client of their
// own.

#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "server/ServerTestClient.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "tools/integration/ServerProcess.h"

namespace grix::servertest {

/// One player: their own connection and login.
struct SocialPlayer {
    SocialPlayer(int port, const std::string& secret) : client(port), login(client.Register(secret)) {}

    EventResultDto Send(const GameEvent& event) {
        const auto answer = client.Batch(login, {event});
        EXPECT_TRUE(answer && answer->status == 200) << (answer ? answer->body : std::string("no answer"));
        if (!answer || answer->status != 200) {
            return {};
        }
        const auto results = Results(answer);
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? EventResultDto() : results[0];
    }

    /// A game event with an id of its own.
    EventResultDto Send(const std::string& type, const std::string& data) {
        return Send(Plain(fmt::format("{}-{}", type, ++sent), type, data));
    }

    /// A player event, which has no id and is applied each time.
    EventResultDto Ask(const std::string& type, const std::string& data) { return client.Ask(login, type, data); }

    HeroPlayerStateDto Hero() { return *client.State(login).hero; }
    int ArenaRating() { return Hero().progress->gameModes->pvp->rating; }

    /// A guild of the player's own, founded with gold that a cheat gave; its id.
    std::string Found(const std::string& name) {
        EXPECT_EQ(Outcome(Send(Cheat(fmt::format("gold-{}", ++sent), "CHEAT__GIVE_ITEM",
                                     R"({"itemId":"currency_gold","amount":100000})"))),
                  "SUCCESS");
        const EventResultDto created = Send(
            "CREATE_GUILD_2", ToJson(CreateGuildRequestDto{
                                  .name = name, .description = "Ours", .icon = "guild_icon_2", .minLevelCriteria = 1}));
        EXPECT_EQ(Outcome(created), "SUCCESS");
        const auto answer = FromJson<GetGuildStateResponseDto>(
            created.eventResponseData.text.empty() ? "{}" : created.eventResponseData.text);
        return answer.guild ? answer.guild->guildId : std::string();
    }

    std::string Join(const std::string& guildId) {
        return Outcome(Send("JOIN_GUILD_2", ToJson(ApplyJoinGuildRequestDto{guildId})));
    }

    /// The player's guild as its members see it.
    GetGuildStateResponseDto Guild(const std::string& guildId) {
        const EventResultDto result = Send("GET_GUILD_STATE_2", ToJson(GetGuildStateRequestDto{guildId}));
        EXPECT_EQ(Outcome(result), "SUCCESS");
        return FromJson<GetGuildStateResponseDto>(
            result.eventResponseData.text.empty() ? "{}" : result.eventResponseData.text);
    }

    /// A long poll of channels by name from after their numbers; the HTTP status, and what it told.
    int Poll(const std::vector<ChannelDto>& channels, GetChannelEventsResponseDto* told = nullptr) {
        GetChannelEventsRequestDto request;
        request.channels = channels;
        const auto answer = client.client.Post(fmt::format("/lp/userId/{}/sessionId/{}", login.userId, login.sessionId),
                                               ToJson(request), "application/json");
        if (!answer) {
            return 0;
        }
        if (told != nullptr && answer->status == 200) {
            *told = FromJson<GetChannelEventsResponseDto>(answer->body);
        }
        return answer->status;
    }

    RawClient client;
    Login login;
    int sent = 0;
};

/// The arena's four-unit line-up, which a player fights with and defends with.
inline void SetArenaLineup(SocialPlayer& player) {
    EXPECT_EQ(
        Outcome(player.Send(Cheat("units", "CHEAT__UNLOCK_UNITS",
                                  R"({"unitIds":["unit_nisse","unit_bear","unit_landwight","unit_beaver_warrior"]})"))),
        "SUCCESS");
    const struct {
        const char* element;
        const char* unit;
    } lineup[] = {
        {"RED", "unit_nisse"}, {"YELLOW", "unit_bear"}, {"GREEN", "unit_landwight"}, {"PURPLE", "unit_beaver_warrior"}};
    for (const auto& [element, unit] : lineup) {
        EXPECT_EQ(Outcome(player.Send(
                      Plain(std::string("lineup-") + element, "UPDATE_LINEUP_2",
                            fmt::format(R"({{"unitElement":"{}","unitId":"{}","gameMode":"Pvp"}})", element, unit)))),
                  "SUCCESS");
    }
}

/// A duel's end won as the developers' key wins it, before a turn: the report of its level and its win alone, sent as
/// a cheat, which the suite's back end allows. The suite's duels are about whom they move, not how they are fought, and
/// a real report of a battle never played would claim more than the time since its start and the line-up hold.
inline GameEvent DuelWon(const std::string& id, const std::string& round,
                         const std::string& locationId = "location_pvp", const std::string& levelId = "pvp_arena_1") {
    CompleteEncounterRequestDto request{.locationId = locationId, .gameRoundId = round};
    request.levelPlayData = LevelPlayDataDto{.levelId = levelId, .levelEndReason = "WIN"};
    return Cheat(id, "COMPLETE_LOCATION_3", ToJson(request));
}

/// A duel's end lost in its first turn, as the device reports it: the player's hero fell and dealt nothing.
inline std::string DuelLost(const std::string& round) {
    CompleteEncounterRequestDto request{.locationId = "location_pvp", .gameRoundId = round};
    request.levelPlayData =
        LevelPlayDataDto{.levelId = "pvp_arena_1", .turnsPlayed = 1, .heroHpLeft = 0, .levelEndReason = "LOSE"};
    return ToJson(request);
}

class SocialSuite : public testing::Test {
public:
    using Player = SocialPlayer;

protected:
    TempFolder folder;
    ServerProcess server{
        ProjectFolders::Build() / "bin" / "grix-server",
        {"--port", "0", "--data-dir", folder.Path().string(), "--poll-seconds", "2", "--allow-cheats"}};
    int port = std::stoi(server.Url().substr(server.Url().rfind(':') + 1));
    Player first{port, "first secret"};
    Player second{port, "second secret"};
};

}  // namespace grix::servertest
