/*
 * Converts durations to text and back. The plain ToString picks a pattern, adds the sign and
 * leaves the digits to the pattern overload, while TryParse reads the same layout in one pass and
 * checks for failure once at the end.
 */
#include "base/TimeSpan.h"

#include <cstdlib>
#include <utility>

#include "base/Strings.h"
#include "base/TimeText.h"

namespace grix {

std::string TimeSpan::ToString() const {
    // The pattern overload writes magnitudes only, so the sign has to be added here.
    std::string text = ticks < 0 ? "-" : "";
    text += ToString(Days() == 0 ? "hh:mm:ss" : "d.hh:mm:ss");
    if (ticks % kTicksPerSecond != 0) {
        text += ToString(".fffffff");
    }
    return text;
}

std::string TimeSpan::ToString(std::string_view pattern) const {
    // Component by component, because MinValue() has no positive counterpart.
    return TimeText::ExpandPattern(pattern, [this](char letter, int count) -> std::optional<std::string> {
        switch (letter) {
            case 'd':
                return TimeText::Padded(std::abs(Days()), count);
            case 'h':
                return TimeText::Padded(std::abs(Hours()), count);
            case 'm':
                return TimeText::Padded(std::abs(Minutes()), count);
            case 's':
                return TimeText::Padded(std::abs(Seconds()), count);
            case 'f':
                return TimeText::Fraction(std::abs(ticks % kTicksPerSecond), count);
            default:
                return std::nullopt;
        }
    });
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    TimeText::Reader reader(TrimView(text));
    const int sign = reader.Accept('-') ? -1 : 1;
    // Taken as days until a ':' follows directly: "5" stays 5 days, but for "02:03" the swap below
    // makes it 2 hours and 0 days.
    int days = reader.Number(1, 8);
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int64_t fraction = 0;

    if (!reader.AtEnd()) {
        if (reader.Accept('.')) {
            hours = reader.Number(1, 2);
        } else {
            std::swap(days, hours);
        }
        reader.Expect(':');
        minutes = reader.Number(1, 2);
        if (reader.Accept(':')) {
            seconds = reader.Number(1, 2);
            fraction = reader.Accept('.') ? reader.FractionTicks() : 0;
        }
    }

    // Eight digits can exceed the 10675199 whole days that fit, which would otherwise quietly
    // become the limit.
    if (!reader.Succeeded() || days > MaxValue().Days() || hours > 23 || minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    // Each part gets the sign before the two are added. The magnitude of MinValue() is one tick
    // more than MaxValue(), so adding first would stop at the limit and lose that tick.
    return TimeSpan(days, hours, minutes, seconds) * sign + FromTicks(fraction) * sign;
}

}  // namespace grix
