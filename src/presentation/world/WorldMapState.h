#pragma once

#include "engine/scene/Ref.h"

namespace grix {

/// What the world's effects and ambience follow of the world map. The map is a screen, above them: it keeps these up
/// to date, and they only read them.
struct WorldMapState {
    /// Which campaign map is shown, the normal or the elite one; kept for the whole run.
    static inline bool isOnEliteMap = false;
    /// The node that the world's ambience is heard from, the camera's listener follower of the loaded map; empty
    /// while no map is loaded.
    static inline OptionalRef<Node> audioListener;
};

}  // namespace grix
