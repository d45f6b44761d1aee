#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/channels/ChannelEventDto.h"
#include "messages/state/GuildStateDto.h"
#include "server/GameEventHandlers.h"

namespace grix {

struct BuffConfig;

class GameConfig;
class SharedRows;
struct PlayerStateDto;

/// The guilds of the back end, the population's and the players' alike, as shared rows: each guild is a row of kind
/// "guild" (its `GuildStateDto` without members) and each member a row of kind "guild_member" (keyed by the member,
/// grouped by the guild), beside the member state's own `guildId`. What a guild's members are told goes on the
/// guild's channels (`ServerChannels::GuildChannel`), which each member's client polls by their plain names.
namespace ServerGuilds {

/// How many members a guild takes.
inline constexpr int kMaxMembers = 30;

inline constexpr const char* kLeader = "LEADER";
inline constexpr const char* kOfficer = "OFFICER";
inline constexpr const char* kMember = "MEMBER";

/// The guild that the player is a member of; empty for none.
std::string GuildOf(SharedRows& rows, const std::string& userId);
/// The guild's own record, without its members; none for no such guild.
std::optional<GuildStateDto> Find(SharedRows& rows, const std::string& guildId);
/// The guild found by its tag, without regard to case; none for no such guild.
std::optional<GuildStateDto> FindByTag(SharedRows& rows, const std::string& guildTag);
/// Keeps the guild's own record; its members are kept apart.
void Put(SharedRows& rows, GuildStateDto guild);
/// Every guild, by id.
std::vector<GuildStateDto> All(SharedRows& rows);

/// The guild's members: its leader, its officers, then the others, each by hero level and name.
std::vector<GuildMemberDto> Members(SharedRows& rows, const std::string& guildId);
int64_t MemberCount(SharedRows& rows, const std::string& guildId);
std::optional<GuildMemberDto> Member(SharedRows& rows, const std::string& userId);
/// Keeps the member's record in the guild; `joinedOnMs` orders nothing but is kept as its score.
void PutMember(SharedRows& rows, const std::string& guildId, const GuildMemberDto& member, int64_t joinedOnMs);
void RemoveMember(SharedRows& rows, const std::string& userId);

/// The guild as its members see it: its record, its members, and what the features add
/// (`GameEventHandlers::AddGuildStatePart`).
GuildStateDto Whole(SharedRows& rows, const std::vector<GuildStatePart>* parts, const GameConfig* content,
                    const GameConfigDto* config, const GuildStateAsker& asker, const std::string& guildId);
/// The newest event of each of the guild's channels, counting those that this event has told.
GuildEventsStateDto EventsState(const SharedRows& rows, const std::string& guildId);

/// Tells the guild's members on its channel of that kind ("guild", "guildchat", "guildboss"); gives the event's
/// number on the channel.
int64_t Tell(SharedRows& rows, const std::string& guildId, std::string_view channel, const std::string& type,
             const BasicGuildEventDto& event);

/// The player's donation of that much to its guild, bought as the donation product: the guild's total and the
/// member's, and the notice on the guild's channel; the refusal of a player in no guild.
std::optional<GameEventOutcome> Donate(GameEventContext& context, int amount);

/// The guild buffs that a member's purchase shares: each runs for the whole guild from now for its duration (a running
/// one goes on that much longer), and counts once in the member's contributions of the season. A player in no guild
/// shares nothing.
void ShareBuffs(GameEventContext& context, const std::vector<const BuffConfig*>& buffs);

/// A member's record made from its player.
GuildMemberDto MemberOf(const std::string& userId, const PlayerStateDto& player, std::string role, int64_t nowMs);

}  // namespace ServerGuilds

}  // namespace grix
