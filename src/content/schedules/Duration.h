/*
 * Lets content give a span as separate days, hours, minutes and seconds, which GetTimeSpan
 * combines into the one TimeSpan that code calculates with.
 */
#pragma once

#include "base/Archive.h"
#include "base/TimeSpan.h"

namespace grix {

/// A fixed span as designers write it.
struct Duration {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    TimeSpan GetTimeSpan() const { return TimeSpan(days, hours, minutes, seconds); }
    // Looks at each part by itself, so 1 minute with -60 seconds is not zero here.
    bool IsZero() const { return days == 0 && hours == 0 && minutes == 0 && seconds == 0; }

    void Describe(Archive& archive) { GRIX_FIELDS(archive, days, hours, minutes, seconds); }
};

}  // namespace grix
