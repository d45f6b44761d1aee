#pragma once

#include <optional>
#include <string_view>

#include "content/items/ItemValueConfigDto.h"

namespace grix::ItemValueConfigDtoLoader {

inline constexpr std::string_view filename = "Configs/item_values";

/// The table among the built-in resources, initialised. Nothing when it is missing, and with an error when it is
/// broken.
std::optional<ItemValueConfigDto> Load();

}  // namespace grix::ItemValueConfigDtoLoader
