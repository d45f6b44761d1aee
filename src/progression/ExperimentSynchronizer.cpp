/*
 * Passes experiment assignments, acknowledgements and the debug listing straight on to the game
 * event service, keeping nothing but a reference to it, so that service must outlive this object.
 */
#include "progression/ExperimentSynchronizer.h"

#include <utility>

#include "sdk/ExperimentsDto.h"
#include "services/events/GameEventService.h"

namespace grix {

void ExperimentSynchronizer::AssignToExperimentGroup(const std::string& experimentId, int assignedGroupIndex,
                                                     bool forcedIntoControlGroup, bool cheat) {
    gameEventService.AssignToExperimentGroup(experimentId, assignedGroupIndex, forcedIntoControlGroup, cheat);
}

void ExperimentSynchronizer::Debug_GetAllExperiments(AllExperimentsCallback callback) {
    gameEventService.Cheat_GetAllExperiments(
        [callback = std::move(callback)](std::optional<GetAllExperimentsResponseDto> experiments, MaybeError error) {
            // The callback was moved into this lambda, so it lives as long as the request holds
            // it; an empty one is allowed, and the answer is then dropped.
            if (callback) {
                callback(std::move(experiments), std::move(error));
            }
        });
}

void ExperimentSynchronizer::AcknowledgeExperimentGroup(const std::string& experimentId, int groupIndex) {
    gameEventService.AcknowledgeExperimentGroup(experimentId, groupIndex);
}

}  // namespace grix
