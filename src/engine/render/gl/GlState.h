#pragma once

#include <optional>

#include "engine/math/Rect.h"
#include "engine/render/materials/MaterialProperties.h"

/// The fixed parts of the pipeline: blending, depth, stencil and culling. See Shader for the properties that set them.
namespace grix::engine::GlState {

bool UsesDepthOrStencil(const MaterialProperties& material);
bool WritesDepth(const MaterialProperties& material);

/// Without `hasDepth` the depth and stencil buffers hold nothing of use, and testing them would only cost time.
void Apply(const MaterialProperties& material, bool hasDepth, bool mirrored);

/// For a depth pass: the material's depth test and culling, with depth always written, every colour channel written
/// and nothing blended.
void ApplyForDepth(const MaterialProperties& material, bool mirrored);

/// Limits drawing to a rectangle of the current target, in pixels, and clears what is asked for inside it. The depth
/// and stencil buffers are cleared only when something first tests them (Apply with `hasDepth`, ApplyForDepth): most
/// pictures never do, and the software renderer would pass over every pixel of them for nothing.
void BeginViewport(const Rect& pixels, const std::optional<Color>& clearColor, bool clearDepth);

/// Carries out the depth clear that is still put off, before another target is bound.
void FinishDepthClear();
/// Drops the depth clear that is still put off, when its target is gone.
void ForgetDepthClear();

}  // namespace grix::engine::GlState
