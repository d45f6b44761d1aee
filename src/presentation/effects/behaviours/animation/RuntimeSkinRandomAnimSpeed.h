#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Gives every clip of its node's clip player a random speed at start, so a crowd of the same model moves apart.
class RuntimeSkinRandomAnimSpeed : public Component {
public:
    void Describe(Archive& archive) override;

private:
    static constexpr float kSpeedMin = 0.1f;
    static constexpr float kSpeedMax = 2.5f;

    void OnStart() override;
};

}  // namespace grix
