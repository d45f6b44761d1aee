#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "progress/guild/GuildMember.h"

namespace grix {

struct GuildActivityDto;
struct GuildBulletinDto;
struct GuildState;
struct SocialPlayerDto;

/// Turns the server's guild records into bulletins and member activity.
namespace GuildProgressionDataParser {

/// None for a missing record, and for a bulletin without text.
std::optional<GuildBulletin> ParseGuildBulletin(const std::optional<GuildBulletinDto>& guildBulletinDto);
std::optional<GuildBulletin> ParseGuildBulletin(const std::string& userId, const std::string& displayName,
                                                const std::string& avatarId, const std::string& message);
/// In order; an entry without a time is left out, an unknown kind is kept as OTHER.
std::vector<GuildMemberActivity> ParseGuildActivity(const std::vector<GuildActivityDto>* guildActivities);
/// The member after moving its last activity on; null when the user is no member.
GuildMember* UpdateMemberActivity(const SocialPlayerDto* user, GuildState& guildState, DateTime activityOn);
GuildMember* UpdateMemberActivity(const std::string& userId, GuildState& guildState, DateTime activityOn);

}  // namespace GuildProgressionDataParser

}  // namespace grix
