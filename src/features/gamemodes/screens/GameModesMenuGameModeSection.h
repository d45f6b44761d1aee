#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace grix {

class GameModeUnlockSequence;
struct MenuReference;

/// The base of every section that a mode's slot on the game-modes screen loads: the slot runs `Init` and `Setup`
/// once after loading, `UpdateState` once a second while the screen is seen, and `Clear` before it lets go of it.
class GameModesMenuGameModeSection : public Component {
public:
    virtual void Init(const MenuReference& /*menuReference*/, const std::string& /*assetBundleGroup*/) {}
    virtual void Setup() {}
    virtual void UpdateState() {}
    /// The sequence that plays, once for each player, as the mode first appears; null for none.
    virtual GameModeUnlockSequence* GetActiveGameModeUnlockSequence() { return nullptr; }
    virtual void Clear() {}
};

}  // namespace grix
