#pragma once

#include <string>

namespace grix {

class TestProgression;

/// Sets the player of the made `progression` in the guild `guildId` as its one member, as the back end's state of the
/// guild does: its settings and donations empty, one chest on the challenge's ladder and the boss's mode with no set.
void JoinOneMemberGuild(TestProgression& progression, const std::string& guildId);

}  // namespace grix
