#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sdk/web/Error.h"

namespace grix {

struct GetAllExperimentsResponseDto;

/// How the experiment groups reach the server; the game turns each call into a game event.
class IExperimentSynchronizer {
public:
    using AllExperimentsCallback =
        std::function<void(std::optional<GetAllExperimentsResponseDto> experiments, MaybeError error)>;

    virtual ~IExperimentSynchronizer() = default;

    virtual void AssignToExperimentGroup(const std::string& experimentId, int assignedGroupIndex,
                                         bool forcedIntoControlGroup, bool cheat) = 0;
    virtual void Debug_GetAllExperiments(AllExperimentsCallback callback) = 0;
    /// The client has seen the group and uses it.
    virtual void AcknowledgeExperimentGroup(const std::string& experimentId, int groupIndex) = 0;
};

}  // namespace grix
