#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"

namespace grix {

/// Scales a 3-D node with the size of a UI rectangle, so a model keeps its place in a layout of any size.
class ScaleTransformWithRect : public Component {
public:
    GRIX_NESTED_ENUM(Axis, Smallest, Width, Height, Largest);

    /// The rectangle length at which the node has scale 1; 1 when not positive.
    float referenceSize = 1;
    OptionalRef<RectTransform> sourceRect;
    OptionalRef<Node> targetTransform;
    Axis followAxis = Axis::Smallest;

    void Describe(Archive& archive) override;

private:
    static constexpr float kSmallestScale = 0.001f;

    void OnStart() override;
    void OnLateFrame() override;

    void Calculate();

    /// Lays out the source once before the next calculation.
    bool forceUpdateCanvases = false;
};

}  // namespace grix
