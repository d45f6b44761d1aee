#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Shows its node as the reflection of another object in a mirror plane, and hands the plane's matrix to its material.
class MirrorObject : public Component {
public:
    OptionalRef<Node> objectInFrontOfMirror;
    /// Carries a renderer; its local y is the plane's normal.
    OptionalRef<Node> mirrorPlane;

    void Describe(Archive& archive) override;

private:
    void OnFrame() override;

    void PublishMirrorMatrix();
    void Reflect();
};

}  // namespace grix
