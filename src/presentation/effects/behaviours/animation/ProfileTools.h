#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Memory actions for debug controls to call while profiling; nothing in play uses them.
class ProfileTools : public Component {
public:
    void Describe(Archive& archive) override;

    /// Nothing here is garbage collected, so this is the nearest thing: the engine's pools of idle render textures
    /// are emptied and the heap gives what it has freed back to the system.
    void GarbageCollectNow();
    /// Asks the asset store to unload the memory of assets that nothing uses.
    void UnloadUnsusedAssets();
};

}  // namespace grix
