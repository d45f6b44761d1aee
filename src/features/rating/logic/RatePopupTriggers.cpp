/*
 * Looks up which trigger fits the last played location; it only reads progress, and a trigger is
 * marked as used later, when RatePopup closes.
 */
#include "features/rating/logic/RatePopupTriggers.h"

#include <algorithm>

#include "content/catalogue/Location.h"
#include "content/world/LocationConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/store/StoreProgressionData.h"

namespace grix::RatePopupTriggers {

const Universe::RateMeTrigger* IsAtTriggerPoint(const std::vector<Universe::RateMeTrigger>& triggers,
                                                const UserProgressionData& userProgressionData,
                                                const GameConfig& gameConfig) {
    const LocationConfig* lastPlayed = userProgressionData.locations.GetLastPlayedLocation(gameConfig);
    if (lastPlayed == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<LocationProgressionData> progress =
        userProgressionData.locations.GetLocationProgress(lastPlayed);
    // One encounter completed once is enough; the location need not be finished. Missing progress
    // counts as not completed.
    const bool completedOnce =
        progress != nullptr && std::ranges::any_of(progress->encounters, [](const EncounterProgressionData& encounter) {
            return encounter.completedOnce;
        });
    if (!completedOnce) {
        return nullptr;
    }
    // The search goes on after a hit, so a later trigger wins: of three on this location with the
    // second used, the third is returned. The result points into the caller's list, which must
    // outlive its use.
    const Universe::RateMeTrigger* found = nullptr;
    for (const Universe::RateMeTrigger& trigger : triggers) {
        if (trigger.triggerLocation == nullptr || trigger.triggerLocation->id != lastPlayed->id) {
            continue;
        }
        if (!userProgressionData.store.IsOfferTriggerUsed(trigger.id)) {
            found = &trigger;
        }
    }
    return found;
}

}  // namespace grix::RatePopupTriggers
