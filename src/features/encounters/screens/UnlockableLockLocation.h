#pragma once

#include <functional>

#include "content/GameMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class MenuSetup;

/// One game mode of the unlockable-lock popup: its name and icon, and a button that leads to it.
class UnlockableLockLocation : public Component {
public:
    using Callback = std::function<void(GameMode)>;

    void Describe(Archive& archive) override;

    void Setup(GameMode mode, const MenuSetup& menuSetup, Callback onPressed);
    void OnButtonPressed();

    GameMode GetGameMode() const { return gameMode; }

    Ref<engine::Label> locationName;
    Ref<Node> iconBlueprintContainer;

private:
    Callback onButtonPressed;
    GameMode gameMode = GameMode::Campaign;
};

}  // namespace grix
