/*
 * Turns the state of a timed location into the countdown text for its marker.
 * GetLocationTimeString picks the source of the time by location type: the active slot of a live
 * event, the cooldown of a treasure cave, or else the scheduler slot through GetLocationTime. The
 * remaining time then goes to one of two formatters, one of which counts in days while the other
 * shows hours, minutes and seconds. Nothing is kept between calls, so the caller passes the
 * current server time on each refresh.
 */
#include "progress/locations/LocationTimeStringBuilder.h"

#include "content/schedules/SchedulerConfig.h"
#include "content/world/LocationConfig.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeSpanExtensions.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/locations/LocationProgressionData.h"

namespace grix {

std::string UIUtils::GetEventTimeString(TimeSpan duration) {
    // The division drops the remainder, so 47 hours give 1 and show the one-day text, while 23
    // hours give 0 and fall through to the clock format.
    const int days = static_cast<int>(duration.Ticks() / TimeSpan::FromDays(1).Ticks());
    if (days >= 2) {
        return LocalizationUtil::StringProxy("term:ui/event_time_string_days").Replace("num_days", days);
    }
    if (days == 1) {
        return LocalizationUtil::GetString("term:ui/event_time_string_one_day");
    }
    return TimeSpanExtensions::FastHourMinuteSecondFormat(duration);
}

std::string LocationTimeStringBuilder::GetLocationTimeString(TimedLocationState timedLocationState,
                                                             const LocationProgressionData* locationProgress,
                                                             const LocationConfig& location, DateTime serverNow,
                                                             const LiveEventProgressionData* liveEvent) {
    switch (location.type) {
        case LocationType::RainbowEvent:
        case LocationType::BossArena:
        case LocationType::TreasureHuntEvent: {
            // Without an active slot there is no end to subtract from, so the marker shows a zero
            // time and no prefix.
            if (liveEvent == nullptr || !liveEvent->activeTimeSlot) {
                return DateFormatStringFast(TimeSpan::Zero());
            }
            const std::string prefix =
                location.type == LocationType::TreasureHuntEvent
                    ? std::string()
                    : LocalizationUtil::GetString("term:ui/location_marker_panel_ends_in") + "\n";
            return prefix + UIUtils::GetEventTimeString(liveEvent->activeTimeSlot->end - serverNow);
        }
        case LocationType::TreasureCaves:
            // A cave with no progress entry passes a null cooldown state.
            return DateFormatStringFast(
                SchedulerAndCooldownManager::TimeUntilTimerIsAvailable(
                    location.scheduler, location.startLocationCooldown,
                    locationProgress != nullptr ? locationProgress->startLocationCooldownState.get() : nullptr,
                    serverNow)
                    .timeLeft);
        default: {
            const TimeSpan left = GetLocationTime(timedLocationState, location.scheduler, serverNow);
            return left <= TimeSpan::Zero() ? std::string() : DateFormatStringFast(left);
        }
    }
}

TimeSpan LocationTimeStringBuilder::GetLocationTime(TimedLocationState timedLocationState,
                                                    const std::shared_ptr<const SchedulerConfig>& scheduler,
                                                    DateTime serverNow) {
    const TimeSlot slot = SchedulerConfig::GetSchedulerSlot(scheduler.get(), serverNow);
    switch (timedLocationState) {
        case TimedLocationState::NotStarted:
            // NotStarted covers two cases. For a slot from 10:00 to 12:00, 09:00 gives one hour
            // until the start, and 11:00 gives one hour until the end.
            return serverNow < slot.start ? slot.start - serverNow : slot.end - serverNow;
        case TimedLocationState::Started:
            return slot.end - serverNow;
        case TimedLocationState::Completed:
            return SchedulerTools::GetTimeToNextSlotStart(scheduler, serverNow).timeLeft;
        case TimedLocationState::Closed:
            break;
    }
    // A closed location ends up here, and the zero makes GetLocationTimeString return an empty
    // text.
    return TimeSpan::Zero();
}

std::string LocationTimeStringBuilder::DateFormatStringFast(TimeSpan duration) {
    return TimeSpanExtensions::FastHourMinuteSecondFormat(duration);
}

}  // namespace grix
