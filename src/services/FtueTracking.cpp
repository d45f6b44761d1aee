/*
 * Follows the services pointer, then gameTrackingServices, checking each for null first, and
 * returns a pointer the caller does not own.
 */
#include "services/FtueTracking.h"

#include "platform/tracking/GameTrackingServices.h"
#include "services/GameServices.h"

namespace grix {

FtueTrackingService* FtueTrackingOf(const GameServices* services) {
    return services != nullptr && services->gameTrackingServices != nullptr
               ? services->gameTrackingServices->ftueTrackingService.get()
               : nullptr;
}

}  // namespace grix
