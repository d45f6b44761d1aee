#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "content/schedules/CooldownConfig.h"

namespace grix {

struct CooldownState;
struct LocationConfig;

/// The raids on a location's heroic encounter.
struct RaidState {
    // Within the current window.
    int numRaids = 0;
    int numRestarts = 0;
    bool raidedOnce = false;
    /// Server time. The window is the slot of the raid scheduler that holds this moment.
    std::optional<DateTime> firstRaidedOn;

    void Describe(Archive& archive);
    /// A bought refill of the raids.
    void Restart();
    /// Closes the window.
    void Reset();
    void Cheat_Raid();
};

/// One difficulty of a location.
struct EncounterProgressionData {
    bool completedOnce = false;
    /// In the current run.
    bool completed = false;
    /// Unused, but part of the file format.
    int enemyHp = 0;

    void Describe(Archive& archive);
};

/// The player's progress on one location. Shared, since a synchronisation replaces it while a screen may still hold it.
struct LocationProgressionData {
    struct LockInformation {
        /// Client time at which the current run of a scheduled location began.
        std::optional<DateTime> startedOn;

        void Describe(Archive& archive);
    };

    bool startedOnce = true;
    /// For the map marker's celebration. Not saved.
    bool firstTimeCompletedJustNow = false;
    std::optional<LockInformation> lockInformation;
    std::optional<RaidState> raidState;
    std::shared_ptr<CooldownState> startLocationCooldownState;
    std::shared_ptr<CooldownState> startLocationLockCooldownState;
    /// By encounter index.
    std::vector<EncounterProgressionData> encounters;

    void Describe(Archive& archive);

    void Start(const LocationConfig& location, DateTime clientNow, bool activateStartEncounterCooldown);
    bool IsStartedOnce() const { return startedOnce; }
    void SetStartedOn(std::optional<DateTime> startedOn);
    std::optional<DateTime> GetStartedOn() const;
    /// Ends the run. The raids stay.
    void SetLocationToNotStarted();

    bool HasEncounters() const { return !encounters.empty(); }
    // Without an index: any encounter.
    bool IsCompletedNow() const;
    bool IsCompletedNow(int index) const;
    bool IsCompletedOnce() const;
    bool IsCompletedOnce(int index) const;
    /// Also creates those before it. Throws std::out_of_range for an index that no location can have.
    void CreateEncounter(int index);
    EncounterProgressionData& GetOrCreateEncounter(int index);
    void SetCompleted(int index);
    void SetCompletedOnce(int index, bool value);
    /// True once after the first completion.
    bool DidCompleteFirstTime();

    void StartCooldown(const LocationConfig& location, DateTime clientNow);
    void ResetStartLocationCooldown(const std::optional<CooldownConfig>& cooldown);
    void ResetStartLocationLockCooldown(const std::optional<CooldownConfig>& cooldown);
    void AddStartLocationBufferedAttempts(const std::optional<CooldownConfig>& cooldown, int numAttempts);
    void AddStartLocationLockBufferedAttempts(const std::optional<CooldownConfig>& cooldown, int numAttempts);
};

}  // namespace grix
