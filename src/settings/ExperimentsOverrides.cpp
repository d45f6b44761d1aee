/*
 * Keeps a list of forced experiment groups, searched by experiment id. The list is altered first
 * and the caller's save action runs afterwards, so what is saved already holds the change.
 * Removals that find nothing to remove skip the save.
 */
#include "settings/ExperimentsOverrides.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "core/collections/ListExtensions.h"

namespace grix {

void ExperimentOverride::Describe(Archive& archive) {
    GRIX_FIELDS(archive, experimentId, groupIndex);
}

// Points into the vector, so the result must be dropped before an override is added or removed.
const ExperimentOverride* ExperimentsOverrides::GetExperimentOverride(std::string_view experimentId) const {
    const auto found = std::ranges::find(experimentOverrides, experimentId, &ExperimentOverride::experimentId);
    return found == experimentOverrides.end() ? nullptr : &*found;
}

void ExperimentsOverrides::SetExperimentOverride(std::string_view experimentId, int groupIndex,
                                                 const SaveAction& doSettingsSave) {
    const auto found = std::ranges::find(experimentOverrides, experimentId, &ExperimentOverride::experimentId);
    // Overwriting in place keeps one entry for an experiment id: setting group 1 and then group 2
    // leaves a single entry with 2. The save runs even if the index stays the same.
    if (found == experimentOverrides.end()) {
        experimentOverrides.push_back({std::string(experimentId), groupIndex});
    } else {
        found->groupIndex = groupIndex;
    }
    CallIfSet(doSettingsSave);
}

bool ExperimentsOverrides::RemoveExperimentOverride(std::string_view experimentId, const SaveAction& doSettingsSave) {
    const auto found = std::ranges::find(experimentOverrides, experimentId, &ExperimentOverride::experimentId);
    if (found == experimentOverrides.end()) {
        return false;
    }

    experimentOverrides.erase(found);
    CallIfSet(doSettingsSave);
    return true;
}

void ExperimentsOverrides::RemoveInvalidExperimentOverrides(const std::vector<std::string>& experimentIds,
                                                            const SaveAction& doSettingsSave) {
    const auto isInvalid = [&](const ExperimentOverride& each) { return !Contains(experimentIds, each.experimentId); };
    // The count of erased entries decides whether to save. An empty `experimentIds` makes every
    // override invalid and clears the list.
    if (std::erase_if(experimentOverrides, isInvalid) > 0) {
        CallIfSet(doSettingsSave);
    }
}

void ExperimentsOverrides::Describe(Archive& archive) {
    GRIX_FIELDS(archive, experimentOverrides);
}

}  // namespace grix
