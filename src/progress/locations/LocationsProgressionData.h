#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "progress/ProgressRecord.h"
#include "progress/locations/LocationProgressionData.h"

namespace grix {

enum class LiveEventType;
struct Encounter;
struct GeneralCooldownData;
struct LiveEventProgressionData;
struct StartEncounterInfoDto;
struct TimeUntilTimerReady;

/// The player's progress on every location that has been touched, and the campaign questions that follow from it.
/// Encounter 0 of a location is the normal one, 1 the heroic one, which can be raided.
///
/// Any location may be null, and then has no progress.
struct LocationsProgressionData : ProgressRecord {
    std::string latestPlayedLocation;
    std::string latestPlayedMainStoryLocation;
    /// The game-modes screen last showed the elite campaign.
    bool gmsCampaignFocusedOnElite = false;
    bool hasRaidedAnyLocation = false;
    bool hasCompleteOneHeroicLevelOnce = false;
    OrderedMap<std::string, std::shared_ptr<LocationProgressionData>> locations;

    /// With the id of the game round.
    Event<const Encounter&, const std::string&> onEncounterStart;

    void Describe(Archive& archive);
    void InitModel();
    void Reset() { *this = {}; }
    /// Before the server's state refills the map. The latest played locations stay.
    void ClearLocations();

    // Entries

    std::shared_ptr<LocationProgressionData> GetLocationProgress(std::string_view id) const;
    std::shared_ptr<LocationProgressionData> GetLocationProgress(const LocationConfig* location) const;
    /// A new entry counts as never started.
    LocationProgressionData& GetOrCreateLocationProgress(std::string_view id);
    void RemoveLocationProgress(const LocationConfig* location);

    bool FirstLocationCompleted() const;
    bool IsLocationCompleted(std::string_view id) const;
    bool IsLocationCompleted(const LocationConfig* location) const;
    bool IsLocationCompletedOnce(std::string_view id) const;
    bool IsLocationCompletedOnce(const LocationConfig* location) const;
    bool IsLocationStartedBefore(std::string_view id) const;
    bool IsLocationStartedBefore(const LocationConfig* location) const;
    bool IsEncounterCompleted(std::string_view id, int index) const;
    bool HasCompletedEncounterOnce(const LocationConfig* location, int index) const;

    // Where the player is

    void SetLatestPlayedLocation(const LocationConfig* location);
    const LocationConfig* GetLatestPlayedLocation() const { return latestPlayedLocationCached; }
    const LocationConfig* GetLatestPlayedMainStoryLocation() const { return latestPlayedMainStoryLocationCached; }
    void UpdateLastCompletedMainStoryLocation(const LocationConfig* location);
    const LocationConfig* GetLastCompletedMainStoryLocation(bool elite) const;
    // These two give the first location to a new player.
    const LocationConfig* GetLastPlayedLocation(const GameConfig& gameConfig) const;
    const LocationConfig* GetLastCompletedMainStoryLocation(const GameConfig& gameConfig) const;

    const std::vector<const LocationConfig*>& GetEndOfWorldLocations(bool elite) const;
    /// From 0. The last world stays the current one when it is completed.
    int GetCurrentWorld(const GameConfig& gameConfig, bool elite) const;
    const LocationConfig* GetEndLocationForCurrentWorld(const GameConfig& gameConfig, bool elite) const;
    void GetCurrentProgressInWorld(const GameConfig& gameConfig, bool elite, int& world, int& completed,
                                   int& total) const;
    /// `dev` lets the developers' locations open an area.
    bool IsAreaReached(const LocationConfig* location, bool dev) const;
    bool IsHeroicUnlocked() const;
    bool IsHeroicUnlockedAtLocation(const LocationConfig* location) const;

    // Starting and completing

    /// Whether the player could start it now, with the energy and raids there are.
    bool WillBeAbleToStartEncounter(const LocationConfig* location, int index) const;
    TimeUntilTimerReady GetLockoutTime(const LocationConfig* location) const;
    /// The cooldown that governs a start here: the live event's, the mode's or the location's own. May be null.
    std::shared_ptr<GeneralCooldownData> GetStartEncounterCooldown(
        const LocationConfig* location, const std::string& gameModeProgressId,
        const LiveEventProgressionData* liveEvent, const LocationProgressionData* locationProgress) const;
    /// Once the server has accepted the start. A start that was paid for begins no cooldown.
    void StartEncounter(const Encounter& encounter, const LocationConfig& location,
                        const std::optional<RaidState>& raidState, const StartEncounterInfoDto* startEncounterInfo,
                        const std::vector<std::string>& buffIds, const std::string& gameRoundId, DateTime clientNow,
                        bool updateLastPlayedLocation, bool payToPlay, bool cheat);
    void OnEncounterStarted(const Encounter& encounter, const std::string& gameRoundId) const;
    /// After a won battle.
    void CompleteEncounter(const LocationConfig* location, LiveEventType liveEventType, int index);
    /// Applies one encounter of the server's state.
    void SetEncounter(const LocationConfig* location, LocationProgressionData& locationProgress, int index,
                      bool completed, bool completedOnce, const std::optional<RaidState>& raidState);
    void SetEncounterCompleted(const LocationConfig* location, int index);
    void SetEncounterCompletedOnce(const LocationConfig* location, LocationProgressionData& locationProgress, int index,
                                   bool value);

    // Raids. Asking about a window that is over also closes it.

    static bool IsRaidableDifficulty(int index) { return index > 0; }
    bool IsRaidable(const LocationConfig* location, int index) const;
    bool IsRaidCompleted(LocationProgressionData* locationProgress, DateTime serverNow) const;
    int GetNumRaidsAndUpdateRaidState(LocationProgressionData* locationProgress, DateTime serverTime) const;
    /// Whether a window is open.
    bool UpdateRaidState(LocationProgressionData* locationProgress, DateTime serverTime) const;
    /// The empty slot before the first raid.
    TimeSlot GetLastRaidedSlot(const RaidState& raidState) const;
    void RaidLocation(const LocationConfig& location, const std::optional<RaidState>& raidState);
    void SetRaidRestarted(const LocationConfig* location);
    /// Gives back the attempt that a refunded encounter used.
    void ReturnRaidableLocationAttempt(const Encounter& encounter);
    void Cheat_Raid(const LocationConfig& location);
    void Cheat_RaidIfRaidable(const LocationConfig* location, int index);

private:
    void NoteHeroicCompletion(const LocationConfig* location, int index);
    void StartAtLocation(const LocationConfig& location, const std::optional<RaidState>& raidState, DateTime clientNow,
                         bool activateCooldown);

    // The furthest completed of each campaign.
    const LocationConfig* lastCompletedMainStoryLocation = nullptr;
    const LocationConfig* lastCompletedEliteStoryLocation = nullptr;
    const LocationConfig* latestPlayedLocationCached = nullptr;
    const LocationConfig* latestPlayedMainStoryLocationCached = nullptr;
};

}  // namespace grix
