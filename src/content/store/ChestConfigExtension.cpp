/*
 * Reads a chest's name and visuals behind a null test, so callers can pass on a chest pointer they
 * have not checked.
 */
#include "content/store/ChestConfigExtension.h"

#include "core/text/LocalizationUtil.h"

namespace grix::ChestConfigExtension {

std::string GetDisplayName(const ChestConfig* chest) {
    return LocalizationUtil::GetCompositeText(chest != nullptr ? chest->displayName : "");
}

const Chest* GetChestVisuals(const ChestConfig* chestConfig) {
    // Null also when the chest exists but has no asset.
    return chestConfig != nullptr ? chestConfig->asset : nullptr;
}

}  // namespace grix::ChestConfigExtension
