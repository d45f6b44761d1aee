#include "sdk/ExperimentsDto.h"

#include "base/Archive.h"

namespace grix {

void ExperimentDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, experimentId, groupIndex, acknowledged);
}

void ExperimentsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, experiments);
}

}  // namespace grix
