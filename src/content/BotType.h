#pragma once

#include "base/Enum.h"

namespace grix {

/// How well a computer opponent plays; each has its own AiConfig.
GRIX_ENUM(BotType, Dumb, Easy, Medium, Hard);

}  // namespace grix
