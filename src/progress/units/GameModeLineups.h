#pragma once

#include <string>

#include "content/GameMode.h"

/// Names the saved line-up that a mode uses.
namespace grix::GameModeLineups {

inline std::string GetLineupId(GameMode gameMode) {
    return EnumName(gameMode);
}

inline std::string GetDefaultLineupId() {
    return GetLineupId(GameMode::Campaign);
}

// TODO(EncounterProgression): the ids for an encounter and for a live event's encounter, with their postfixes.

}  // namespace grix::GameModeLineups
