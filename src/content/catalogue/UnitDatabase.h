#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

namespace grix {

struct UnitType;

/// The unit assets of the catalogue by the id of their data, for binding the content to them.
class UnitDatabase {
public:
    /// Throws for two units of one id and for a null entry: the catalogue is broken.
    explicit UnitDatabase(const std::vector<const UnitType*>& units);

    /// Null for an empty id; null with an error for an unknown one.
    const UnitType* GetUnitType(std::string_view id) const;

private:
    std::unordered_map<std::string_view, const UnitType*> unitTypes;
};

}  // namespace grix
