#pragma once

#include <optional>

#include "engine/math/Shapes.h"
#include "engine/scene/Component.h"

namespace grix::engine {

class DrawQueue;

/// A component that cameras draw while it is enabled: a renderer, or a canvas with everything on it.
class Drawable : public Component {
public:
    /// Called for each camera that sees the node's layer. It must not change the scene.
    virtual void Draw(DrawQueue& queue) = 0;

    /// A box in the world that holds all that it draws, so that a camera can skip it while the box lies wholly outside
    /// its view. Nothing when that is not known, and then every camera draws it.
    virtual std::optional<Bounds> CullingBounds() { return std::nullopt; }

protected:
    /// An override calls these too.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace grix::engine
