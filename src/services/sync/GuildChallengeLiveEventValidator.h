#pragma once

#include <string>
#include <string_view>

namespace grix {

struct GuildChallengeTeamDto;
struct LiveEventPlayerStateDto;
struct LiveEventProgressionData;

/// Compares the guild-challenge part of one live event between the local record and the server's state, in
/// developer builds before a sync replaces the live events.
namespace GuildChallengeLiveEventValidator {

bool ValidateGuildChallengeGameMode(const std::string& liveEventId, const LiveEventProgressionData& client,
                                    const LiveEventPlayerStateDto& server);
/// The server's team must have bouts; the client's teams are not compared.
bool ValidateTeam(std::string_view hint, const GuildChallengeTeamDto* server);

}  // namespace GuildChallengeLiveEventValidator

}  // namespace grix
