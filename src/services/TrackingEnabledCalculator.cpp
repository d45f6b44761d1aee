#include "services/TrackingEnabledCalculator.h"

#include "settings/BuildSettings.h"
#include "settings/Settings.h"

namespace grix::TrackingEnabledCalculator {

bool IsTrackingEnabledForRequest(bool cheatRequest, const BuildSettings& buildSettings, const Settings& settings) {
    if (!cheatRequest || CanTrackWhenCheating(buildSettings, settings)) {
        return buildSettings.IsTrackingEnabled();
    }
    return false;
}

bool CanTrackWhenCheating(const BuildSettings& buildSettings, const Settings& settings) {
    return buildSettings.cheatableTracking && settings.IsForceTracking();
}

}  // namespace grix::TrackingEnabledCalculator
