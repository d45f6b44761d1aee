#pragma once

#include <memory>

namespace grix {

struct LiveEventProgressionData;
class UserProgressionData;

/// The child event of the festival that holds the bosses of its first phase, as the device holds it; null while the
/// device holds none.
std::shared_ptr<LiveEventProgressionData> FirstPhaseOf(const UserProgressionData& player,
                                                       const LiveEventProgressionData& festival);

}  // namespace grix
