/*
 * Decides on request whether one of three one-off popups may come up now, and shows it. Init
 * copies the pointers out of the menu reference, and the attempts test the copies before use, so
 * an attempt made before Init just answers false. The gold gift and the rating prompt hold the
 * view lock while they bring their popup up; the diamond give-away does without it.
 */
#include "features/ftue/screens/TutorialPopups.h"

#include "features/ftue/logic/FtueProgression.h"
#include "features/rating/screens/RatePopup.h"
#include "features/store/screens/GoldGiftPopup.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void TutorialPopups::Init(const MenuReference& menuReference, HeroGearManager* gearManager) {
    viewSemaphore = menuReference.viewSemaphore;
    userProgression = menuReference.userProgression;
    userProgressionData = userProgression != nullptr ? &userProgression->userProgressionData : nullptr;
    gameConfig = menuReference.gameConfig;
    universe = menuReference.universe;
    menuSystems = menuReference.menuSystems;
    menuSetup = menuReference.menuSetup;
    heroGearManager = gearManager;
}

bool TutorialPopups::TryShowGoldGiftPopup(const Universe::RateMeTrigger& /*rateMeTrigger*/) {
    // The lock stands last in the condition, so it is taken only for a gift that is due, and no
    // path that answers false here leaves it held.
    if (userProgression == nullptr || menuSystems == nullptr || viewSemaphore == nullptr ||
        !GoldGiftPopup::ShouldShow(*userProgression) || !viewSemaphore->Lock()) {
        return false;
    }
    GoldGiftPopup* popup = menuSystems->GetGoldGiftPopup();
    if (popup != nullptr) {
        popup->Show();
    }
    // Runs whether or not there was a popup to show: the lock taken above must be given back on
    // both paths.
    viewSemaphore->Release(kLockSeconds);
    return popup != nullptr;
}

bool TutorialPopups::TryShowRarePopup(const Universe::RateMeTrigger& rateMeTrigger) {
    if (userProgression == nullptr || menuSystems == nullptr || viewSemaphore == nullptr ||
        !RatePopup::ShouldShowRatePopup(*userProgression, &rateMeTrigger) || !viewSemaphore->Lock()) {
        return false;
    }
    RatePopup* popup = menuSystems->GetRatePopup();
    if (popup != nullptr) {
        popup->ShowRatePopup(rateMeTrigger);
    }
    viewSemaphore->Release(kLockSeconds);
    return popup != nullptr;
}

bool TutorialPopups::TryShowDiamondGiveAway() {
    if (universe == nullptr || userProgressionData == nullptr || gameConfig == nullptr || userProgression == nullptr ||
        menuSystems == nullptr) {
        return false;
    }
    // A null trigger means that no give-away point is reached. The trigger found here is the one
    // the popup shows.
    const Universe::RateMeTrigger* trigger =
        RatePopup::IsAtTriggerPoint(universe->diamondGiveAwayTriggers, *userProgressionData, *gameConfig);
    if (trigger == nullptr || !userProgression->ftueProgression->ShowDiamondGiveAway()) {
        return false;
    }
    RatePopup* popup = menuSystems->GetHcSeedPopup();
    if (popup == nullptr) {
        return false;
    }
    popup->ShowDiamondGiveAwayPopup(*trigger);
    return true;
}

}  // namespace grix
