/*
 * Looks up the player's group by experiment id and archives the list. Both lookups share one
 * linear search, and the group check builds on it.
 */
#include "progress/small/ExperimentProgressionData.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"

namespace grix {

using ExperimentData = ExperimentProgressionData::ExperimentData;

void ExperimentData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, experimentId, groupIndex);
    archive.FieldStartingAt("acknowledged", acknowledged, true);
}

void ExperimentProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, experiments);
}

ExperimentData* ExperimentProgressionData::GetExperiment(std::string_view experimentId) {
    // Casting const away is allowed here because this overload runs on a non-const object.
    return const_cast<ExperimentData*>(std::as_const(*this).GetExperiment(experimentId));
}

const ExperimentData* ExperimentProgressionData::GetExperiment(std::string_view experimentId) const {
    const auto found = std::ranges::find(experiments, experimentId, &ExperimentData::experimentId);
    // The pointer goes into the vector, so adding or removing experiments can invalidate it.
    return found != experiments.end() ? &*found : nullptr;
}

bool ExperimentProgressionData::IsAssignedToExperimentGroup(std::string_view experimentId, int groupIndex) const {
    const ExperimentData* experiment = GetExperiment(experimentId);
    // An unknown experiment gives false, even for group 0.
    return experiment != nullptr && experiment->groupIndex == groupIndex && experiment->acknowledged;
}

}  // namespace grix
