#pragma once

#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
}

namespace grix {

class GameLogic;

/// The developer's text of battle statistics in the HUD: the turn, the damage given and what each element dealt and
/// took. Starts hidden; a debug key toggles it.
class GameDebugStats {
public:
    explicit GameDebugStats(OptionalRef<engine::Label> text) : text(text) {}

    void Init(GameLogic* logic) { gameLogic = logic; }
    void ToggleActive();
    /// Rewrites the text while shown.
    void DrawGameStats();
    void Release() { gameLogic = nullptr; }

    bool IsActive() const { return active; }

private:
    OptionalRef<engine::Label> text;
    GameLogic* gameLogic = nullptr;
    bool active = false;
};

}  // namespace grix
