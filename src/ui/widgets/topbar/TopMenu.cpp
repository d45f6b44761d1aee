/*
 * Shows the settings and quest buttons while the tutorial menu lock is open, then brings the
 * tutorial popup and its spotlight up to date, once a frame. Nothing runs until Init has handed
 * over the progression. The pointers Init stores are borrowed, so what they point to has to
 * outlive the menu.
 */
#include "ui/widgets/topbar/TopMenu.h"

#include "base/Archive.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "core/engine/KeyboardInputUtil.h"
#include "engine/scene/Node.h"
#include "progress/LockProgression.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/QuitPopup.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix {

void TopMenu::Describe(Archive& archive) {
    GRIX_FIELDS(archive, questHighlight, questMenuButton, settingsMenuButton, settingsRedDot, battlePassRedDot);
    GRIX_METHODS(archive, OnSettingsButton, OnQuestOverviewButton);
}

void TopMenu::Init(UserProgression& progression, MenuSystems& registry, const Universe* content,
                   const MenuSetup* setup) {
    userProgression = &progression;
    menuSystems = &registry;
    universe = content;
    menuSetup = setup;
    settingsRedDot->InitSettingsButton();
    battlePassRedDot->InitQuestOverviewMenu();
}

void TopMenu::Hide() {
    GetNode().SetActive(false);
}

void TopMenu::OnFrame() {
    if (userProgression == nullptr) {
        return;
    }
    // Without a universe or its unlocks the lock counts as closed, and both buttons are hidden.
    const Unlocks* unlocks = universe != nullptr ? universe->GetUnlocks() : nullptr;
    const bool unlocked = unlocks != nullptr && LockProgression::HasUnlockedSimpleLock(
                                                    userProgression->userProgressionData, userProgression->gameConfig,
                                                    unlocks->unlockTutorialMenu);
    settingsMenuButton->SetActive(unlocked);
    questMenuButton->SetActive(unlocked);
    UpdateTutorial();
    // After UpdateTutorial, so that the spotlight is placed for the popup on show now.
    KeepHighlightOnQuestButton();
    // The player cannot close a forced step, so the back button offers to quit instead.
    if (KeyboardInputUtil::BackButtonDown() && IsShowingForcedActionTutorial()) {
        if (QuitPopup* quit = menuSystems->GetQuitPopup()) {
            quit->Show({});
        }
    }
}

}  // namespace grix
