#pragma once

#include <string_view>

#include "base/Enum.h"

namespace grix {

struct ExperimentProgressionData;
struct ExperimentsOverrides;

/// Which group of an experiment the player is in: a tester's override first, then the saved group.
namespace ExperimentGroupResolver {

struct ExperimentResult {
    GRIX_NESTED_ENUM(Type, UnknownExperiment, Override, UserProgression);

    Type type = Type::UnknownExperiment;
    int group = 0;
};

/// The overrides may be absent.
ExperimentResult Get(std::string_view experimentId, const ExperimentsOverrides* experimentsOverrides,
                     const ExperimentProgressionData& experimentProgressionData);

}  // namespace ExperimentGroupResolver
}  // namespace grix
