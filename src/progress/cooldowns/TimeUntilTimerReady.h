#pragma once

#include <optional>

#include "base/TimeSpan.h"

namespace grix {

/// What a countdown shows: the time left, and the timer's full length for a progress bar.
struct TimeUntilTimerReady {
    /// Zero or less: ready.
    TimeSpan timeLeft;
    TimeSpan duration;

    static constexpr TimeUntilTimerReady MaxValue() { return {TimeSpan::MaxValue(), TimeSpan::MaxValue()}; }

    static constexpr TimeUntilTimerReady ReadyNow(std::optional<TimeSpan> fullDuration = std::nullopt) {
        return {TimeSpan::Zero(), fullDuration.value_or(TimeSpan::Zero())};
    }

    /// The one that is ready first; `right` on a tie.
    static constexpr TimeUntilTimerReady Min(TimeUntilTimerReady left, TimeUntilTimerReady right) {
        return left.timeLeft < right.timeLeft ? left : right;
    }

    /// The one that is ready last; `left` on a tie.
    static constexpr TimeUntilTimerReady Max(TimeUntilTimerReady left, TimeUntilTimerReady right) {
        return left.timeLeft >= right.timeLeft ? left : right;
    }

    bool operator==(const TimeUntilTimerReady&) const = default;
};

}  // namespace grix
