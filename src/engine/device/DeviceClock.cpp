/*
 * Reads the system's clocks until Set stores a stopped pair of times, which then answers for both.
 * Advance moves the two together, and UseSystemClock drops them. The mutex guards the pair, so no
 * thread sees it half changed.
 */
#include "engine/device/DeviceClock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>

namespace grix::engine::DeviceClock {
namespace {

struct StoppedClock {
    DateTime utc;
    TimeSpan monotonic;
};

std::mutex mutex;
std::optional<StoppedClock> stopped;

template <typename Clock>
TimeSpan SinceEpochOf() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
    // The system clock counts from the Unix epoch, so UtcNow can add this to it. The steady
    // clock's start is arbitrary, so only differences between its values mean something.
    return TimeSpan::FromTicks(std::chrono::duration_cast<Ticks>(Clock::now().time_since_epoch()).count());
}

}  // namespace

DateTime UtcNow() {
    const std::lock_guard lock(mutex);
    return stopped ? stopped->utc : DateTime::UnixEpoch() + SinceEpochOf<std::chrono::system_clock>();
}

DateTime LocalNow() {
    return ToLocalTime(UtcNow());
}

DateTime ToLocalTime(DateTime utc) {
    return utc + UtcOffset(utc);
}

TimeSpan UtcOffset(DateTime utc) {
    const std::time_t seconds = utc.ToUnixSeconds();
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        // Without an answer from the system, local time equals UTC.
        return {};
    }
    return TimeSpan::FromTicks(local.tm_gmtoff * TimeSpan::kTicksPerSecond);
}

TimeSpan Monotonic() {
    const std::lock_guard lock(mutex);
    return stopped ? stopped->monotonic : SinceEpochOf<std::chrono::steady_clock>();
}

void Set(DateTime utc) {
    // Read before the lock, because Monotonic takes the same mutex. Measured time thus goes on
    // from its present value even when the date is set back.
    const TimeSpan monotonic = Monotonic();
    const std::lock_guard lock(mutex);
    stopped = StoppedClock{utc, monotonic};
}

void Advance(TimeSpan span) {
    const std::lock_guard lock(mutex);
    if (stopped) {
        stopped->utc += span;
        stopped->monotonic += span;
    }
}

void UseSystemClock() {
    const std::lock_guard lock(mutex);
    stopped.reset();
}

}  // namespace grix::engine::DeviceClock
