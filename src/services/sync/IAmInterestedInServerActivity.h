#pragma once

#include "base/DateTime.h"

namespace grix {

/// Told of every answer from the game server, so that local predictions can start afresh.
class IAmInterestedInServerActivity {
public:
    virtual ~IAmInterestedInServerActivity() = default;

    virtual void OnServerActivity(DateTime clientUtcNow) = 0;
};

}  // namespace grix
