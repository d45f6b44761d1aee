#pragma once

#include <functional>

#include "content/GameMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/ftue/FtueStep.h"

namespace grix::engine {
class Label;
}

namespace grix {

class MenuSystems;

class CollectionLockedElementWithoutButton;
class GameConfig;
class MenuSetup;
class Settings;
class UserProgression;
struct LockConfig;
struct MenuReference;

/// Why a game mode is still locked, on the game-modes screen and the guild boss section: the hero level it waits for
/// or the campaign, and for the crusade the collection it asks for. Shown only while the mode is locked.
class GameModeLockedContent : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, std::function<void()> onUnlocked);
    /// `unlockCriteria` receives the lock that the texts explain, or null. Before Init the mode counts as locked.
    bool IsUnlocked(const LockConfig*& unlockCriteria) const;
    /// Shows the node exactly while the mode is locked, with its reasons; answers whether it is unlocked.
    bool Show();
    /// With cheats on, goes to the mode whether it is locked or not.
    void DebugGoToGameMode();

    OptionalRef<engine::Label> headerText;
    OptionalRef<engine::Label> descriptionText;
    OptionalRef<engine::Label> lockedText;
    /// The collection the crusade waits for.
    OptionalRef<CollectionLockedElementWithoutButton> collectionLockedElement;
    GameMode gameMode = GameMode::Campaign;
    /// The first-time step handed to the collection lock.
    FtueStep ftueStep = FtueStep::None;

private:
    void SetupLockedContent(const LockConfig* criteria);

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    Settings* settings = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::function<void()> onUnlocked;
};

}  // namespace grix
