#include "features/pregame/screens/PreGameMenuDifficulty.h"

#include <string>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/settings/Locks.h"
#include "content/world/LocationConfig.h"
#include "content/world/LockConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Toggle.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"

namespace grix {

void PreGameMenuDifficulty::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, difficultyToggle, normalDifficulty, hardDifficulty, difficultyLock, heroicUnlockText);
    GRIX_METHODS(archive, OnToggleDifficulty);
}

void PreGameMenuDifficulty::Init(const GameConfig& newGameConfig, UserProgression* newUserProgression,
                                 Settings* newSettings, PreGameMenu* newPreGameMenu) {
    gameConfig = &newGameConfig;
    userProgression = newUserProgression;
    settings = newSettings;
    preGameMenu = newPreGameMenu;
}

void PreGameMenuDifficulty::Prepare(const LocationConfig* newLocation) {
    location = newLocation;
    if (difficultyToggle && userProgression != nullptr) {
        difficultyToggle->SetOnSilently(
            userProgression->userProgressionData.locations.IsHeroicUnlockedAtLocation(location));
    }
    UpdateShow();
}

void PreGameMenuDifficulty::UpdateShow() {
    if (!difficultyToggle) {
        return;
    }
    const bool hasHeroic = location != nullptr && location->HasHeroic();
    difficultyToggle->GetNode().SetActive(hasHeroic);
    const LocationsProgressionData* locations =
        userProgression != nullptr ? &userProgression->userProgressionData.locations : nullptr;
    const bool unlockedHere = locations != nullptr && locations->IsHeroicUnlockedAtLocation(location);
    if (hasHeroic) {
        if (normalDifficulty) {
            normalDifficulty->SetActive(!difficultyToggle->IsOn());
        }
        if (hardDifficulty) {
            hardDifficulty->SetActive(difficultyToggle->IsOn());
        }
        if (difficultyLock) {
            difficultyLock->SetActive(!unlockedHere);
        }
    }
    if (heroicUnlockText) {
        // Only a player who has won the place once and still waits for heroic play is told where it unlocks.
        const bool waiting = hasHeroic && locations != nullptr && locations->GetLocationProgress(location) != nullptr &&
                             locations->HasCompletedEncounterOnce(location, 0) && !locations->IsHeroicUnlocked();
        heroicUnlockText->GetNode().SetActive(waiting);
        const LocationConfig* unlockAt = nullptr;
        if (gameConfig != nullptr && gameConfig->locks != nullptr &&
            !gameConfig->locks->heroicUnlock.completedLocations.empty()) {
            unlockAt = gameConfig->locks->heroicUnlock.completedLocations.front();
        }
        if (waiting) {
            heroicUnlockText->SetText(LocalizationUtil::GetString2("term:ui/heroic_unlocks_on_level")
                                          .Replace("location", unlockAt != nullptr ? unlockAt->order : 0)
                                          .ToString());
        }
    }
}

int PreGameMenuDifficulty::GetEncounterIndex(bool /*wasRetry*/) const {
    return difficultyToggle && difficultyToggle->IsOn() ? 1 : 0;
}

void PreGameMenuDifficulty::OnToggleDifficulty() {
    UpdateShow();
    if (preGameMenu != nullptr) {
        preGameMenu->OnDifficultyChanged();
    }
}

void PreGameMenuDifficulty::OnFrame() {
    if (difficultyToggle) {
        difficultyToggle->SetInteractable(settings != nullptr && settings->IsCheatMode());
    }
}

void PreGameMenuDifficulty::OnDestroy() {
    preGameMenu = nullptr;
}

}  // namespace grix
