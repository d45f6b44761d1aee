#pragma once

#include "engine/math/Color.h"
#include "engine/scene/SceneFwd.h"

/// The render helpers that know the effect playback; the others are in core/engine/RenderUtil.h.
namespace grix::RenderUtil {

/// Tints everything below the effect: materials, particles, trails, sprites, the effects it will play, and lines.
void ColorEffect(Node* effect, const Color& color);
/// Changes what later plays of the node's Effects component tint with, not what is already spawned.
void ColorEffectPackage(Node* node, const Color& color);

}  // namespace grix::RenderUtil
