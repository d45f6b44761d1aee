#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

namespace grix {

struct Location;

/// The location assets of the catalogue by id, for binding the content to them.
class LocationDatabase {
public:
    /// A second location of an id already present is logged and left out. Null entries are passed over.
    explicit LocationDatabase(const std::vector<const Location*>& locationList);

    /// Null for an unknown id, logged only when asked.
    const Location* GetLocation(std::string_view id, bool logError) const;

private:
    std::unordered_map<std::string_view, const Location*> locations;
};

}  // namespace grix
