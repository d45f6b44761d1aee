/*
 * Indexes the levels by id and refuses a broken list at once, so a database that exists has no
 * null level and no id twice. The keys are views of the ids inside the levels, which must
 * therefore outlive it unchanged.
 */
#include "content/catalogue/LevelDatabase.h"

#include <stdexcept>

#include <fmt/format.h>

#include "battle/definitions/levels/Level.h"
#include "core/logging/ZTLogger.h"

namespace grix {

LevelDatabase::LevelDatabase(const std::vector<const Level*>& universeLevels) {
    for (const Level* level : universeLevels) {
        if (level == nullptr) {
            throw std::invalid_argument("The catalogue has an empty entry among its levels");
        }
        if (!levels.emplace(level->data.id, level).second) {
            throw std::invalid_argument(fmt::format("The catalogue has two levels of id {}", level->data.id));
        }
    }
}

const Level* LevelDatabase::Get(std::string_view levelId, bool required) const {
    if (levelId.empty()) {
        // The flag matters only for an empty id; an unknown one is logged further down even when
        // the level is not required.
        if (required) {
            ZTLogger::LogError("Required level is null");
        }
        return nullptr;
    }
    if (const auto found = levels.find(levelId); found != levels.end()) {
        return found->second;
    }
    ZTLogger::LogError("Failed to find level: {}", levelId);
    return nullptr;
}

}  // namespace grix
