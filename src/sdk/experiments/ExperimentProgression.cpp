#include "sdk/experiments/ExperimentProgression.h"

#include <random>

#include "base/Bind.h"
#include "core/logging/ZTLogger.h"
#include "progress/small/ExperimentProgressionData.h"
#include "sdk/ExperimentsDto.h"
#include "sdk/IClientAPI.h"
#include "sdk/experiments/ExperimentGroupResolver.h"
#include "sdk/experiments/IExperimentSynchronizer.h"
#include "settings/ExperimentsOverrides.h"

namespace grix {

using ExperimentData = ExperimentProgressionData::ExperimentData;

ExperimentProgression::ExperimentProgression(ExperimentProgressionData& experimentProgressionData,
                                             IExperimentSynchronizer& experimentSynchronizer,
                                             const ExperimentsOverrides* experimentsOverrides, IClientAPI& clientApi,
                                             SaveAction doUserProgressionSave)
    : experimentProgressionData(experimentProgressionData),
      clientApi(clientApi),
      doUserProgressionSave(std::move(doUserProgressionSave)),
      experimentSynchronizer(experimentSynchronizer) {
    AssignAllUnassignedOverrides(experimentsOverrides);
}

void ExperimentProgression::Save() {
    if (doUserProgressionSave) {
        doUserProgressionSave();
    }
}

bool ExperimentProgression::TryGetGroupForExperiment(const ExperimentsOverrides* experimentsOverrides,
                                                     const std::string& experimentId, int& groupIndex) {
    using Type = ExperimentGroupResolver::ExperimentResult::Type;
    const ExperimentGroupResolver::ExperimentResult result =
        ExperimentGroupResolver::Get(experimentId, experimentsOverrides, experimentProgressionData);
    if (result.type == Type::Override) {
        Cheat_AssignToGroup(experimentId, result.group);
    }
    groupIndex = result.group;
    return result.type != Type::UnknownExperiment;
}

void ExperimentProgression::Update() {
    AcknowledgeUnacknowledgedGroups();
}

void ExperimentProgression::AcknowledgeUnacknowledgedGroups() {
    for (ExperimentData& experiment : experimentProgressionData.experiments) {
        if (!experiment.acknowledged) {
            experimentSynchronizer.AcknowledgeExperimentGroup(experiment.experimentId, experiment.groupIndex);
            experiment.acknowledged = true;
            Save();
        }
    }
}

void ExperimentProgression::AssignAllUnassignedOverrides(const ExperimentsOverrides* experimentsOverrides) {
    if (experimentsOverrides == nullptr) {
        return;
    }
    bool changed = false;
    for (const ExperimentOverride& experimentOverride : experimentsOverrides->experimentOverrides) {
        changed |= Cheat_AssignToGroup(experimentOverride.experimentId, experimentOverride.groupIndex);
    }
    if (changed) {
        Debug_SyncGameConfigState();
    }
}

bool ExperimentProgression::IsAssignedToExperimentGroup(const std::string& experimentId, int groupIndex) const {
    return experimentProgressionData.IsAssignedToExperimentGroup(experimentId, groupIndex);
}

bool ExperimentProgression::Cheat_AssignToGroup(const std::string& experimentId, int groupIndex) {
    ExperimentData* saved = experimentProgressionData.GetExperiment(experimentId);
    if (saved != nullptr && saved->groupIndex == groupIndex && saved->acknowledged) {
        return false;
    }
    AssignToExperimentGroup(experimentId, groupIndex, false, true);
    if (saved != nullptr) {
        saved->groupIndex = groupIndex;
        saved->acknowledged = true;
    } else {
        experimentProgressionData.experiments.push_back({.experimentId = experimentId, .groupIndex = groupIndex});
    }
    Save();
    return true;
}

void ExperimentProgression::Cheat_SetRandomExperimentGroups() {
    Debug_GetAllExperiments([this](const GetAllExperimentsResponseDto& list) {
        if (list.experiments.empty()) {
            return;
        }
        std::mt19937 random(std::random_device{}());
        bool changed = false;
        for (const ExperimentConfigurationDto& experiment : list.experiments) {
            if (experiment.experimentGroups.empty()) {
                continue;
            }
            std::uniform_int_distribution<int> pick(0, static_cast<int>(experiment.experimentGroups.size()) - 1);
            changed |= Cheat_AssignToGroup(experiment.experimentId, pick(random));
        }
        if (changed) {
            Debug_SyncGameConfigState();
        }
    });
}

void ExperimentProgression::Debug_SyncGameConfigState() {
    ZTLogger::LogDebug("Syncing GameConfigState");
    clientApi.SyncGameStateFromServer();
}

void ExperimentProgression::Debug_GetAllExperiments(ExperimentsCallback callback) {
    experimentSynchronizer.Debug_GetAllExperiments(Bind(
        this,
        [callback = std::move(callback)](std::optional<GetAllExperimentsResponseDto> experiments, MaybeError error) {
            if (error || !experiments) {
                ZTLogger::LogWarning("Failed getting experiment list");
                return;
            }
            if (callback) {
                callback(*experiments);
            }
        }));
}

void ExperimentProgression::AssignToExperimentGroup(const std::string& experimentId, int assignedGroupIndex,
                                                    bool forcedIntoControlGroup, bool cheat) {
    experimentSynchronizer.AssignToExperimentGroup(experimentId, assignedGroupIndex, forcedIntoControlGroup, cheat);
}

void ExperimentProgression::AddExperimentState(const std::string& experimentId, int assignedGroupIndex) {
    experimentProgressionData.experiments.push_back({.experimentId = experimentId, .groupIndex = assignedGroupIndex});
    Save();
}

void ExperimentProgression::ForceIntoControlIfNotAcknowledgedYet(const std::string& experimentId) {
    ExperimentData* saved = experimentProgressionData.GetExperiment(experimentId);
    if (saved != nullptr && saved->acknowledged) {
        return;
    }
    AssignToExperimentGroup(experimentId, 0, true, false);
    if (saved != nullptr) {
        saved->groupIndex = 0;
        saved->acknowledged = true;
    } else {
        experimentProgressionData.experiments.push_back({.experimentId = experimentId, .groupIndex = 0});
    }
    Save();
}

}  // namespace grix
