#pragma once

#include "content/world/LockConfig.h"

namespace grix {

/// Made-up records for developers' views of screens that need them.
namespace ProgressionDataViewUtil {

/// A lock that asks for units of one rarity: one of them, or with `all` four of each element.
LockConfig MockLockConfig(Rarity rarity, bool all);

}  // namespace ProgressionDataViewUtil
}  // namespace grix
