#include "services/RetryTrackerUtils.h"

#include "core/logging/GrixLogger.h"
#include "sdk/web/RetryTracker.h"

namespace grix::RetryTrackerUtils {

void HandleResponse(RetryTracker& tracker, const MaybeError& error, std::string_view logHint) {
    if (!error) {
        tracker.ResetRetryCount();
        return;
    }
    GrixLogger::LogWarning("Response error: {}, context: {}", error->Message(), logHint);
    tracker.TriggerWaitForRetry();
}

}  // namespace grix::RetryTrackerUtils
