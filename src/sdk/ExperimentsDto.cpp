/*
 * Names the fields of each experiment record to an Archive; a new field must also be added to its
 * list here.
 */
#include "sdk/ExperimentsDto.h"

#include "base/Archive.h"

namespace grix {

void ExperimentDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, experimentId, groupIndex, acknowledged);
}

void ExperimentsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, experiments);
}

void ExperimentGroupConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, weight, newPlayerWeight, gameConfigVariations, description);
}

void ExperimentConfigurationDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, experimentId, version, experimentGroups);
}

void GetAllExperimentsResponseDto::Describe(Archive& archive) {
    // Same field name as in ExperimentsDto, but these elements are whole configurations.
    GRIX_FIELDS(archive, experiments);
}

}  // namespace grix
