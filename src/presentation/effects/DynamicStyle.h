#pragma once

#include <array>
#include <optional>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

namespace grix {

/// Remembers the designed look of an element that screens recolour (a guild boss tier's palette, a PvP league's):
/// the four corners of its gradient or the colour of its image, and for a decoration the child that shows, so that
/// the look can be put back. Read once, the first time the element is recoloured; held by value by its component.
class DynamicStyle {
public:
    void Init(Node& node, bool isDecoration);
    /// Does nothing once read.
    void ReadDefaultColors();
    void ResetToDefault();

    bool IsDecoration() const { return isDecoration; }
    Node* GetNode() const { return node.Get(); }

    std::optional<Color> defaultImageColor;
    /// Top-left, top-right, bottom-left, bottom-right.
    std::array<Color, 4> defaultGradientColors{};
    int defaultIndex = -1;
    bool initialized = false;

private:
    bool isDecoration = false;
    Ref<Node> node;
};

}  // namespace grix
