/*
 * Archives the debug switches and pushes the time offset into the shared clock.
 */
#include "progress/small/DebugProgressionData.h"

#include "base/Archive.h"
#include "core/time/TimeManager.h"

namespace grix {

void DebugProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, offsetBySeconds, noLiveEvents, noOffers, timeScaleStartOn, timeScale, autoMigrateOffers);
}

void DebugProgressionData::Reset() {
    *this = {};
    // Clearing the fields alone would leave TimeManager running with the old offset.
    UpdateTimeTravel();
}

void DebugProgressionData::UpdateTimeTravel() const {
    TimeManager::SetDebugOffsetTicks((TimeSpan::FromSeconds(1) * offsetBySeconds).Ticks());
}

}  // namespace grix
