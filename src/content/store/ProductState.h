#pragma once

#include "base/Enum.h"

namespace grix {

/// Where a product stands for one player. "Purchased" means sold out.
GRIX_ENUM(ProductState, Active, NotActivated, ActivePurchased, Expired, ExpiredPurchased);

}  // namespace grix
