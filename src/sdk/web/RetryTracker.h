#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "base/DateTime.h"
#include "base/TimeSpan.h"

namespace grix {

/// The one back-off clock: each retrying sender owns one and asks it whether it may try again. Entry n of the table is
/// the wait after the n-th failure in a row, so entry 0 is never waited after a failure.
class RetryTracker {
public:
    static const std::vector<int> defaultRetryIntervalSeconds;

    /// Nothing selects the default table.
    explicit RetryTracker(std::optional<std::vector<int>> retryIntervalSeconds = std::nullopt);

    /// Installs the table and forgets every failure.
    void ChangeRetryInterval(std::optional<std::vector<int>> retryIntervalSeconds);

    /// Counts one failure and schedules the next try.
    void TriggerWaitForRetry();
    void TriggerWaitForRetry(DateTime utcNow);

    bool WaitForRetry() const;
    /// A schedule further ahead than the longest wait means the clock was set back, and is no wait.
    bool WaitForRetryAt(DateTime utcNow) const;

    int GetRetryCount() const { return retryCount; }
    /// The wait at the current count: after a failure, the one just scheduled.
    int GetRetryIntervalSeconds() const;

    /// After a success.
    void ResetRetryCount();
    /// Lets the next try go at once; the count, and so the reduced batch size, stays.
    void ResetRetryTimer();

    DateTime NextRetryTime() const { return nextRetryTime; }

private:
    int retryCount = 0;
    DateTime nextRetryTime;
    TimeSpan longestRetryTime;
    std::vector<int> retryIntervalSeconds;
};

/// Reads a table at an index, keeping to its last entry.
template <class T>
T AtCapped(std::span<const T> table, int index) {
    const size_t last = table.size() - 1;
    return table[index < 0 ? 0 : std::min(static_cast<size_t>(index), last)];
}

/// How many game events one batch holds, by the queue's retry count.
namespace BatchSizeAtRetry {
inline constexpr int normalBatchSize[] = {20, 10, 5, 2, 1};
inline constexpr int devBatchSize[] = {200, 50, 10, 5, 2, 1};

int Get(int retryCount, bool devSizedBatches);
}  // namespace BatchSizeAtRetry

/// The time limit in milliseconds of one batch of game events, by the queue's retry count.
namespace TimeoutAtRetry {
inline constexpr int timeoutsInMs[] = {8000, 8000, 15000, 20000};
inline constexpr int devTimeoutsInMs[] = {20000, 30000};

int Get(int retryCount, bool devSizedBatches);
}  // namespace TimeoutAtRetry

}  // namespace grix
