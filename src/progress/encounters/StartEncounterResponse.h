#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/client/StartGameSeeds.h"
#include "progress/locations/LocationProgressionData.h"

namespace grix {

struct BuffConfig;

/// What the game keeps of the server's answer to a started encounter.
struct StartEncounterResponse {
    StartGameSeeds startGameSeeds;
    std::string gameRoundId;
    /// When the encounter counts as a raid.
    std::optional<RaidState> raidState;
    /// The server wants this battle's replay.
    bool requestReplay = false;
    DateTime startedOn;
    /// The units that this battle may drop, by id.
    std::vector<std::string> droppableUnits;
    /// The buffs in force.
    std::vector<const BuffConfig*> buffs;
};

}  // namespace grix
