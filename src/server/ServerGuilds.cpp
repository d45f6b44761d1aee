/*
 * Keeps guilds and their members as two kinds of shared rows and puts them together again on
 * reading. A guild's row holds its record without members, while a member's row is keyed by the
 * player and grouped by the guild, so either can change without rewriting the other. Whole joins
 * the two and lets the features' parts add to the result. Events go out on channels named from the
 * guild's id, and EventsState reads the last numbers of those channels back.
 */
#include "server/ServerGuilds.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Json.h"
#include "base/Strings.h"
#include "messages/state/PlayerStateDto.h"
#include "server/ServerChannels.h"
#include "server/ServerPlayers.h"
#include "server/ServerPopulation.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

namespace Kinds = ServerPopulation::Kinds;

// A role that is neither leader nor officer, an empty or unknown one included, ranks with the
// plain members.
int RoleRank(const std::string& role) {
    if (role == ServerGuilds::kLeader) {
        return 0;
    }
    return role == ServerGuilds::kOfficer ? 1 : 2;
}

}  // namespace

// The guild is the group of the player's member row, so the answer comes from the shared rows and
// not from the player's own state.
std::string ServerGuilds::GuildOf(SharedRows& rows, const std::string& userId) {
    const std::optional<SharedRow> row = rows.Find(Kinds::kGuildMember, userId);
    return row ? row->group : std::string();
}

std::optional<GuildStateDto> ServerGuilds::Find(SharedRows& rows, const std::string& guildId) {
    // GuildOf gives an empty id for a player in no guild, so its result can be passed here
    // unchecked.
    if (guildId.empty()) {
        return std::nullopt;
    }
    return rows.Read<GuildStateDto>(Kinds::kGuild, guildId);
}

std::optional<GuildStateDto> ServerGuilds::FindByTag(SharedRows& rows, const std::string& guildTag) {
    // Spaces and "#" are trimmed from the wanted tag and its case is dropped, so " #AbC" looks for
    // "abc". The stored tag is only lowered, not trimmed.
    const std::string wanted = ToLower(Trim(guildTag, std::string(kWhiteSpace) + "#"));
    if (wanted.empty()) {
        return std::nullopt;
    }
    // Reads and parses the guilds one after the other until a tag matches, so the cost grows with
    // their number; of two guilds with the same tag the first read wins.
    for (GuildStateDto& guild : All(rows)) {
        if (ToLower(guild.guildTag) == wanted) {
            return std::move(guild);
        }
    }
    return std::nullopt;
}

// The guild is taken by value, so clearing its members leaves the caller's copy whole. The
// activity score is also the row's score, beside its place in the JSON.
void ServerGuilds::Put(SharedRows& rows, GuildStateDto guild) {
    guild.members.clear();
    const std::string guildId = guild.guildId;
    const int64_t activity = guild.activityScorePct;
    rows.Put(SharedRow{.kind = Kinds::kGuild, .key = guildId, .score = activity, .value = ToJson(guild)});
}

// These guilds come without members, since Put clears them before writing; Whole gives a guild
// with them.
std::vector<GuildStateDto> ServerGuilds::All(SharedRows& rows) {
    std::vector<GuildStateDto> guilds;
    for (const SharedRow& row : rows.Group(Kinds::kGuild, "")) {
        guilds.push_back(FromJson<GuildStateDto>(row.value, {.source = row.kind}));
    }
    return guilds;
}

std::vector<GuildMemberDto> ServerGuilds::Members(SharedRows& rows, const std::string& guildId) {
    std::vector<GuildMemberDto> members;
    for (const SharedRow& row : rows.Group(Kinds::kGuildMember, guildId)) {
        members.push_back(FromJson<GuildMemberDto>(row.value, {.source = row.kind}));
    }
    // Role goes before level: an officer of level 3 comes ahead of a plain member of level 40.
    // Members equal in role, level and name stay in the order the rows gave them.
    std::ranges::stable_sort(members, [](const GuildMemberDto& left, const GuildMemberDto& right) {
        if (RoleRank(left.role) != RoleRank(right.role)) {
            return RoleRank(left.role) < RoleRank(right.role);
        }
        if (left.level != right.level) {
            return left.level > right.level;
        }
        return left.displayName < right.displayName;
    });
    return members;
}

