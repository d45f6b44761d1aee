#pragma once

#include <string>
#include <string_view>

namespace grix {

struct GameEventContext;

/// The developers' reset of a game mode's own attempts, for "CHEAT__RESET_COOLDOWNS": each mode that keeps attempts
/// of its own answers for its name.
namespace ModeCooldowns {

/// Starts the attempts of the mode afresh: those of the lane or cave named, or, for none named, those that all of the
/// mode's share and each one's own. False for a mode that keeps no attempts here.
bool Reset(GameEventContext& context, std::string_view gameMode, const std::string& progressId);

}  // namespace ModeCooldowns

}  // namespace grix
