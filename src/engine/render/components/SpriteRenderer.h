#pragma once

#include <memory>

#include "engine/render/components/Renderer.h"
#include "engine/render/images/Sprite.h"

namespace grix::engine {

/// Shows a sprite in its node's x-y plane, with the sprite's pivot on the node.
class SpriteRenderer : public Renderer {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    /// In the node's units; zero for the sprite's own size. A sprite with a border is sliced to it.
    Vector2 size;
    bool flipX = false;
    bool flipY = false;
    /// Turns the picture to face each camera, whatever the node's rotation.
    bool billboard = false;

    void Describe(Archive& archive) override;
    Bounds WorldBounds() override;
    /// A billboard's turns with the camera.
    std::optional<Bounds> CullingBounds() override;

protected:
    void Submit(DrawQueue& queue) override;

private:
    Rect LocalRect() const;
    Matrix4 Flip() const;

    Geometry geometry;
    const Sprite* builtSprite = nullptr;
    Vector2 builtSize;
};

}  // namespace grix::engine
