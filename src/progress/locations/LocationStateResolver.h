#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/OrderedMap.h"
#include "core/time/TimeManager.h"
#include "progress/ProgressRecord.h"
#include "progress/locations/LocationState.h"

namespace grix {

class Settings;
struct LiveEventProgressionData;
struct LocationConfig;

/// Works out the state of every location from its content, its progress, its live event and the time, and keeps the
/// results. They are rebuilt in place, so a holder sees later recalculations until the content is bound anew.
struct LocationStateResolver : ProgressRecord {
    void Init(const Settings& newSettings);
    /// A blank state for every location that takes part.
    void InitLocationStates();
    void Reset();

    /// The frozen state, if there is one, else the kept one. Null for a developers' location that takes no part.
    std::shared_ptr<const LocationState> GetLocationState(const LocationConfig* location);
    /// The kept state, or null.
    std::shared_ptr<const LocationState> GetLocationState(std::string_view id) const;
    /// Works the state out now: into the kept one with `useExisting`, else into a new one. This can end the run of a
    /// scheduled location or a raid window whose time is over.
    std::shared_ptr<LocationState> GetLocationState(const LocationConfig& location, DateTime serverNow,
                                                    bool useExisting);
    std::shared_ptr<LocationState> GetLocationState(const LocationConfig& location,
                                                    const std::shared_ptr<LocationProgressionData>& locationProgress,
                                                    DateTime serverNow, std::shared_ptr<LocationState> existingState);
    void RecalculateAllLocationStates(DateTime serverNow = TimeManager::ServerTimeUtc());

    /// Freezes the state, so that the world map can show the old one until it has revealed the new.
    void SaveStateForLocation(const LocationConfig* location);
    void RemoveSavedStateForLocation(const LocationConfig* location);

    /// The main-story location to play next.
    const LocationConfig* GetNextLocation() const { return nextLocation; }
    const LocationConfig* GetLastReachedMainStoryLocation(bool elite) const;
    void SetLastReached(const LocationConfig* location, bool elite);

    static void SetDefaultState(LocationState& state) { state = {}; }

private:
    bool TakesPart(const LocationConfig& location) const;
    bool IsLocationReached(const LocationConfig& location, const LiveEventProgressionData* liveEvent) const;
    bool CanStartMedium(bool canStart, const LocationProgressionData* progress) const;
    TimedLocationState GetTimedLocationState(const LocationConfig& location, LocationProgressionData* progress,
                                             DateTime serverNow) const;
    bool IsVisible(const LocationConfig& location, const LocationState& state) const;
    /// A developer's event place stays on the map for testing while dev locations are enabled.
    bool DevPlaceShownWithoutEvent(const LocationConfig& location) const;
    void UpdateLocationCaches(const LocationConfig& location, const LocationState& state);

    const Settings* settings = nullptr;
    const LocationConfig* nextLocation = nullptr;
    const LocationConfig* lastReachedMainStoryLocation = nullptr;
    const LocationConfig* lastReachedEliteStoryLocation = nullptr;
    // By location id.
    OrderedMap<std::string, std::shared_ptr<LocationState>> locationStates;
    OrderedMap<std::string, std::shared_ptr<const LocationState>> locationStateOverrides;
};

}  // namespace grix
