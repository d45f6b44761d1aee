#pragma once

#include <string>

#include "base/DateTime.h"

namespace grix {

class TestProgression;
class UserProgression;

/// Sets the player of the made `progression` in the guild `guildId` as its one member, as the back end's state of the
/// guild does: its settings and donations empty, one chest on the challenge's ladder and the boss's mode with no set.
void JoinOneMemberGuild(TestProgression& progression, const std::string& guildId);

/// Sets the player in the guild "guild-own" as its one member, as the back end's state of the guild does in the first
/// season of its boss, of two weeks from `seasonStart`: its settings and donations empty, and one chest on the
/// challenge's ladder at `chestScore`.
void JoinGuildInItsFirstSeason(UserProgression& player, int chestScore, DateTime seasonStart);

}  // namespace grix
