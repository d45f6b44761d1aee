#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Graphic;
}

namespace grix {

/// Shows a developer whether a canvas element is culled, and forces it culled or drawn: set `canvasRenderer` to the
/// element's graphic, and `isCull` follows its flag each frame; with `shouldForceSetCull` the flag is `forceSetCull`
/// until the switch is off again.
class DebugToggleCull : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<engine::Graphic> canvasRenderer;
    bool isCull = false;
    bool shouldForceSetCull = false;
    bool forceSetCull = false;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    void LetGo();

    /// The instance id of the graphic whose flag is watched; 0 for none.
    int watchedId = 0;
};

}  // namespace grix
