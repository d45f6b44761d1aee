#pragma once

#include <string>

#include "engine/assets/SpriteAtlas.h"

/// Answers the engine's requests for sprite atlases from the bundle "atlases".
namespace grix::AtlasLoader {

/// Later calls do nothing.
void Init();
void RequestAtlas(const std::string& tag, const engine::SpriteAtlas::Callback& callback);

}  // namespace grix::AtlasLoader
