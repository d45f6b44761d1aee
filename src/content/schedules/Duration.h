#pragma once

#include "base/TimeSpan.h"

namespace grix {

/// A fixed span as designers write it.
struct Duration {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    TimeSpan GetTimeSpan() const { return TimeSpan(days, hours, minutes, seconds); }
    bool IsZero() const { return days == 0 && hours == 0 && minutes == 0 && seconds == 0; }
};

}  // namespace grix
