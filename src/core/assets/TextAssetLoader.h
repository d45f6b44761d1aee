#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"

namespace grix::TextAssetLoader {

/// The text of a built-in resource ("Configs/item_values"); nothing when there is no such resource.
inline std::optional<std::string> Load(std::string_view resourceName) {
    return engine::Resources::ReadText(resourceName);
}

}  // namespace grix::TextAssetLoader
