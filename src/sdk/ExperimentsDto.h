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

struct ExperimentGroupConfigDto {
    int weight = 0;
    int newPlayerWeight = 0;
    std::vector<std::string> gameConfigVariations;
    std::string description;

    void Describe(Archive& archive);
};

struct ExperimentConfigurationDto {
    std::string experimentId;
    int version = 0;
    std::vector<ExperimentGroupConfigDto> experimentGroups;

    void Describe(Archive& archive);
};

/// Every experiment that the server runs, for the debug menus.
struct GetAllExperimentsResponseDto {
    std::vector<ExperimentConfigurationDto> experiments;

    void Describe(Archive& archive);
};

}  // namespace grix
