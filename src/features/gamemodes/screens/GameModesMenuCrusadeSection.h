#pragma once

#include "engine/scene/Ref.h"
#include "features/gamemodes/screens/GameModesMenuGameModeSection.h"

namespace grix {

namespace engine {
class UiImage;
}  // namespace engine

class BlueprintPlaceholderUtil;
class CooldownClockLock;
struct CrusadesProgressionData;
class GameConfig;
class MenuSystems;
class RedDot;
class UserProgression;
struct TimeUntilTimerReady;
struct Universe;

/// The crusade's slot on the game-modes screen: whether a crusade can be played now, how long until one can, whether
/// a play pass could stand in for the wait, and the running seasons' decoration. A tap opens the crusades.
class GameModesMenuCrusadeSection : public GameModesMenuGameModeSection {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup) override;
    void Setup() override;
    void UpdateState() override;
    GameModeUnlockSequence* GetActiveGameModeUnlockSequence() override { return unlockSequence.Get(); }
    void OnButtonPressed();

    /// Whether a crusade can be played now; else `timerUntilCanPlay` is the wait.
    static bool CanPlayNow(TimeUntilTimerReady& timerUntilCanPlay, bool& canPlayWithPasses,
                           const CrusadesProgressionData& crusades);

    Ref<Node> canPlayGroup;
    Ref<Node> onCooldownGroup;
    OptionalRef<Node> canPlayWithPassesGroup;
    Ref<BlueprintPlaceholderUtil> cooldownClockHolder;
    OptionalRef<engine::UiImage> playPassIcon;
    OptionalRef<GameModeUnlockSequence> unlockSequence;
    OptionalRef<Node> eventDecorationRoot;
    OptionalRef<RedDot> redDot;

private:
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    MenuSystems* menuSystems = nullptr;
    OptionalRef<CooldownClockLock> cooldownClock;
};

}  // namespace grix
