#pragma once

#include <memory>

namespace grix {

class GameConfig;
class UserProgressionData;
struct BattleConfig;
struct BattleProgressionData;
struct Encounter;
struct ReplayData;
struct StartEncounterContext;
struct Universe;

/// The inputs of one battle, made from the encounter or from a replay, from which the driver starts it.
struct GameRoundValues {
    GameRoundValues() = default;
    /// The round of an encounter that the player starts, with the configuration built for it.
    GameRoundValues(std::shared_ptr<StartEncounterContext> startEncounterContext, std::shared_ptr<Encounter> encounter,
                    const Universe& universe, const UserProgressionData& userProgressionData,
                    const GameConfig& gameConfig);
    /// The round of a recording. Unless it resumes a battle, it belongs to no game round.
    GameRoundValues(const ReplayData& replayData, std::shared_ptr<Encounter> encounter, bool resume);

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
