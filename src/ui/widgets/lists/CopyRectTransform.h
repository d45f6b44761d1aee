#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Keeps the width or height of its node's UI rectangle equal to another's, by default the root canvas's.
class CopyRectTransform : public Component {
public:
    /// The outermost canvas above this node when unset.
    OptionalRef<RectTransform> sourceTransform;
    bool copyWidth = false;
    bool copyHeight = false;

    void Describe(Archive& archive) override;

private:
    void OnStart() override;
    void OnFrame() override;

    void Copy();

    OptionalRef<RectTransform> targetTransform;
};

}  // namespace grix
