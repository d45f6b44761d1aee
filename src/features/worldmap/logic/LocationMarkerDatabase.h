#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

class GameConfig;
struct LocationConfig;

/// Which content locations each marker of the world map shows, by the marker id of their location assets. Owned by
/// the composition root and rebuilt at every content load.
class LocationMarkerDatabase {
public:
    /// Empties the table and files every location of the content that has a location asset under its marker id, in
    /// the content's order.
    void Init(const GameConfig& gameConfig);

    /// Null for a marker id that no location names.
    const std::vector<const LocationConfig*>* GetLocationsForLocationMarker(std::string_view locationMarkerId) const;

private:
    OrderedMap<std::string, std::vector<const LocationConfig*>> locationsForMarker;
};

}  // namespace grix
