#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

namespace grix {

struct Level;

/// The level assets of the catalogue by the id of their data, for binding the content to them.
class LevelDatabase {
public:
    /// Throws for two levels of one id and for a null entry: the catalogue is broken.
    explicit LevelDatabase(const std::vector<const Level*>& universeLevels);

    /// Null for an empty id, with an error when it is `required`; null with an error for an unknown id.
    const Level* Get(std::string_view levelId, bool required) const;

private:
    std::unordered_map<std::string_view, const Level*> levels;
};

}  // namespace grix
