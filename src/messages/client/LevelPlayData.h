#pragma once

#include <memory>
#include <string>

#include "base/Enum.h"

namespace grix {

struct GameEndData;

/// The report of one played level, which the completion request is built from.
struct LevelPlayData {
    GRIX_NESTED_ENUM(LevelEndReason, Win, Loss, Quit);

    std::string levelId;
    std::shared_ptr<GameEndData> gameEndData;

    // TODO(GameEndData): add Describe, and Empty(levelEndReason) for an encounter that ended without a battle: no level
    // id, and a new GameEndData with that reason and blank statistics.
};

}  // namespace grix
