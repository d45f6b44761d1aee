#pragma once

#include <memory>

#include "base/DateTime.h"

namespace grix {

class TestProgression;
struct LiveEventProgressionData;

/// Makes the season "pass" one that ended an hour before `now`, after a week, and shows for three days more, whose
/// free and VIP lanes each hold two tiers of fifty gold that its 250 points have reached; then adds it to the
/// player's live events.
void AddEndedSeason(TestProgression& progression, const std::shared_ptr<LiveEventProgressionData>& season,
                    DateTime now);

}  // namespace grix
