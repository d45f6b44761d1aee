/*
 * Holds the two consent flags for the whole process, both open at the start.
 */
#include "sdk/tracking/DataCollectionConsent.h"

#include <atomic>

namespace grix::DataCollectionConsent {

namespace {
// Read from the ad service's threads too.
std::atomic<bool> trackingAllowed = true;
std::atomic<bool> advertisingAllowed = true;
}  // namespace

bool IsTrackingAllowed() {
    return trackingAllowed.load();
}

bool IsAdvertisingAllowed() {
    return advertisingAllowed.load();
}

void Set(bool tracking, bool advertising) {
    trackingAllowed = tracking;
    advertisingAllowed = advertising;
    // Raised after both flags are stored, so a listener reads the new pair.
    onChanged();
}

// Does not raise onChanged, unlike Set.
void Reset() {
    trackingAllowed = true;
    advertisingAllowed = true;
}

}  // namespace grix::DataCollectionConsent
