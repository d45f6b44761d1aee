#pragma once

#include <string>
#include <vector>

namespace grix {

class Archive;

/// The group that the player is in, for each running experiment.
struct ExperimentProgressionData {
    struct ExperimentData {
        std::string experimentId;
        /// 0 is the control group.
        int groupIndex = 0;
        /// The server has been told that the client uses this group.
        bool acknowledged = true;

        void Describe(Archive& archive);
    };

    std::vector<ExperimentData> experiments;

    void Describe(Archive& archive);
    void Reset() { experiments.clear(); }

    ExperimentData* GetExperiment(std::string_view experimentId);
    const ExperimentData* GetExperiment(std::string_view experimentId) const;
    /// Only an acknowledged group counts.
    bool IsAssignedToExperimentGroup(std::string_view experimentId, int groupIndex) const;
};

}  // namespace grix
