#pragma once

#include <optional>

#include "base/DateTime.h"

namespace grix {

/// When a game mode closes, and when it opens again.
struct GameModeProgressAvailability {
    std::optional<DateTime> currentEnd;
    std::optional<DateTime> nextStart;

    bool WillComeBackTomorrow() const { return currentEnd && currentEnd == nextStart; }
};

}  // namespace grix
