#pragma once

#include <string_view>

#include "sdk/web/Error.h"

namespace grix {

class RetryTracker;

namespace RetryTrackerUtils {

/// Success forgets the failures; an error is logged with the hint and schedules the next try.
void HandleResponse(RetryTracker& tracker, const MaybeError& error, std::string_view logHint);

}  // namespace RetryTrackerUtils
}  // namespace grix
