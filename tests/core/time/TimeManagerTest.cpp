/*
 * Fixes the arithmetic of shifted clocks, of times sent as text and of countdowns. The server's
 * distance from the device clock applies to readings and conversions alike, while the debug offset
 * moves just the readings.
 */
#include <gtest/gtest.h>

#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "core/time/TimeSpanExtensions.h"
#include "engine/device/DeviceClock.h"

namespace grix {
namespace {

TEST(TimeManager, TimeTravelMovesTheClocksButNotTheConversions) {
    const DateTime now(2024, 3, 4);
    engine::DeviceClock::Set(now);
    // The server is set one hour behind the device. With a day of time travel its clock reads -1 +
    // 24 = 23 hours past now, yet converting now still gives -1 hour.
    TimeManager::SetServerTime(now.AddHours(-1), now);
    TimeManager::SetDebugOffsetTicks(TimeSpan::kTicksPerDay);

    EXPECT_EQ(TimeManager::ServerTimeUtc(), now.AddHours(23));
    EXPECT_EQ(TimeManager::CurrentClientTimeUtc(), now.AddDays(1));
    EXPECT_EQ(TimeManager::CurrentClientTimeUtcNoTimeTravel(), now);
    EXPECT_EQ(TimeManager::ConvertToServerTime(now), now.AddHours(-1));
    EXPECT_EQ(TimeManager::ConvertToClientTime(std::optional(now)), now.AddHours(1));
    // The minimum stays as it is, since an hour less would leave the range.
    EXPECT_EQ(TimeManager::ConvertToServerTime(DateTime::MinValue()), DateTime::MinValue());
}

TEST(WireTimes, AreMillisecondsAsText) {
    using StringExtension::ToDateTimeUtcFromUnixMs;
    const DateTime time(2024, 2, 29, 15, 9, 26, 535);

    // A millisecond has 10,000 ticks, so 9999 more are cut off; reading back rounds instead, and
    // 534.5 becomes 535.
    EXPECT_EQ(DateTimeExtension::ToMillisSince1970(time.AddTicks(9999)), "1709219366535");
    EXPECT_EQ(ToDateTimeUtcFromUnixMs("1709219366534.5"), time);
    EXPECT_EQ(ToDateTimeUtcFromUnixMs(""), std::nullopt);
    EXPECT_THROW(ToDateTimeUtcFromUnixMs("soon"), std::invalid_argument);
    EXPECT_THROW(ToDateTimeUtcFromUnixMs("1e15"), std::out_of_range);
}

TEST(Countdowns, DropTheDaysAndCountWholeDurations) {
    using namespace TimeSpanExtensions;

    EXPECT_EQ(FastHourMinuteSecondFormat({1, 2, 3, 4}), "02:03:04");
    EXPECT_EQ(TimeString::GetCachedStringValue(-1, true), "-1");
    EXPECT_EQ(NumTimeSpanDurationsPassed(TimeSpan::FromMinutes(10), TimeSpan::FromMinutes(3)), 3);
    // A zero duration counts as 0 instead of dividing by zero. A count too large for the result is
    // held at INT32_MAX, while one too far below zero throws.
    EXPECT_EQ(NumTimeSpanDurationsPassed(TimeSpan::FromMinutes(10), {}), 0);
    EXPECT_EQ(NumTimeSpanDurationsPassed(TimeSpan::MinValue(), TimeSpan::FromTicks(-1)), INT32_MAX);
    EXPECT_THROW(NumTimeSpanDurationsPassed(TimeSpan::MinValue(), TimeSpan::FromTicks(1)), std::overflow_error);
}

}  // namespace
}  // namespace grix
