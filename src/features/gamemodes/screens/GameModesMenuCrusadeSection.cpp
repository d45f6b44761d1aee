/*
 * Shows whether a crusade can be played and, if not, the wait and the play-pass hint. Init stores
 * the pointers and fetches the clock, Setup prepares the red dot and the season decoration, and
 * UpdateState draws the rest from the progression record. There is no frame callback here, so the
 * clock moves only when UpdateState is called again.
 */
#include "features/gamemodes/screens/GameModesMenuCrusadeSection.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/gamemodes/screens/GameModeUnlockSequence.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuSectionUtil.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {

void GameModesMenuCrusadeSection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, canPlayGroup, onCooldownGroup, canPlayWithPassesGroup, cooldownClockHolder, playPassIcon,
                unlockSequence, eventDecorationRoot, redDot);
    GRIX_METHODS(archive, OnButtonPressed);
}

void GameModesMenuCrusadeSection::Init(const MenuReference& menuReference, const std::string& /*assetBundleGroup*/) {
    userProgression = menuReference.userProgression;
    gameConfig = menuReference.gameConfig;
    universe = menuReference.universe;
    menuSystems = menuReference.menuSystems;
    cooldownClock = cooldownClockHolder->Get<CooldownClockLock>();
    if (gameConfig != nullptr) {
        GameModesMenuSectionUtil::ShowItemIcon(playPassIcon.Get(), gameConfig->standardItems.crusadePlayPass);
    }
}

void GameModesMenuCrusadeSection::Setup() {
    if (userProgression == nullptr) {
        return;
    }
    UserProgressionData& record = userProgression->userProgressionData;
    if (redDot) {
        redDot->GetNode().SetActive(true);
        redDot->InitGameModesMenu(&record.crusades);
    }
    UpdateState();
    GameModesMenuSectionUtil::DecorateForSeasons(record, universe, LocationType::Crusade, eventDecorationRoot.Get());
}

// Does nothing until Init has supplied a progression, so an early call is harmless.
void GameModesMenuCrusadeSection::UpdateState() {
    if (userProgression == nullptr) {
        return;
    }
    const CrusadesProgressionData& crusades = userProgression->userProgressionData.crusades;
    const bool unlocked = crusades.IsAnyCrusadeUnlocked();
    TimeUntilTimerReady wait = TimeUntilTimerReady::MaxValue();
    bool canPlayWithPasses = false;
    const bool canPlay = CanPlayNow(wait, canPlayWithPasses, crusades);

    // This group depends on the unlock alone and stays on during a cooldown, when onCooldownGroup
    // is shown as well. The pass hint additionally needs an affordable way round the wait.
    canPlayGroup->SetActive(unlocked);
    onCooldownGroup->SetActive(unlocked && !canPlay);
    if (canPlayWithPassesGroup) {
        canPlayWithPassesGroup->SetActive(unlocked && !canPlay && canPlayWithPasses);
    }
    // The wait is of no use once a crusade is playable, so the clock is left as it was and the
    // unlock sequence goes to its idle state.
    if (canPlay) {
        if (unlockSequence) {
            unlockSequence->Idle();
        }
        return;
    }
    if (cooldownClock) {
        cooldownClock->UpdateTime(wait, &CooldownClockLock::SingleLineFormat);
    }
    if (unlockSequence) {
        unlockSequence->OnCooldown();
    }
}

// The wait is written in every case, and zero or less counts as ready: 0 seconds returns true, 90
// seconds returns false with those 90 seconds left for the clock.
bool GameModesMenuCrusadeSection::CanPlayNow(TimeUntilTimerReady& timerUntilCanPlay, bool& canPlayWithPasses,
                                             const CrusadesProgressionData& crusades) {
    canPlayWithPasses = false;
    timerUntilCanPlay = crusades.GetTimeUntilPlayable(canPlayWithPasses);
    return timerUntilCanPlay.timeLeft <= TimeSpan::Zero();
}

// Menu systems, navigation and screen may each be absent, and then the tap has no effect.
void GameModesMenuCrusadeSection::OnButtonPressed() {
    MainNavigationMenus* navigation = menuSystems != nullptr ? menuSystems->MainNavigationMenus() : nullptr;
    if (GameModesMenu* screen = navigation != nullptr ? navigation->GetPlayArea() : nullptr) {
        screen->ToCrusade();
    }
}

}  // namespace grix
