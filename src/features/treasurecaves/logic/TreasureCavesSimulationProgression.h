#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Tracked.h"
#include "progress/caves/TreasureCaveProgressionData.h"

namespace grix {

class GameEventService;
class UserProgression;
class UserProgressionData;
struct LocationConfig;
struct Product;
struct SimulateTreasureCavesRunLineupDto;
struct SimulateTreasureCavesRunLineupsDto;
struct TreasureCavesSimulationData;

/// A harvest without playing: the collection's strongest line-ups are sent into a run of the cave's last claimed set,
/// which the server decides. The run costs an attempt or, without one, the cave's start product.
class TreasureCavesSimulationProgression : public Tracked {
public:
    TreasureCavesSimulationProgression(UserProgression& userProgression, GameEventService& gameEventService);

    /// The callback runs exactly once. `startProduct` is given when the cave has no free attempt.
    void SimulateRun(TreasureCaveProgressionData& cave, TreasureCaveProgressionData::ErrorCallback callback,
                     const std::shared_ptr<const Product>& startProduct, const LocationConfig* location, bool cheat);

    /// Logs where the server's line-ups differ from the prediction; the run stands whatever they say.
    static void ValidateSimulationResult(const TreasureCavesSimulationData& prediction,
                                         const std::optional<SimulateTreasureCavesRunLineupsDto>& answered);
    static void ValidateSimulationLineup(const SimulateTreasureCavesRunLineupDto& answered,
                                         const std::vector<std::string>& expectedUnitIds);

private:
    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    GameEventService& gameEventService;
};

}  // namespace grix
