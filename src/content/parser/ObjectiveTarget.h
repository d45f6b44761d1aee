#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/lineups/FiltersConfig.h"

namespace grix {

class GameConfig;
struct ItemConfig;
struct QuestObjectiveDto;

namespace GameConfigParser {

/// What a quest objective's filters point at. Any part may be empty.
struct ObjectiveTarget {
    /// An item's name, "LevelId:" and a level, or the header term of a game mode.
    std::string description;
    /// Leads to the game mode.
    std::string link;
    const ItemConfig* item = nullptr;
};

/// Logs filters that name neither a record of the content nor a known combination of tags.
ObjectiveTarget GetObjectiveFiltersTargetDescription(const QuestObjectiveDto& dto, const GameConfig& gameConfig,
                                                     const std::optional<FiltersConfig>& filters,
                                                     std::string_view logHint);

/// Empty when there is none.
std::string_view GetFirstTag(const std::optional<FiltersConfig>& filters);

}  // namespace GameConfigParser
}  // namespace grix
