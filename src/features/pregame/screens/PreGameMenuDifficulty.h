#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class GameConfig;
class PreGameMenu;
class Settings;
class UserProgression;
struct LocationConfig;

namespace engine {
class Label;
class Toggle;
}  // namespace engine

/// The normal or heroic switch of a campaign elite or boss place on the pre-game screen. Outside developer builds
/// it cannot be pressed: heroic play is chosen once the player has unlocked it at the place.
class PreGameMenuDifficulty : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const GameConfig& gameConfig, UserProgression* userProgression, Settings* settings,
              PreGameMenu* preGameMenu);
    void Prepare(const LocationConfig* location);
    /// 1 for heroic play, else 0.
    int GetEncounterIndex(bool wasRetry) const;
    void OnToggleDifficulty();
    /// A tap on the switch that the player cannot press says what opens heroic play here.
    void OnLockedSwitchTapped();

    OptionalRef<engine::Toggle> difficultyToggle;
    OptionalRef<Node> normalDifficulty;
    OptionalRef<Node> hardDifficulty;
    OptionalRef<Node> difficultyLock;
    OptionalRef<engine::Label> heroicUnlockText;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void UpdateShow();
    const LocationConfig* HeroicUnlockLocation() const;

    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    Settings* settings = nullptr;
    PreGameMenu* preGameMenu = nullptr;
    const LocationConfig* location = nullptr;
};

}  // namespace grix
