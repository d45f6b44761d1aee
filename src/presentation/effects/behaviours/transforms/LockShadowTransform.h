#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"

namespace grix {

/// Keeps a shadow on the ground plane below its owner, the parent node, and holds it at one rotation whatever the
/// owner does.
class LockShadowTransform : public Component {
public:
    GRIX_NESTED_ENUM(Space, World, Self);

    Space space = Space::World;

    void Describe(Archive& archive) override;

private:
    void OnCreate() override;
    void OnFrame() override;

    Space m_OldSpace = Space::World;
    Quaternion m_Rotation;
    bool hasParent = false;
};

}  // namespace grix
