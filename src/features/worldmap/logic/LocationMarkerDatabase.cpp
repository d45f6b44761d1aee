/*
 * Turns the content's list of locations into a lookup by marker id: Init fills the table, and the
 * getter hands out pointers into it, which the next Init invalidates.
 */
#include "features/worldmap/logic/LocationMarkerDatabase.h"

#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/world/LocationConfig.h"

namespace grix {

void LocationMarkerDatabase::Init(const GameConfig& gameConfig) {
    locationsForMarker.clear();
    for (const LocationConfig* location : gameConfig.allLocations) {
        const Location* asset = location != nullptr ? location->visuals : nullptr;
        if (asset == nullptr) {
            continue;
        }
        // Locations that share a marker id gather in one list, which the first of them creates.
        locationsForMarker[asset->locationMarkerId].push_back(location);
    }
}

const std::vector<const LocationConfig*>* LocationMarkerDatabase::GetLocationsForLocationMarker(
    std::string_view locationMarkerId) const {
    const auto found = locationsForMarker.find(std::string(locationMarkerId));
    return found == locationsForMarker.end() ? nullptr : &found->second;
}

}  // namespace grix
