/*
 * Drives the difficulty switch of the pre-game menu: which encounter of the chosen location will
 * be played, and what the player is told while heroic play is locked. Init supplies the shared
 * objects, then Prepare takes a location, sets the switch from the player's progress and has
 * UpdateShow bring the visuals in line. A change of the switch goes through UpdateShow and on to
 * the menu, while a tap on a locked switch produces a notification with the reason.
 * GetEncounterIndex turns the switch position into an encounter index.
 */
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
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"

namespace grix {

namespace {

constexpr float kLockedNotificationSeconds = 3;

}  // namespace

void PreGameMenuDifficulty::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, difficultyToggle, normalDifficulty, hardDifficulty, difficultyLock, heroicUnlockText);
    GRIX_METHODS(archive, OnToggleDifficulty, OnLockedSwitchTapped);
}

// Keeps plain pointers without taking ownership, so the config passed by reference must outlive
// its use here. The other three may be null and are tested where they are used.
void PreGameMenuDifficulty::Init(const GameConfig& newGameConfig, UserProgression* newUserProgression,
                                 Settings* newSettings, PreGameMenu* newPreGameMenu) {
    gameConfig = &newGameConfig;
    userProgression = newUserProgression;
    settings = newSettings;
    preGameMenu = newPreGameMenu;
}

void PreGameMenuDifficulty::Prepare(const LocationConfig* newLocation) {
    location = newLocation;
    // Without progression data the switch keeps its previous position, even though the location
    // has changed.
    if (difficultyToggle && userProgression != nullptr) {
        difficultyToggle->SetOnSilently(
            userProgression->userProgressionData.locations.IsHeroicUnlockedAtLocation(location));
    }
    // Must follow the switch update, because UpdateShow reads IsOn to choose between the normal
    // and hard visuals.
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
    // For a location without heroic play the switch is hidden and these three nodes keep their
    // last state.
    if (hasHeroic) {
        if (normalDifficulty) {
            normalDifficulty->SetActive(!difficultyToggle->IsOn());
        }
        if (hardDifficulty) {
            hardDifficulty->SetActive(difficultyToggle->IsOn());
        }
        if (difficultyLock) {
            // The lock follows progress, not the switch position, so in cheat mode the switch can
            // be on with the lock still showing.
            difficultyLock->SetActive(!unlockedHere);
        }
    }
    if (heroicUnlockText) {
        // Only a player who has won the place once and still waits for heroic play is told where it unlocks.
        const bool waiting = hasHeroic && locations != nullptr && locations->GetLocationProgress(location) != nullptr &&
                             locations->HasCompletedEncounterOnce(location, 0) && !locations->IsHeroicUnlocked();
        heroicUnlockText->GetNode().SetActive(waiting);
        const LocationConfig* unlockAt = HeroicUnlockLocation();
        if (waiting) {
            heroicUnlockText->SetText(LocalizationUtil::GetString2("term:ui/heroic_unlocks_on_level")
                                          .Replace("location", unlockAt != nullptr ? unlockAt->order : 0)
                                          .ToString());
        }
    }
}

// Only the first location in the unlock condition is reported. Null means there is no config, no
// locks or an empty list, and callers then show level 0.
const LocationConfig* PreGameMenuDifficulty::HeroicUnlockLocation() const {
    if (gameConfig == nullptr || gameConfig->locks == nullptr ||
        gameConfig->locks->heroicUnlock.completedLocations.empty()) {
        return nullptr;
    }
    return gameConfig->locks->heroicUnlock.completedLocations.front();
}

int PreGameMenuDifficulty::GetEncounterIndex(bool /*wasRetry*/) const {
    // A missing switch counts as normal, index 0, the same index the win checks use.
    return difficultyToggle && difficultyToggle->IsOn() ? 1 : 0;
}

void PreGameMenuDifficulty::OnToggleDifficulty() {
    UpdateShow();
    if (preGameMenu != nullptr) {
        preGameMenu->OnDifficultyChanged();
    }
}

void PreGameMenuDifficulty::OnLockedSwitchTapped() {
    // An interactable switch answers taps by toggling, so the explanation is only for one that
    // OnFrame has disabled.
    if (!difficultyToggle || difficultyToggle->IsInteractable() || userProgression == nullptr ||
        preGameMenu == nullptr || location == nullptr || !location->HasHeroic()) {
        return;
    }
    const LocationsProgressionData& locations = userProgression->userProgressionData.locations;
    if (locations.IsHeroicUnlockedAtLocation(location)) {
        return;
    }

    const bool won = locations.HasCompletedEncounterOnce(location, 0);
    const bool unlockedForThePlayer = locations.IsHeroicUnlocked();
    if (won && unlockedForThePlayer) {
        return;  // a place without a heroic encounter to open
    }
    const LocationConfig* unlockAt = HeroicUnlockLocation();
    const int unlockLevel = unlockAt != nullptr ? unlockAt->order : 0;
    std::string reason;
    // Three cases remain: no win here but heroic unlocked asks for a win; neither asks for a win
    // and the level; a win without the unlock names only the level. With an unlock location of
    // order 12, the last two put 12 into the text.
    if (!won && unlockedForThePlayer) {
        reason = LocalizationUtil::GetString("term:ui/heroic_opens_after_a_win");
    } else if (!won) {
        reason = LocalizationUtil::GetString2("term:ui/heroic_opens_after_a_win_and_level")
                     .Replace("location", unlockLevel)
                     .ToString();
    } else {
        reason =
            LocalizationUtil::GetString2("term:ui/heroic_unlocks_on_level").Replace("location", unlockLevel).ToString();
    }
    MenuSystems* menuSystems = preGameMenu->GetMenuSystems();
    NotificationView* notifications = menuSystems != nullptr ? menuSystems->NotificationView() : nullptr;
    if (notifications == nullptr) {
        return;
    }
    // The answer to the player's own tap: it shows even while a lesson holds the other toasts back.
    notifications->ShowNotification(reason, kLockedNotificationSeconds, false, false);
}

void PreGameMenuDifficulty::OnFrame() {
    if (difficultyToggle) {
        // Reapplied every frame, so a change of cheat mode takes effect at once. Outside cheat
        // mode the position comes from Prepare alone.
        difficultyToggle->SetInteractable(settings != nullptr && settings->IsCheatMode());
    }
}

void PreGameMenuDifficulty::OnDestroy() {
    // Toggle and tap handlers test this pointer, so a late call no longer reaches the menu.
    preGameMenu = nullptr;
}

}  // namespace grix
