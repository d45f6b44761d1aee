/*
 * Shows one game mode either as a lock or as its loaded section. Init hands the lock the mode and
 * Show as its callback, and makes the loader that the other methods test for null, so it has to
 * run before Show can load a section. Show asks the lock first, then loads the section, sets it up
 * and passes its unlock sequence to TryUnlock, which records the step in the user's progression.
 * Clear drops the section, and a later Show loads it again.
 */
#include "features/gamemodes/screens/GameModesMenuUnlockablePanel.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "core/events/GlobalEvents.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/gamemodes/screens/GameModeUnlockSequence.h"
#include "features/gamemodes/screens/GameModesMenuGameModeSection.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/widgets/locks/GameModeLockedContent.h"

namespace grix {

void GameModesMenuUnlockablePanel::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gameModeLockedContent, dynamicallyLoadedContent, gameMode, ftueStep);
}

void GameModesMenuUnlockablePanel::Init(const MenuReference& reference, const std::string& group) {
    menuReference = reference;
    assetBundleGroup = group;
    if (gameModeLockedContent) {
        // The lock explains this slot's mode, whatever its template was made for.
        gameModeLockedContent->gameMode = gameMode;
        gameModeLockedContent->Init(menuReference, Bind(this, &GameModesMenuUnlockablePanel::Show));
    }
    dynamicContent =
        std::make_unique<DynamicallyLoadedContent<GameModesMenuGameModeSection, Component>>(*dynamicallyLoadedContent);
}

void GameModesMenuUnlockablePanel::Show() {
    if (gameModeLockedContent && !gameModeLockedContent->Show()) {
        return;
    }
    // A section that is already there is left as it is, so repeated calls neither load it nor set
    // it up again.
    if (!dynamicContent || dynamicContent->IsInstantiated()) {
        return;
    }
    dynamicContent->Instantiate(assetBundleGroup,
                                [this](GameModesMenuGameModeSection& section) {
                                    // The unlock sequence is asked for last, from a section that
                                    // has its references and is set up.
                                    section.Init(menuReference, assetBundleGroup);
                                    section.Setup();
                                    TryUnlock(section.GetActiveGameModeUnlockSequence(), ftueStep);
                                },
                                {});
}

void GameModesMenuUnlockablePanel::TryUnlock(GameModeUnlockSequence* unlockSequence, FtueStep step) {
    UserProgression* progression = menuReference.userProgression;
    if (unlockSequence == nullptr || progression == nullptr ||
        progression->userProgressionData.ftue.IsStepCompleted(step)) {
        return;
    }
    unlockSequence->StartUnlock();
    // The step is marked as soon as the sequence starts, not when it ends, so a later Show finds
    // it completed and leaves the sequence alone.
    progression->ftueProgression->SetStepCompleted(step, true);
    GlobalEvents::RequestRedDotUpdate();
}

void GameModesMenuUnlockablePanel::UpdateState() {
    if (GameModesMenuGameModeSection* section = GetSection()) {
        section->UpdateState();
    }
}

void GameModesMenuUnlockablePanel::Clear() {
    if (!dynamicContent || !dynamicContent->IsInstantiated()) {
        return;
    }
    dynamicContent->Clear([](GameModesMenuGameModeSection& section) { section.Clear(); });
}

bool GameModesMenuUnlockablePanel::IsUnlocked() const {
    // A slot without a lock answers false, although Show loads its section without asking.
    if (!gameModeLockedContent) {
        return false;
    }
    const LockConfig* criteria = nullptr;
    return gameModeLockedContent->IsUnlocked(criteria);
}

GameModesMenuGameModeSection* GameModesMenuUnlockablePanel::GetSection() const {
    return dynamicContent && dynamicContent->IsInstantiated() ? dynamicContent->Content() : nullptr;
}

}  // namespace grix
