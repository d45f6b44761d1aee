#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {

class DrawQueue;

/// A component that cameras draw while it is enabled: a renderer, or a canvas with everything on it.
class Drawable : public Component {
public:
    /// Called for each camera that sees the node's layer. It must not change the scene.
    virtual void Draw(DrawQueue& queue) = 0;

protected:
    /// An override calls these too.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace grix::engine
