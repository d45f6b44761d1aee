#pragma once

#include <memory>
#include <string>

#include "base/Enum.h"

namespace grix {

struct GameEndData;

/// The report of one played level, which the completion request is built from.
struct LevelPlayData {
    GRIX_NESTED_ENUM(LevelEndReason, Win, Loss, Quit);

    LevelPlayData() = default;
    LevelPlayData(std::string levelId, std::shared_ptr<GameEndData> gameEndData);

    /// The report of an encounter that ended without a played battle: no level, and blank statistics.
    static LevelPlayData Empty(LevelEndReason levelEndReason);

    std::string levelId;
    std::shared_ptr<GameEndData> gameEndData;
};

}  // namespace grix
