#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Enum.h"

namespace grix {

GRIX_ENUM(PugAttemptType, START, FAILED, COMPLETED);

struct PugAttempt {
    std::string userId;
    PugAttemptType pugAttemptType = PugAttemptType::START;
    DateTime createdOn;
    std::string locationId;
};

/// A pick-up group: players who attempt locations together. No mode uses it yet.
struct PugData {
    std::string pugId;
    std::vector<std::string> participantUserIds;
    std::vector<PugAttempt> pugAttempts;
};

}  // namespace grix
