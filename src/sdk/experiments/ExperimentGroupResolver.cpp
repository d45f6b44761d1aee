#include "sdk/experiments/ExperimentGroupResolver.h"

#include "progress/small/ExperimentProgressionData.h"
#include "settings/ExperimentsOverrides.h"

namespace grix::ExperimentGroupResolver {

ExperimentResult Get(std::string_view experimentId, const ExperimentsOverrides* experimentsOverrides,
                     const ExperimentProgressionData& experimentProgressionData) {
    if (experimentsOverrides != nullptr) {
        if (const ExperimentOverride* found = experimentsOverrides->GetExperimentOverride(experimentId)) {
            return {.type = ExperimentResult::Type::Override, .group = found->groupIndex};
        }
    }
    if (const auto* saved = experimentProgressionData.GetExperiment(experimentId)) {
        return {.type = ExperimentResult::Type::UserProgression, .group = saved->groupIndex};
    }
    return {};
}

}  // namespace grix::ExperimentGroupResolver
