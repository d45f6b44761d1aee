#pragma once

#include <functional>
#include <string>

#include "base/Tracked.h"

namespace grix {

class IClientAPI;
class IExperimentSynchronizer;
struct ExperimentProgressionData;
struct ExperimentsOverrides;
struct GetAllExperimentsResponseDto;

/// The player's experiment groups: which one the game should use, telling the server about new ones, and the
/// developer operations that pick groups by hand or at random.
class IExperimentProgression {
public:
    using ExperimentsCallback = std::function<void(const GetAllExperimentsResponseDto& experiments)>;

    virtual ~IExperimentProgression() = default;

    /// False for an experiment that the player is not in. An override is applied first.
    virtual bool TryGetGroupForExperiment(const ExperimentsOverrides* experimentsOverrides,
                                          const std::string& experimentId, int& groupIndex) = 0;
    virtual void Update() = 0;
    virtual void AssignAllUnassignedOverrides(const ExperimentsOverrides* experimentsOverrides) = 0;
    virtual bool IsAssignedToExperimentGroup(const std::string& experimentId, int groupIndex) const = 0;
    /// Returns whether anything changed.
    virtual bool Cheat_AssignToGroup(const std::string& experimentId, int groupIndex) = 0;
    virtual void Cheat_SetRandomExperimentGroups() = 0;
    virtual void Debug_SyncGameConfigState() = 0;
    /// Not called back when the list cannot be had.
    virtual void Debug_GetAllExperiments(ExperimentsCallback callback) = 0;
};

class ExperimentProgression : public IExperimentProgression, public Tracked {
public:
    using SaveAction = std::function<void()>;

    /// The experiment of the new first-time experience, whose control group a new player joins before the first
    /// battle.
    static constexpr const char* kNewFtueExperimentId = "HL50_NewFtue";

    /// Applies the overrides that the player's groups do not match yet.
    ExperimentProgression(ExperimentProgressionData& experimentProgressionData,
                          IExperimentSynchronizer& experimentSynchronizer,
                          const ExperimentsOverrides* experimentsOverrides, IClientAPI& clientApi,
                          SaveAction doUserProgressionSave);

    bool TryGetGroupForExperiment(const ExperimentsOverrides* experimentsOverrides, const std::string& experimentId,
                                  int& groupIndex) override;
    void Update() override;
    void AssignAllUnassignedOverrides(const ExperimentsOverrides* experimentsOverrides) override;
    bool IsAssignedToExperimentGroup(const std::string& experimentId, int groupIndex) const override;
    bool Cheat_AssignToGroup(const std::string& experimentId, int groupIndex) override;
    void Cheat_SetRandomExperimentGroups() override;
    void Debug_SyncGameConfigState() override;
    void Debug_GetAllExperiments(ExperimentsCallback callback) override;

    void AcknowledgeUnacknowledgedGroups();
    void AssignToExperimentGroup(const std::string& experimentId, int assignedGroupIndex, bool forcedIntoControlGroup,
                                 bool cheat);
    void AddExperimentState(const std::string& experimentId, int assignedGroupIndex);
    /// Puts the player in the control group of an experiment that the server has not assigned yet.
    void ForceIntoControlIfNotAcknowledgedYet(const std::string& experimentId);

private:
    void Save();

    ExperimentProgressionData& experimentProgressionData;
    IClientAPI& clientApi;
    SaveAction doUserProgressionSave;
    IExperimentSynchronizer& experimentSynchronizer;
};

}  // namespace grix
