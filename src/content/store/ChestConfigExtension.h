#pragma once

#include <string>

#include "content/items/ChestConfig.h"

/// A chest's name and look. The chest may be null.
namespace grix::ChestConfigExtension {

std::string GetDisplayName(const ChestConfig* chest);
const Chest* GetChestVisuals(const ChestConfig* chestConfig);

}  // namespace grix::ChestConfigExtension
