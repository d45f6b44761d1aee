#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace grix {

class Archive;

struct ExperimentOverride {
    std::string experimentId;
    int groupIndex = 0;

    void Describe(Archive& archive);
};

/// The experiment groups that a tester has forced on this device. Part of the settings, which each change saves through
/// `doSettingsSave`; that may be empty.
struct ExperimentsOverrides {
    using SaveAction = std::function<void()>;

    std::vector<ExperimentOverride> experimentOverrides;

    const ExperimentOverride* GetExperimentOverride(std::string_view experimentId) const;
    void SetExperimentOverride(std::string_view experimentId, int groupIndex, const SaveAction& doSettingsSave);

    /// Returns whether there was one.
    bool RemoveExperimentOverride(std::string_view experimentId, const SaveAction& doSettingsSave);

    /// Keeps only the overrides of the experiments that the player is in.
    void RemoveInvalidExperimentOverrides(const std::vector<std::string>& experimentIds,
                                          const SaveAction& doSettingsSave);

    void Describe(Archive& archive);
};

}  // namespace grix
