/*
 * Indexes the locations by id through views of the ids in the assets, which must outlive the
 * database unchanged.
 */
#include "content/catalogue/LocationDatabase.h"

#include "content/catalogue/Location.h"
#include "core/logging/ZTLogger.h"

namespace grix {

LocationDatabase::LocationDatabase(const std::vector<const Location*>& locationList) {
    for (const Location* location : locationList) {
        if (location != nullptr && !locations.emplace(location->id, location).second) {
            ZTLogger::LogError("Multiple locations with same id in the location database: {}", location->id);
        }
    }
}

// An empty id gets no special treatment, unlike in ItemDatabase: it is searched like another and
// logged when asked.
const Location* LocationDatabase::GetLocation(std::string_view id, bool logError) const {
    if (const auto found = locations.find(id); found != locations.end()) {
        return found->second;
    }
    if (logError) {
        ZTLogger::LogError("Failed to find Location with id: {}", id);
    }
    return nullptr;
}

}  // namespace grix
