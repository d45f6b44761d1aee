#pragma once

#include "base/Enum.h"

namespace grix {

/// Where a waiting reward came from. Only the client knows of a Local one.
GRIX_ENUM(InboxItemType, Loot, Local, PurchaseResult, Gift, Unknown);

}  // namespace grix
