#pragma once

namespace grix {

class BuildSettings;
class Settings;

/// Whether a request to the server may be tracked: a cheat only when the build lets tracking stay on while cheating
/// and the local settings force it.
namespace TrackingEnabledCalculator {
bool IsTrackingEnabledForRequest(bool cheatRequest, const BuildSettings& buildSettings, const Settings& settings);
bool CanTrackWhenCheating(const BuildSettings& buildSettings, const Settings& settings);
}  // namespace TrackingEnabledCalculator

}  // namespace grix
