#pragma once

#include "sdk/experiments/IExperimentSynchronizer.h"

namespace grix {

class GameEventService;

/// Sends the SDK's experiment calls as game events.
class ExperimentSynchronizer : public IExperimentSynchronizer {
public:
    explicit ExperimentSynchronizer(GameEventService& gameEventService) : gameEventService(gameEventService) {}

    /// Sent as a cheat event when `cheat`.
    void AssignToExperimentGroup(const std::string& experimentId, int assignedGroupIndex, bool forcedIntoControlGroup,
                                 bool cheat) override;
    void Debug_GetAllExperiments(AllExperimentsCallback callback) override;
    void AcknowledgeExperimentGroup(const std::string& experimentId, int groupIndex) override;

private:
    GameEventService& gameEventService;
};

}  // namespace grix
