/*
 * Pins DateTime and TimeSpan to worked values: calendar arithmetic, behaviour at the ends of the
 * range, formatting by pattern, and reading text back.
 */
#include <gtest/gtest.h>

#include "base/DateTime.h"

namespace grix {
namespace {

TEST(DateTime, AgreesWithTheCalendar) {
    const DateTime time(2024, 2, 29, 15, 9, 26, 535);

    EXPECT_EQ(time.ToUnixMilliseconds(), 1'709'219'366'535);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'709'219'366'535), time);
    EXPECT_EQ(DateTime::UnixEpoch().AddMilliseconds(1'709'219'366'535.0), time);
    EXPECT_EQ(time.DayOfWeek(), DayOfWeek::Thursday);
    // 31 days of January and 29 of February make 60.
    EXPECT_EQ(time.DayOfYear(), 60);
    // 2025 has no 29 February, so the day is cut to the month's last.
    EXPECT_EQ(time.AddYears(1).Date(), DateTime(2025, 2, 28));
    EXPECT_EQ(time.AddMonths(-2).Date(), DateTime(2023, 12, 29));
    EXPECT_EQ(DateTime(1, 1, 1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3'155'378'975'999'999'999);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
}

TEST(DateTime, SaturatesInsteadOfWrapping) {
    const DateTime time(2024, 1, 1);

    EXPECT_EQ(time + TimeSpan::MaxValue(), DateTime::MaxValue());
    // Subtracting the most negative span moves forward, so the result stops at the upper end.
    EXPECT_EQ(time - TimeSpan::MinValue(), DateTime::MaxValue());
    EXPECT_EQ(time.AddDays(-1e30), DateTime::MinValue());
    EXPECT_EQ(time.AddMonths(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(1) * INT64_MIN, TimeSpan::MinValue());
    // The negated minimum is one tick more than the maximum can hold.
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
}

TEST(DateTime, FormatsByPattern) {
    const DateTime time(2024, 3, 4, 15, 9, 6, 35);

    // The pattern fff pads 35 milliseconds to "035".
    EXPECT_EQ(time.ToString("yyyy-MM-dd HH:mm:ss:fff "), "2024-03-04 15:09:06:035 ");
    EXPECT_EQ(time.ToString("d/M - h tt"), "4/3 - 3 PM");
    // Quotes and the backslash make letters literal: 'day' stays a word, and d\d gives the day
    // number followed by a plain d.
    EXPECT_EQ(time.ToString("ddd MMMM 'day' d\\d"), "Mon March day 4d");
    EXPECT_EQ(fmt::format("{}", time), "03/04/2024 15:09:06");
}

TEST(DateTime, ReadsAndWritesIsoText) {
    for (const char* text : {"0001-01-01T00:00:00Z", "2024-03-04T15:09:10.03Z", "9999-12-31T23:59:59.9999999Z"}) {
        EXPECT_EQ(DateTime::TryParseIso(text).value().ToIsoString(), text);
    }
    // The four texts name the same instant: 02:30 at +02:30 is midnight, and so is 19:00 at -0500
    // on the day before.
    for (const char* text : {"2024-03-04", "2024-03-04 00:00", "2024-03-04T02:30:00+02:30", "2024-03-03T19:00-0500"}) {
        EXPECT_EQ(DateTime::TryParseIso(text), DateTime(2024, 3, 4)) << text;
    }
    for (const char* text : {"", "2024-13-01", "2024-02-30", "2024-03-04T24:00", "2024-03-04T10:00:00.", "20240304"}) {
        EXPECT_FALSE(DateTime::TryParseIso(text)) << text;
    }
}

TEST(TimeSpan, ReadsWhatItWrites) {
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {{{}, "00:00:00"},
                 {{1, 2, 3, 4}, "1.02:03:04"},
                 {TimeSpan::FromSeconds(-1.5), "-00:00:01.5000000"},
                 {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"}};

    for (const auto& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
        EXPECT_EQ(TimeSpan::TryParse(c.text), c.span);
    }
    // A lone number is read as days, while an hour above 23, as in "25:00", is refused.
    EXPECT_EQ(TimeSpan::TryParse("3"), TimeSpan::FromDays(3));
    EXPECT_FALSE(TimeSpan::TryParse("25:00"));
    EXPECT_FALSE(TimeSpan::TryParse(""));
}

}  // namespace
}  // namespace grix
