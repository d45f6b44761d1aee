#pragma once

#include <string>

#include "base/Enum.h"
#include "base/OrderedMap.h"

namespace grix {

GRIX_ENUM(ScorePoolType, Sum, Highest);

/// How the scores entered into one pool combine.
struct ScorePoolConfig {
    ScorePoolType scorePoolType = ScorePoolType::Sum;
};

/// The score pools by id, owned by the GameConfig.
struct ScorePoolsConfig {
    OrderedMap<std::string, ScorePoolConfig> scorePools;
};

}  // namespace grix
