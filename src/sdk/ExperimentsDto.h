#pragma once

#include <string>
#include <vector>

namespace grix {

class Archive;

struct ExperimentDto {
    std::string experimentId;
    int groupIndex = 0;
    bool acknowledged = false;

    void Describe(Archive& archive);
};

/// The experiment groups that the server has put the player in.
struct ExperimentsDto {
    std::vector<ExperimentDto> experiments;

    void Describe(Archive& archive);
};

}  // namespace grix