int64_t ServerGuilds::MemberCount(SharedRows& rows, const std::string& guildId) {
    return rows.Count(Kinds::kGuildMember, guildId);
}

std::optional<GuildMemberDto> ServerGuilds::Member(SharedRows& rows, const std::string& userId) {
    return rows.Read<GuildMemberDto>(Kinds::kGuildMember, userId);
}

void ServerGuilds::PutMember(SharedRows& rows, const std::string& guildId, const GuildMemberDto& member,
                             int64_t joinedOnMs) {
    // The key is the player alone, without the guild, which is how GuildOf, Member and
    // RemoveMember find the row from a user id.
    rows.Put(SharedRow{.kind = Kinds::kGuildMember,
                       .key = member.userId,
                       .group = guildId,
                       .userId = member.userId,
                       .score = joinedOnMs,
                       .value = ToJson(member)});
}

// Takes away the member row only; the guild's record and the player's own state are not touched
// here.
void ServerGuilds::RemoveMember(SharedRows& rows, const std::string& userId) {
    rows.Remove(Kinds::kGuildMember, userId);
}

GuildStateDto ServerGuilds::Whole(SharedRows& rows, const std::vector<GuildStatePart>* parts, const GameConfig* content,
                                  const GameConfigDto* config, const GuildStateAsker& asker,
                                  const std::string& guildId) {
    // A guild without a record still gives a state, holding just its id and whatever members are
    // grouped under it.
    GuildStateDto guild = Find(rows, guildId).value_or(GuildStateDto{.guildId = guildId});
    guild.members = Members(rows, guildId);
    if (parts != nullptr) {
        // The parts run in their order on the same guild, after its members are filled in, so a
        // part can read the members and what earlier parts added.
        for (const GuildStatePart& part : *parts) {
            part(rows, content, config, asker, guild);
        }
    }
    return guild;
}

GuildEventsStateDto ServerGuilds::EventsState(const SharedRows& rows, const std::string& guildId) {
    return GuildEventsStateDto{
        .lastGuildEventId = rows.LastSeq(ServerChannels::GuildChannel("guild", guildId)),
        .lastGuildBossEventId = rows.LastSeq(ServerChannels::GuildChannel("guildboss", guildId)),
        .lastGuildChatEventId = rows.LastSeq(ServerChannels::GuildChannel("guildchat", guildId)),
        .lastGuildChallengeChatEventId = rows.LastSeq(ServerChannels::GuildChannel("guildchallengechat", guildId)),
    };
}

int64_t ServerGuilds::Tell(SharedRows& rows, const std::string& guildId, std::string_view channel,
                           const std::string& type, const BasicGuildEventDto& event) {
    return rows.Tell(ServerChannels::GuildChannel(channel, guildId), type, ToJson(event));
}

// Makes a fresh record: the donated total starts at 0 and the level is at least 1. Writing it over
// an existing member's row would lose the total kept there.
GuildMemberDto ServerGuilds::MemberOf(const std::string& userId, const PlayerStateDto& player, std::string role,
                                      int64_t nowMs) {
    const SocialPlayerDto social = ServerPlayers::Social(userId, player);
    return GuildMemberDto{.userId = userId,
                          .displayName = social.displayName,
                          .avatarUnitId = social.avatar,
                          .role = std::move(role),
                          .totalDonated = 0,
                          .level = std::max(1, social.level),
                          .lastActivityOn = fmt::format("{}", nowMs),
                          .guildChallengeOptIn = true,
                          .guildChallengeEligible = true};
}

}  // namespace grix
