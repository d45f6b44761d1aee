#include "sdk/web/RetryTracker.h"

#include "core/logging/ZTLogger.h"
#include "core/time/TimeManager.h"

namespace grix {

const std::vector<int> RetryTracker::defaultRetryIntervalSeconds = {3, 5, 15, 30, 60};

RetryTracker::RetryTracker(std::optional<std::vector<int>> retryIntervalSeconds) {
    ChangeRetryInterval(std::move(retryIntervalSeconds));
}

void RetryTracker::ChangeRetryInterval(std::optional<std::vector<int>> table) {
    retryIntervalSeconds = table && !table->empty() ? std::move(*table) : defaultRetryIntervalSeconds;
    longestRetryTime = TimeSpan::FromSeconds(retryIntervalSeconds.back());
    ResetRetryCount();
}

void RetryTracker::TriggerWaitForRetry() {
    TriggerWaitForRetry(TimeManager::CurrentClientTimeUtcNoTimeTravel());
}

void RetryTracker::TriggerWaitForRetry(DateTime utcNow) {
    retryCount++;
    const int seconds = GetRetryIntervalSeconds();
    nextRetryTime = utcNow + TimeSpan::FromSeconds(seconds);
    ZTLogger::LogDebug("RetryCount: {}. Waiting {} seconds before next retry.", retryCount, seconds);
}

bool RetryTracker::WaitForRetry() const {
    return WaitForRetryAt(TimeManager::CurrentClientTimeUtcNoTimeTravel());
}

bool RetryTracker::WaitForRetryAt(DateTime utcNow) const {
    const TimeSpan remaining = nextRetryTime - utcNow;
    return remaining > TimeSpan::Zero() && remaining <= longestRetryTime;
}

int RetryTracker::GetRetryIntervalSeconds() const {
    return AtCapped<int>(retryIntervalSeconds, retryCount);
}

void RetryTracker::ResetRetryCount() {
    retryCount = 0;
    nextRetryTime = DateTime();
}

void RetryTracker::ResetRetryTimer() {
    nextRetryTime = DateTime();
}

namespace BatchSizeAtRetry {
int Get(int retryCount, bool devSizedBatches) {
    return devSizedBatches ? AtCapped<int>(devBatchSize, retryCount) : AtCapped<int>(normalBatchSize, retryCount);
}
}  // namespace BatchSizeAtRetry

namespace TimeoutAtRetry {
int Get(int retryCount, bool devSizedBatches) {
    return devSizedBatches ? AtCapped<int>(devTimeoutsInMs, retryCount) : AtCapped<int>(timeoutsInMs, retryCount);
}
}  // namespace TimeoutAtRetry

}  // namespace grix
