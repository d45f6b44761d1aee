#pragma once

namespace grix {

class FtueTrackingService;
class GameServices;

/// The first-time-user tracking of the game's services, or null where there are no services or no tracking, as in
/// the tools and the tests.
FtueTrackingService* FtueTrackingOf(const GameServices* services);

}  // namespace grix
