#pragma once

#include <optional>
#include <string>

#include "messages/client/StartGameSeeds.h"
#include "progress/locations/LocationProgressionData.h"

namespace grix {

/// What the game keeps of the server's answer to a started encounter.
struct StartEncounterResponse {
    StartGameSeeds startGameSeeds;
    std::string gameRoundId;
    /// When the encounter counts as a raid.
    std::optional<RaidState> raidState;
    /// The server wants this battle's replay.
    bool requestReplay = false;
    DateTime startedOn;
};

}  // namespace grix
