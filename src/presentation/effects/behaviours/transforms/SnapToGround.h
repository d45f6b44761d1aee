#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Drops its node onto whatever collider lies below it when it is created, optionally standing it on the surface.
class SnapToGround : public Component {
public:
    bool alignToGround = false;

    void Describe(Archive& archive) override;

private:
    static constexpr float kRayHeight = 100;

    void OnCreate() override;
};

}  // namespace grix
