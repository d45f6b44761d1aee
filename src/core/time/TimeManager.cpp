/*
 * Keeps two tick offsets, one learned from the server and one set for time travel, and derives
 * times from the device clock by adding one, both or neither of them. Until SetServerTime runs the
 * server offset is zero, so ServerTimeUtc gives the device clock plus any time travel.
 */
#include "core/time/TimeManager.h"

#include <atomic>

#include "engine/device/DeviceClock.h"

namespace grix::TimeManager {
namespace {

// Atomic because worker threads read them when they log.
std::atomic<int64_t> offsetTicks = 0;
std::atomic<int64_t> debugOffsetTicks = 0;

}  // namespace

DateTime ServerTimeUtc() {
    return engine::DeviceClock::UtcNow() + GetOffset();
}

DateTime CurrentClientTimeUtc() {
    return engine::DeviceClock::UtcNow().AddTicks(debugOffsetTicks);
}

DateTime CurrentClientTimeUtcNoTimeTravel() {
    return engine::DeviceClock::UtcNow();
}

// A server reading of 12:00:05 against a client reading of 12:00:00 stores +5 seconds; a client
// clock that runs ahead gives a negative offset.
void SetServerTime(DateTime approximateServerTimeUtc, DateTime clientUtcNow) {
    offsetTicks = (approximateServerTimeUtc - clientUtcNow).Ticks();
}

TimeSpan GetOffset() {
    return TimeSpan::FromTicks(offsetTicks) + TimeSpan::FromTicks(debugOffsetTicks);
}

int64_t DebugOffsetTicks() {
    return debugOffsetTicks;
}

void SetDebugOffsetTicks(int64_t ticks) {
    debugOffsetTicks = ticks;
}

DateTime ConvertToServerTime(DateTime clientTime) {
    return clientTime.AddTicks(offsetTicks);
}

DateTime ConvertToClientTime(DateTime serverTime) {
    return serverTime.AddTicks(-offsetTicks);
}

std::optional<DateTime> ConvertToServerTime(std::optional<DateTime> clientTime) {
    return clientTime ? std::optional(ConvertToServerTime(*clientTime)) : std::nullopt;
}

std::optional<DateTime> ConvertToClientTime(std::optional<DateTime> serverTime) {
    return serverTime ? std::optional(ConvertToClientTime(*serverTime)) : std::nullopt;
}

void Reset() {
    offsetTicks = 0;
    debugOffsetTicks = 0;
}

}  // namespace grix::TimeManager
