#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Tunes how the modal stack sorts a nested canvas.
class CanvasExtension : public Component {
public:
    void Describe(Archive& archive) override;

    /// When not 0, the canvas takes the sorting order of the nearest canvas above it plus this.
    int relativeOrderInCanvas = 0;
    /// The modal stack leaves this canvas's sorting layer alone.
    bool ignoreModalManager = false;
};

}  // namespace grix
