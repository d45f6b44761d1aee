#pragma once

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Ref.h"
#include "features/gamemodes/screens/GameModesMenuGameModeSection.h"

namespace grix {

namespace engine {
class CanvasGroup;
class UiImage;
}  // namespace engine

class BlueprintPlaceholderUtil;
class CooldownClockLock;
class GameConfig;
class MenuSystems;
class RedDot;
class UserProgressionData;
struct LocationConfig;
struct TimeUntilTimerReady;

/// One panel of the treasure caves on the game-modes screen: open or closed, how long until a cave can be dug again,
/// and whether a play pass or a simulation could stand in for the wait. For the caves themselves or for their live
/// event. A tap opens the caves or the live caves.
class GameModesMenuTreasureCavesSubSection : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, bool isEmberstoneEvent);
    void Setup() { UpdatePlayable(); }
    void UpdatePlayable();
    void UpdateState(bool reached, bool canStart, bool canPlayWithPasses, bool canSimulate,
                     const TimeUntilTimerReady& cooldownTime);
    void OnButtonPressed();
    GameModeUnlockSequence* GetUnlockSequence() const { return unlockSequence.Get(); }

    /// Whether some unlocked cave can be dug now; else `shortestTimeUntilPlay` is the nearest wait.
    static bool CanPlayNow(TimeUntilTimerReady& shortestTimeUntilPlay, bool& canPlayWithPasses,
                           bool& hasSimulateableRarity, const UserProgressionData& userProgressionData,
                           const GameConfig& gameConfig);

    OptionalRef<engine::CanvasGroup> fadeGroup;
    OptionalRef<Node> openText;
    OptionalRef<Node> closedText;
    Ref<BlueprintPlaceholderUtil> cooldownClockHolder;
    OptionalRef<Node> canPlayWithPassesGroup;
    OptionalRef<engine::UiImage> playPassIcon;
    OptionalRef<GameModeUnlockSequence> unlockSequence;
    OptionalRef<Node> canSimulateGroup;

private:
    void OnFrame() override;

    UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    bool isEmberstoneEvent = false;
    const LocationConfig* location = nullptr;
    OptionalRef<CooldownClockLock> cooldownClock;
    IntervalScheduler updateCanPlayTimer{1.0f};
};

/// The treasure caves' slot on the game-modes screen: one wide panel, or while the caves' live event runs, a small
/// panel of the caves beside one of the event.
class GameModesMenuTreasureCavesSection : public GameModesMenuGameModeSection {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup) override;
    /// Chooses the layout; the refresh each second keeps it.
    void Setup() override;
    GameModeUnlockSequence* GetActiveGameModeUnlockSequence() override;

    Ref<GameModesMenuTreasureCavesSubSection> normalSection;
    Ref<GameModesMenuTreasureCavesSubSection> smallNormalSection;
    Ref<GameModesMenuTreasureCavesSubSection> smallLiveSection;
    OptionalRef<RedDot> redDot;
    Ref<Node> normalPanelGroup;
    Ref<Node> splitPanelGroup;

private:
    UserProgressionData* userProgressionData = nullptr;
};

}  // namespace grix
