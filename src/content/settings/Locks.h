#pragma once

#include "content/world/LockConfig.h"

namespace grix {

/// What unlocks the features that no record of the content carries a lock for. Owned by the content.
struct Locks {
    LockConfig heroicUnlock;
    LockConfig dailyLoginBonus;
    LockConfig battlePass;
};

}  // namespace grix
