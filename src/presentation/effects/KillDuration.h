#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Destroys its node `killDuration` seconds after its first frame: for effect templates that end themselves.
class KillDuration : public Component {
public:
    float killDuration = 0;
    bool destroyed = false;

    void Describe(Archive& archive) override;

protected:
    void OnLateFrame() override;
};

}  // namespace grix
