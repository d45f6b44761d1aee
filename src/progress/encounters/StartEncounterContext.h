#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"
#include "content/tuning/BuffConfig.h"

namespace grix {

class Archive;
struct StartEncounterResponse;

/// What a started battle keeps of its start: the game round, the seeds of the battle and of its loot, the start time,
/// the units that may drop, the buffs in force, and whether the server wants the replay. Shared by the battle's
/// configuration and its replay.
struct StartEncounterContext {
    StartEncounterContext() = default;
    StartEncounterContext(std::string gameRoundId, int gameplaySeed, int unitLootSeed, DateTime startedOn,
                          std::vector<std::string> droppableUnits, std::vector<BuffConfig> buffs, bool requestReplay);
    /// Keeps the gameplay seed and the unit-loot seed apart, in that order.
    explicit StartEncounterContext(const StartEncounterResponse& response);

    void Describe(Archive& archive);

    std::string gameRoundId;
    int gameplaySeed = 0;
    int unitLootSeed = 0;
    DateTime startedOn;
    /// Unit ids.
    std::vector<std::string> droppableUnits;
    bool requestReplay = false;
    /// Not saved: the buffs have done their work on the configuration by the time it is written.
    std::vector<BuffConfig> buffs;
};

}  // namespace grix
