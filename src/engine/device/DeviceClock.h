#pragma once

#include "base/DateTime.h"
#include "base/TimeSpan.h"

/// The device's clock: the only source of the date and time. Game rules read it through TimeManager. Any thread.
///
/// A test sets it, and it then stands still but for Advance, which the frame loop calls with each frame's length.
namespace grix::engine::DeviceClock {

DateTime UtcNow();

/// What the clock on the player's wall shows.
DateTime LocalNow();
DateTime ToLocalTime(DateTime utc);

/// How far local time is ahead of UTC at that instant.
TimeSpan UtcOffset(DateTime utc);

/// The time since some fixed moment, for measuring. It does not jump when the player changes the date.
TimeSpan Monotonic();

/// Stops the clock at that instant.
void Set(DateTime utc);

/// Moves a clock that was set. The system's clock moves by itself and is left alone.
void Advance(TimeSpan span);

void UseSystemClock();

}  // namespace grix::engine::DeviceClock
