/*
 * Indexes the units by id once, refusing a broken list at construction, and then answers lookups
 * from that index.
 */
#include "content/catalogue/UnitDatabase.h"

#include <stdexcept>

#include <fmt/format.h>

#include "battle/definitions/UnitType.h"
#include "core/logging/ZTLogger.h"

namespace grix {

// The keys are views of each unit's own id string and nothing is copied, so the units must outlive
// the database and their ids must not change.
UnitDatabase::UnitDatabase(const std::vector<const UnitType*>& units) {
    for (const UnitType* unit : units) {
        if (unit == nullptr) {
            throw std::invalid_argument("The catalogue has an empty entry among its units");
        }
        // `emplace` leaves the first unit in place and reports false for a repeated id.
        if (!unitTypes.emplace(unit->data.id, unit).second) {
            throw std::invalid_argument(fmt::format("The catalogue has two units of id {}", unit->data.id));
        }
    }
}

const UnitType* UnitDatabase::GetUnitType(std::string_view id) const {
    if (id.empty()) {
        return nullptr;
    }
    if (const auto found = unitTypes.find(id); found != unitTypes.end()) {
        return found->second;
    }
    ZTLogger::LogError("Can't find unit type with id: {}", id);
    return nullptr;
}

}  // namespace grix
