#pragma once

#include <memory>

namespace grix {

struct BattleConfig;
struct BattleProgressionData;
struct Encounter;
struct StartEncounterContext;

/// The inputs of one battle, made from the encounter or from a replay, from which the driver starts it.
struct GameRoundValues {
    std::shared_ptr<StartEncounterContext> startEncounterContext;
    /// The round replays a recording.
    bool replay = false;
    /// The replay resumes an interrupted battle.
    bool resumableReplay = false;
    std::shared_ptr<Encounter> encounter;
    std::shared_ptr<BattleConfig> battleConfig;
    std::shared_ptr<BattleProgressionData> battleProgressionData;
};

}  // namespace grix
