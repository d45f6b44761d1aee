#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace grix::engine {
class Material;
}  // namespace grix::engine

namespace grix {

/// Marks a reflective water surface of a scene; its node carries the mesh renderer that draws the water. An elite
/// level gives every one of them its own water material (GlobalMaterialControl::SwapWater).
class MirrorReflection : public Component {
public:
    /// Draws the water with this material from now on. Logs an error when the node has no mesh renderer.
    void SetWaterMaterial(std::shared_ptr<engine::Material> material);
};

}  // namespace grix
