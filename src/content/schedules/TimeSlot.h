#pragma once

#include <string>

#include "base/DateTime.h"

namespace grix {

class Archive;

/// A stretch of time that includes both its ends: at exactly `end` a moment is in the slot and the slot has ended.
/// The default is the empty slot, which holds no real moment.
struct TimeSlot {
    DateTime start;
    DateTime end;

    TimeSpan GetLength() const { return end - start; }
    bool InSlot(DateTime time) const { return start <= time && time <= end; }

    bool InSlot(DateTime time, TimeSpan startBuffer, TimeSpan endBuffer) const {
        return start + startBuffer <= time && time <= end + endBuffer;
    }

    bool HasStarted(DateTime time) const { return time >= start; }
    bool HasEnded(DateTime time) const { return time >= end; }
    std::string ToString() const;

    bool operator==(const TimeSlot&) const = default;
    void Describe(Archive& archive);
};

}  // namespace grix
