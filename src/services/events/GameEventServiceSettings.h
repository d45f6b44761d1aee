#pragma once

namespace grix {

/// The developer switch over the game-event queue, shared by the game-event and player-event services.
struct GameEventServiceSettings {
    bool processGameEvents = true;
};

}  // namespace grix
