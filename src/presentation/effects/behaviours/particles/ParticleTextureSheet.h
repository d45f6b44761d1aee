#pragma once

#include <string>

#include "base/Enum.h"
#include "engine/scene/Component.h"

namespace grix::engine {
class ParticleSystem;
}

namespace grix {

/// Settings of an effects atlas kept on a template for the editor; the game reads none of them.
class ParticleTextureSheet : public Component {
public:
    GRIX_NESTED_ENUM(Property, Frame_01, Frame_02, Frame_03, Frame_04, Frame_05, Frame_06, Frame_07, Frame_08, Frame_09,
                     Frame_10, Frame_11, Frame_12, Frame_13, Frame_14, Frame_15, Frame_16, Frame_17, Frame_18, Frame_19,
                     Frame_20, Frame_21, Frame_22, Frame_23, Frame_24, Frame_25, Frame_26, Frame_27, Frame_28, Frame_29,
                     Frame_30, Frame_31, Frame_32);

    Property frameProperty = Property::Frame_01;
    OptionalRef<engine::ParticleSystem> ps;
    int tileX = 8;
    int tileY = 4;
    std::string materialPath = "effects/atlas.json";

    void Describe(Archive& archive) override;
};

}  // namespace grix
