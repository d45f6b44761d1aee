/*
 * Handles the buttons of a league card, whose labels and groups are filled from outside through
 * its public fields. The settings pointer controls the cheat button twice: for showing it and
 * again at the press.
 */
#include "features/pvp/screens/PvpLeaderboardLeagueElement.h"

#include "base/Archive.h"
#include "core/engine/SceneNodeExtensions.h"
#include "engine/ui/canvas/Label.h"
#include "settings/Settings.h"

namespace grix {

void PvpLeaderboardLeagueElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, leagueNameText, leagueEmblemLocator, subText, activeLeagueGroup, completedLeagueGroup,
                notReachedLeagueGroup, elementRoot, discoverableCreatureContainer, cheatButton);
    GRIX_METHODS(archive, OnInfoButton, OnCheatButton);
}

void PvpLeaderboardLeagueElement::OnInfoButton() {
    if (onInfoButton) {
        onInfoButton();
    }
}

void PvpLeaderboardLeagueElement::OnCheatButton() {
    // Cheat mode is read again here, so turning it off after the card was drawn also disables a
    // button still on screen.
    if (settings != nullptr && settings->IsCheatMode() && onCheatButton) {
        onCheatButton();
    }
}

void PvpLeaderboardLeagueElement::SetSettings(const Settings* newSettings) {
    settings = newSettings;
    SceneNodeExtensions::SetActiveNullSafe(cheatButton.Get(), settings != nullptr && settings->IsCheatMode());
}

}  // namespace grix
