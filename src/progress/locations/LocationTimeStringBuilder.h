#pragma once

#include <memory>
#include <string>

#include "base/DateTime.h"
#include "base/TimeSpan.h"
#include "progress/locations/LocationState.h"

namespace grix {

struct LiveEventProgressionData;
struct LocationConfig;
struct LocationProgressionData;
struct SchedulerConfig;

/// The countdown that a timed location shows on its marker.
namespace LocationTimeStringBuilder {

std::string GetLocationTimeString(TimedLocationState timedLocationState,
                                  const LocationProgressionData* locationProgress, const LocationConfig& location,
                                  DateTime serverNow, const LiveEventProgressionData* liveEvent);
/// Until the slot starts or ends, or the next one starts, by the state of the run.
TimeSpan GetLocationTime(TimedLocationState timedLocationState, const std::shared_ptr<const SchedulerConfig>& scheduler,
                         DateTime serverNow);
/// "02:03:04", without the days.
std::string DateFormatStringFast(TimeSpan duration);

}  // namespace LocationTimeStringBuilder

namespace UIUtils {

/// "3 days", "1 day", or hours, minutes and seconds for less.
std::string GetEventTimeString(TimeSpan duration);

}  // namespace UIUtils

}  // namespace grix
