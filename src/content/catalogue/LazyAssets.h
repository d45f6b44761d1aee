#pragma once

#include "engine/assets/LazyAsset.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/Node.h"

namespace grix {

// The pictures and templates that the catalogue names. They are written "@path", and a program without a screen never
// loads them.
using LazySprite = LazyAsset<const engine::Sprite>;
using LazyBlueprint = LazyAsset<Node>;

}  // namespace grix
