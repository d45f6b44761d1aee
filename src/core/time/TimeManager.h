#pragma once

#include <cstdint>
#include <optional>

#include "base/DateTime.h"
#include "base/TimeSpan.h"

/// The client's one clock: the device clock plus what the server says it is off by, plus the developers' time travel.
/// Every game rule asks ServerTimeUtc(). Tests set the time with engine::DeviceClock.
namespace grix::TimeManager {

DateTime ServerTimeUtc();
DateTime CurrentClientTimeUtc();

/// The bare device clock, for logs and measurements.
DateTime CurrentClientTimeUtcNoTimeTravel();

/// Learns the server offset from the two clocks' readings of one moment.
void SetServerTime(DateTime approximateServerTimeUtc, DateTime clientUtcNow);

/// The server offset and the time travel together.
TimeSpan GetOffset();

/// The time travel.
int64_t DebugOffsetTicks();
void SetDebugOffsetTicks(int64_t ticks);

// The conversions apply the server offset only, never the time travel.
DateTime ConvertToServerTime(DateTime clientTime);
DateTime ConvertToClientTime(DateTime serverTime);
std::optional<DateTime> ConvertToServerTime(std::optional<DateTime> clientTime);
std::optional<DateTime> ConvertToClientTime(std::optional<DateTime> serverTime);

/// Forgets both offsets, as at the start of a run.
void Reset();

}  // namespace grix::TimeManager
