#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Button;
class Label;
}  // namespace engine

/// The locked or unlocked face of a game-mode panel: the locked face tells how the mode unlocks, and the enter button
/// answers only when it is unlocked.
class LockedGameModePanelBehavior : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(bool isUnlocked, const std::function<std::string()>& getUnlockDescription);

    OptionalRef<Node> lockedState;
    OptionalRef<Node> unlockedState;
    OptionalRef<engine::Label> lockedDescription;
    OptionalRef<engine::Button> enterButton;
};

}  // namespace grix
