/*
 * Decides whether a pair of item and asset names an item.
 */
#include "content/items/ItemVisuals.h"

#include "content/items/ItemConfig.h"

namespace grix {

bool ItemVisuals::HasConfig() const {
    return config != nullptr && !config->id.empty();
}

}  // namespace grix
