#pragma once

#include <memory>

namespace grix {

struct ReplayData;

namespace GlobalEvents {

/// Leaves the meta game for the battle scene of the replay's level, which plays the replay on its first step.
void StartReplay(std::shared_ptr<ReplayData> replay, bool resume);

}  // namespace GlobalEvents
}  // namespace grix
