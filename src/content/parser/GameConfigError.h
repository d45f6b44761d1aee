#pragma once

#include <optional>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

namespace grix {

/// A game config, or a piece of one in a server message, that is too broken to go on reading.
class GameConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace GameConfigParser {

/// A part that the message must have. `owner` is the id of the record that it belongs to, if any.
template <typename Part>
const Part& RequiredPart(const std::optional<Part>& part, std::string_view name, std::string_view owner = {}) {
    if (!part) {
        throw GameConfigError(fmt::format("Game config lacks {}{}{}", name, owner.empty() ? "" : " of ", owner));
    }
    return *part;
}

/// Adds an entry to a map in which a repeated key means a broken message.
template <typename Map>
void AddOnce(Map& map, const typename Map::key_type& key, typename Map::mapped_type value, std::string_view mapName) {
    if (!map.emplace(key, std::move(value)).second) {
        throw GameConfigError(fmt::format("Game config has {} twice in {}", key, mapName));
    }
}

}  // namespace GameConfigParser
}  // namespace grix
