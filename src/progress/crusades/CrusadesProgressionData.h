#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "progress/IGameModesWithLockConfig.h"
#include "progress/ProgressRecord.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "progress/crusades/CrusadeProgressionData.h"

namespace grix {

class Archive;
struct CrusadeConfig;
struct CrusadesConfig;
struct Encounter;
struct LockConfig;
struct UnitTypeConfig;
struct Universe;

/// The player's crusades: one record per crusade, and the start-encounter attempts that all crusades share (their
/// energy). Part of UserProgressionData.
///
/// Records whose crusade the content no longer has stay in the list, unbound, and the mode-wide questions pass over
/// them.
struct CrusadesProgressionData : ProgressRecord, IGameModesWithLockConfig {
    /// After a crusade encounter was completed and applied.
    Event<const Encounter&, CrusadeProgressionData&> onCrusadeEncounterCompleted;
    Event<const UnitTypeConfig*> onUnitSacrificed;
    Event<const UnitTypeConfig*> onUnitRescued;

    /// In creation order, or in the server's.
    std::vector<std::shared_ptr<CrusadeProgressionData>> crusades;
    std::optional<GeneralCooldownData> startEncounterCooldown;

    // Not saved.
    const CrusadesConfig* crusadesConfig = nullptr;

    void Describe(Archive& archive);

    void Reset();
    void OnLoad();
    void InitModel();
    void CreateDefaultState();
    std::shared_ptr<CrusadeProgressionData> CreateCrusadeDefaultState(const CrusadeConfig& config);

    // Lookups and queries

    /// The first with the id. `required` logs a miss.
    std::shared_ptr<CrusadeProgressionData> GetCrusade(const std::string& crusadeProgressId, bool required) const;
    bool IsOneCrusadeProgressionLaneUnlocked() const;
    bool IsCrusadesUnlocked() const;
    bool IsAnyCrusadeUnlocked() const;
    bool CanPlayAnyCrusade() const;
    /// Stops at the first locked crusade.
    bool CanPlayOrStartAnyCrusade() const;
    /// Whether the crusades' location can start an encounter now.
    bool CanStartLocation() const;
    /// The lock of the crusade that opens first, for the screens to show.
    const LockConfig* GetVisualCrusadesLockCriteria() const;
    /// The live event is not used.
    int GetNumberOfUnlockableLocks(const LiveEventProgressionData* liveEvent) const override;

    // Energy

    bool RequiresEnergyToPlay() const;
    bool HasEnergyToPlay(DateTime serverNow) const;
    TimeUntilTimerReady GetTimeUntilHasEnergyToPlay(DateTime serverNow) const;
    void ActivateCooldown(const std::string& crusadeProgressId, DateTime clientNow);
    void ActivateCooldown(DateTime clientNow);
    /// The shortest wait until some unlocked crusade can be played.
    TimeUntilTimerReady GetTimeUntilPlayable(bool& canPlayWithPasses) const;

    // Encounters

    std::shared_ptr<Encounter> CreateEncounter(const std::string& crusadeProgressId, const Universe& universe) const;
    void CompleteEncounter(const Encounter& encounter, bool victory);
    /// A crusade battle was started and its result never applied.
    bool HasUnappliedCrusadeState() const;
    void TriggerUnitSacrificed(const UnitTypeConfig* unit) { onUnitSacrificed(unit); }
    void TriggerUnitRescued(const UnitTypeConfig* unit) { onUnitRescued(unit); }

    /// An empty id resets the shared attempts, else those of that crusade.
    void Cheat_ResetCooldowns(const std::string& crusadeProgressId);
};

}  // namespace grix
