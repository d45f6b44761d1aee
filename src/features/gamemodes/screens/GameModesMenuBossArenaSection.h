#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Button;
class Label;
class UiImage;
}  // namespace engine

class GameConfig;
class GameModeUnlockSequence;
class UserProgression;
struct Universe;

/// A boss arena's progress as a widget of its own: locked by the hero's level, or the running arena's bosses beaten
/// of all with the time to the next fight, or when the next arena opens. No screen of the game places it yet; its
/// host calls `Init` and then `Setup`, and `UpdateState` as the time goes on.
class GameModesMenuBossArenaSection : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression* userProgression, const GameConfig* gameConfig, const Universe* universe);
    void Setup(std::function<void()> onPressed);
    void UpdateState();
    void OnPressed();

    Ref<engine::Button> button;
    Ref<Node> lockedRoot;
    Ref<Node> unlockedRoot;
    Ref<Node> eventActiveGroup;
    Ref<Node> noEventActiveGroup;
    Ref<Node> eventActiveSoonGroup;
    Ref<engine::Label> progressText;
    Ref<engine::UiImage> progressFill;
    Ref<engine::Label> countdownText;
    Ref<engine::Label> lockedText;
    Ref<engine::Label> nextFightText;
    Ref<engine::Label> iconText;
    OptionalRef<GameModeUnlockSequence> unlockSequence;
    OptionalRef<Node> eventDecorationRoot;

private:
    /// Whether the player may fight in boss arenas yet.
    bool IsUnlocked() const;
    void ShowActive(int bossesBeaten, int bosses, int slotIndex, TimeSpan slotTimeLeft);

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    std::function<void()> onPressed;
};

}  // namespace grix
