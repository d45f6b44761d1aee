#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Destroys its node once it has no children, such as the scale container of an effect whose instance went back to
/// the pool.
class KillWhenNoChildren : public Component {
protected:
    void OnLateFrame() override;
};

}  // namespace grix
