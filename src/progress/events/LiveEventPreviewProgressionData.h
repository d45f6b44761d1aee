#pragma once

#include <string>

#include "content/schedules/TimeSlot.h"
#include "progress/events/LiveEventType.h"

namespace grix {

/// A live event that has been announced but has not arrived yet. Kept by the live events container, and by an event
/// among its teasers.
struct LiveEventPreviewProgressionData {
    std::string liveEventId;
    std::string liveEventConfigId;
    LiveEventType type = LiveEventType::Rainbow;
    TimeSlot activeTimeSlot;
    /// The game-mode progress that the event will belong to.
    std::string progressId;

    void Describe(Archive& archive);
};

}  // namespace grix
