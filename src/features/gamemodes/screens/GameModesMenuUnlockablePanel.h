#pragma once

#include <memory>
#include <string>

#include "content/GameMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/ftue/FtueStep.h"
#include "ui/framework/DynamicallyLoadedContent.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

class GameModeLockedContent;
class GameModeUnlockSequence;
class GameModesMenuGameModeSection;

/// One mode's slot on the game-modes screen: the lock and its reason while the mode is locked, else the mode's section
/// loaded from its bundle, whose unlock plays once for each player.
class GameModesMenuUnlockablePanel : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    /// The lock while the mode is locked; else the section, loaded and set up when it is not there yet.
    void Show();
    /// Once a second, while the screen is seen.
    void UpdateState();
    /// Lets go of the section and its crest.
    void Clear();
    bool IsUnlocked() const;
    /// Plays `unlockSequence` unless `ftueStep` says it played before, and marks the step.
    void TryUnlock(GameModeUnlockSequence* unlockSequence, FtueStep step);

    /// The section that is loaded; null while none is.
    GameModesMenuGameModeSection* GetSection() const;

    OptionalRef<GameModeLockedContent> gameModeLockedContent;
    Ref<DynamicallyLoadedContentView> dynamicallyLoadedContent;
    GameMode gameMode = GameMode::Campaign;
    FtueStep ftueStep = FtueStep::None;

private:
    MenuReference menuReference;
    std::string assetBundleGroup;
    std::unique_ptr<DynamicallyLoadedContent<GameModesMenuGameModeSection, Component>> dynamicContent;
};

}  // namespace grix
