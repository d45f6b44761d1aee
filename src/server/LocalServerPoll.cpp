// Long polls: checked on the rules thread, then held on the connection's own thread.

#include <fmt/format.h>
#include <httplib.h>

#include "base/Archive.h"
#include "base/Json.h"
#include "messages/channels/ChannelEventDto.h"
#include "sdk/web/Error.h"
#include "server/Accounts.h"
#include "server/GameEventHandlers.h"
#include "server/LocalServer.h"
#include "server/RulesThread.h"
#include "server/ServerAnswers.h"
#include "server/ServerChannels.h"
#include "server/ServerDatabase.h"
#include "server/ServerGuildChallenge.h"
#include "server/ServerPopulation.h"

namespace grix {
namespace {

/// A guild's entry in a challenge, as the challenge's rules keep it: only the challenge's id is read here.
struct ChallengeEntry {
    std::string challengeId;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, challengeId); }
};

/// The guild that the player is a member of; empty for none.
std::string MemberGuild(ServerDatabase& database, const std::string& userId) {
    auto query = database.Prepare("SELECT grp FROM shared_rows WHERE kind = ? AND key = ?");
    query.Bind(1, ServerPopulation::Kinds::kGuildMember).Bind(2, userId);
    return query.Step() ? query.Text(0) : std::string();
}

/// Whether the channel is the duels' channel of a guild challenge that the guild does not fight in: both guilds of a
/// challenge hear it, no other.
bool IsAnotherChallenge(ServerDatabase& database, const std::string& guildId, const std::string& channel) {
    const std::string prefix = ServerGuildChallenge::ChallengeChannel("");
    if (!channel.starts_with(prefix)) {
        return false;
    }
    const std::string challengeId = channel.substr(prefix.size());
    auto query = database.Prepare("SELECT value FROM shared_rows WHERE kind = ? AND grp = ?");
    query.Bind(1, ServerGuildChallenge::Kinds::kGuildEntry).Bind(2, guildId);
    while (!guildId.empty() && query.Step()) {
        if (FromJson<ChallengeEntry>(query.Text(0), {.source = "guild challenge entry"}).challengeId == challengeId) {
            return false;
        }
    }
    return true;
}

}  // namespace

void LocalServer::LongPoll(const httplib::Request& request, httplib::Response& response) {
    const std::string userId = request.matches[1];
    const std::string sessionId = request.matches[2];
    const std::optional<std::string> body = ReadBody(request, response);
    if (!body) {
        return;
    }
    GetChannelEventsRequestDto asked;
    try {
        if (!body->empty()) {
            asked = FromJson<GetChannelEventsRequestDto>(*body, {.source = "long poll"});
        }
    } catch (const std::exception& fault) {
        ServerAnswers::Error(response, 400, GameEventHandlers::kBadRequest, fault.what());
        return;
    }
    std::string refusedChannel;
    const std::optional<std::string> guildId = rules->Run([&]() -> std::optional<std::string> {
        if (!accounts->IsSession(userId, sessionId)) {
            return std::nullopt;
        }
        std::string guild = MemberGuild(*database, userId);
        for (const ChannelDto& channel : asked.channels) {
            if (IsAnotherChallenge(*database, guild, channel.name)) {
                refusedChannel = channel.name;
            }
        }
        return guild;
    });
    if (!guildId) {
        ServerAnswers::Error(response, 500, ErrorCodes::invalid_session, "The session has ended");
        return;
    }
    if (!refusedChannel.empty()) {
        ServerAnswers::Error(
            response, 403, GameEventHandlers::kNotAllowed,
            fmt::format("The channel {} is of a challenge that the player's guild is not in", refusedChannel));
        return;
    }
    // A member hears its own guild's channels alone, by their plain names or by its guild's id.
    for (const ChannelDto& channel : asked.channels) {
        const std::optional<std::string> named = ServerChannels::NamedGuild(channel.name);
        if (named && *named != *guildId) {
            ServerAnswers::Error(response, 403, GameEventHandlers::kNotAllowed,
                                 fmt::format("The channel {} is of a guild that the player is not in", channel.name));
            return;
        }
    }
    if (!OpenPoll(sessionId, response)) {
        return;
    }
    GetChannelEventsResponseDto events;
    try {
        events = channels->Wait(userId, *guildId, asked, options.pollLimit);
    } catch (...) {
        ClosePoll(sessionId);
        throw;
    }
    ClosePoll(sessionId);
    ServerAnswers::Json(response, ToJson(events));
}

}  // namespace grix
