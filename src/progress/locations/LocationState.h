#pragma once

#include <memory>
#include <string>

#include "base/Enum.h"

namespace grix {

struct LocationProgressionData;

GRIX_ENUM(TimedLocationState, NotStarted, Started, Completed, Closed);

/// What a location is to the player at one moment. Worked out by LocationStateResolver.
struct LocationState {
    /// It is unlocked and, if it belongs to an event, the event runs.
    bool reached = false;
    bool canStart = false;
    bool isOnCooldown = false;
    bool showOnCooldown = false;
    /// The heroic encounter can be started.
    bool canStartMedium = false;
    /// The countdown of a timed location.
    std::string time;
    bool visible = false;
    TimedLocationState timedLocationState = TimedLocationState::NotStarted;
    /// In the current run.
    bool completed = false;
    bool raidUnlocked = false;
    /// All raids of the window are used.
    bool raidCompleted = false;
    /// Null for a location that was never touched.
    std::shared_ptr<LocationProgressionData> locationProgress;
};

/// The server's words for the state of a timed location.
namespace LocationStatusTranslator {

inline constexpr std::string_view NotStarted = "NOT_STARTED";
inline constexpr std::string_view Started = "STARTED";
inline constexpr std::string_view Completed = "COMPLETED";
inline constexpr std::string_view Closed = "CLOSED";

/// Throws std::out_of_range for any other text.
TimedLocationState GetPlayedStateFromLocationStatus(std::string_view locationStatus);

}  // namespace LocationStatusTranslator

}  // namespace grix
