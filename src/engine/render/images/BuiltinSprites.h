#pragma once

#include <memory>
#include <string_view>

#include "engine/render/images/Sprite.h"

/// White shapes of 100 by 100 pixels that need no file, to be tinted.
namespace grix::engine::BuiltinSprites {

/// "white", "circle" or "glow"; null for any other name.
std::unique_ptr<Sprite> Make(std::string_view name);

/// A dot that fades towards its edge.
const Sprite& Glow();

}  // namespace grix::engine::BuiltinSprites
