#pragma once

#include <string>

#include "engine/render/components/Renderer.h"
#include "engine/render/text/TextBlock.h"

namespace grix::engine {

/// Text in the world, in its node's x-y plane. It is measured like a sprite: 100 pixels of font size are one unit.
class TextMesh : public Renderer {
public:
    static constexpr float kPixelsPerUnit = 100;

    std::string text;
    TextStyle style;
    Color color = Color::White();
    /// A box around the node, in units, for wrapping and automatic size. Without one, the alignment names the point
    /// of the text that lies on the node.
    Vector2 size;
    /// Turns the text to face each camera, whatever the node's rotation.
    bool billboard = false;

    void Describe(Archive& archive) override;
    Bounds WorldBounds() override;
    /// A billboard's turns with the camera.
    std::optional<Bounds> CullingBounds() override;
    /// The size that the laid-out text takes, in the node's units.
    Vector2 LocalSize();

protected:
    void Submit(DrawQueue& queue) override;

private:
    /// Brings the block and its box up to date with the fields.
    void Refresh();

    TextBlock block;
    Rect box;
    Vector2 boxedSize;

    Geometry geometry;
    std::optional<Color> builtColor;
};

}  // namespace grix::engine
