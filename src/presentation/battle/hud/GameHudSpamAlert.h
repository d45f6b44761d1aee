#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class ClipPlayer;
}

namespace grix {

/// A short alert that the in-battle tutorial raises when the player taps too much; it hides itself after `showTime`.
class GameHudSpamAlert : public Component {
public:
    void Describe(Archive& archive) override;

    /// Shows the alert again from the start.
    void Show();
    void Hide();

    float showTime = 2;
    OptionalRef<engine::ClipPlayer> enemyTurnRootAnimation;

protected:
    void OnFrame() override;

private:
    float timer = 999;
};

}  // namespace grix
