/*
 * Drives two panels of the pre-game screen for boss arena encounters: one with boss health, best
 * results and rarity tabs, the other with the auto-win button. Each panel's Setup takes the
 * encounter to show and reads its numbers from the boss arena part. Picking a tab builds a new
 * encounter and hands it to the callback given to Init, with a flag set so that the next Setup
 * leaves the tab bar alone. The auto-win panel keeps the required power from Setup, and
 * UpdateCanAutoWin compares the team's power with it.
 */
#include "features/pregame/screens/PreGameMenuBossArenaContent.h"

#include <string>
#include <utility>
#include <vector>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/world/CollectionLockConfig.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/FestivalBossArenaDataParser.h"
#include "progress/events/FestivalBossArenaPhaseViewData.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/tabs/TabButtonBar.h"

namespace grix {

// The boss arena

void PreGameMenuBossArenaContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, bossProgressText, bossProgressFill, mostDamageText, scoreText, tabBar, hpModeGroup,
                scoreModeGroup);
}

// Progression, menu setup and systems are kept as pointers to the caller's objects, which must
// outlive their use here. Call this before Setup: without progression and menu setup the tab bar
// is not filled. Settings may be null, which counts as cheats being off.
void PreGameMenuBossArenaContent::Init(UserProgression& progression, const MenuSetup& setup, Settings* newSettings,
                                       MenuSystems& registry, UpdatePregameAction action, const std::string& group) {
    userProgression = &progression;
    menuSetup = &setup;
    settings = newSettings;
    menuSystems = &registry;
    updatePregameAction = std::move(action);
    assetBundleGroup = group;
}

void PreGameMenuBossArenaContent::Setup(std::shared_ptr<Encounter> newEncounter) {
    encounter = std::move(newEncounter);
    // Without a boss arena part the method stops here, and the texts and groups keep what they
    // showed before.
    const BossArenaEncounter* arena = encounter != nullptr ? encounter->bossArenaEncounter.get() : nullptr;
    if (arena == nullptr) {
        return;
    }
    const int maxHp = encounter->GetEnemyMaxHp();
    const int startHp = encounter->enemyStartHp;
    bossProgressText->SetText(std::to_string(startHp) + "/" + std::to_string(maxHp));
    if (bossProgressFill) {
        // The fill is the share of health left: 750 of 1000 gives 1 - 250/1000 = 0.75. The cast
        // makes the division a float one, since whole numbers would give 0 for 250/1000. A maximum
        // below 1 gives an empty bar and avoids dividing by zero.
        bossProgressFill->SetFillAmount(maxHp < 1 ? 0 : 1 - static_cast<float>(maxHp - startHp) / maxHp);
    }
    mostDamageText->SetText(std::to_string(arena->highestDamageDealt));
    scoreText->SetText(std::to_string(arena->highestScore));
    const bool scoreMode = arena->battleConfig != nullptr && arena->battleConfig->scoreMode;
    if (hpModeGroup) {
        hpModeGroup->SetActive(!scoreMode);
    }
    if (scoreModeGroup) {
        scoreModeGroup->SetActive(scoreMode);
    }
    // A boss-arena event's boss has no rarity levels: only a festival's boss shows their tabs.
    const bool hasLevels = arena->bossData != nullptr && !arena->bossData->levelsList.empty();
    // Visibility is refreshed on each pass that gets this far, even when the tabs themselves are
    // not rebuilt below.
    tabBar->GetNode().SetActive(!arena->bonusBoss && hasLevels);
    // The anchors are registered just while a tutorial is showing, so that it can refer to these
    // two nodes by name.
    if (WorldMenu* shell = menuSystems != nullptr ? MenuOf(menuSystems->worldMenu, false) : nullptr) {
        if (WorldFtueTutorialManager* tutorials = shell->GetWorldFtueTutorialManager();
            tutorials != nullptr && tutorials->IsShowingTutorial()) {
            tutorials->SetNamedAnchor("rarity-tab", &tabBar->GetNode());
            tutorials->SetNamedAnchor("high-score", &scoreText->GetNode());
        }
    }
    if (!skipTabBarInit && !arena->bonusBoss && hasLevels) {
        SetupTabBar();
    }
    // The flag holds for one pass, so a later Setup that does not come from a tab press fills the
    // bar again.
    skipTabBarInit = false;
}

void PreGameMenuBossArenaContent::SetupTabBar() {
    const BossArenaEncounter& arena = *encounter->bossArenaEncounter;
    if (arena.bossData == nullptr || userProgression == nullptr || menuSetup == nullptr) {
        return;
    }
    const bool cheats = settings != nullptr && settings->IsCheatMode();
    std::vector<TabButtonBarButtonConfig> tabs;
    for (const std::shared_ptr<FestivalLevelViewData>& level : arena.bossData->levelsList) {
        if (level == nullptr) {
            continue;
        }
        // A completed level opens its score encounter if it has one; otherwise the tab leads to
        // the health encounter. The handler below captures this pointer by value, so the encounter
        // stays alive after the loop has moved on.
        const std::shared_ptr<LiveEventEncounterProgressionData> tabEncounter =
            level->isCompleted && level->scoreEncounter != nullptr ? level->scoreEncounter : level->hpEncounter;
        tabs.push_back({.id = std::string(EnumName(level->rarity)),
                        .label = MenuSetup::GetRarityDisplayName(level->rarity),
                        .onToggleOn = Bind(this, [this, tabEncounter] { OnTab(tabEncounter); }),
                        .interactable = (level->isUnlocked && level->isRarityUnlocked) || cheats});
    }
    tabBar->Setup(tabs, assetBundleGroup);
    const Rarity current = FestivalBossArenaDataParser::GetCurrentRarity(*arena.bossData);
    for (size_t index = 0; index < arena.bossData->levelsList.size(); ++index) {
        const std::shared_ptr<FestivalLevelViewData>& level = arena.bossData->levelsList[index];
        if (level == nullptr) {
            continue;
        }
        if (level->rarity == current) {
            tabBar->SetOnToggle(static_cast<int>(index));
        }
        // The lock is put on for a locked rarity even in cheat mode, where the tab can still be
        // pressed.
        if (!level->isRarityUnlocked) {
            tabBar->TrySetCollectionLockOnTab(static_cast<int>(index),
                                              CollectionLockConfig{.rarity = level->rarity, .all = false},
                                              userProgression->userProgressionData, *menuSetup);
        }
    }
}

void PreGameMenuBossArenaContent::OnTab(const std::shared_ptr<LiveEventEncounterProgressionData>& tabEncounter) {
    const BossArenaEncounter* arena = encounter != nullptr ? encounter->bossArenaEncounter.get() : nullptr;
    // A tab for the encounter already on show ends here, so choosing it again causes no rebuild.
    if (arena == nullptr || tabEncounter == nullptr || tabEncounter->encounterId == arena->encounterId ||
        userProgression == nullptr) {
        return;
    }
    // The tabs stay as they are: only the encounter on show changes.
    skipTabBarInit = true;
    std::shared_ptr<Encounter> next =
        BossArenaEncounter::CreateEncounter(*tabEncounter, userProgression->userProgressionData, arena->bossData);
    if (next != nullptr && updatePregameAction) {
        updatePregameAction(std::move(next));
    }
}

// The auto-win

void PreGameMenuAutoWinContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, autoWinButton, autoWinButtonRoot, autoWinEnabledRoot, autoWinDisabledRoot,
                autoWinNeedMorePowerContent, autoWinScoreText, autoWinPowerReqText, autoWinTooltipRoot,
                autoWinExhaustedReqText);
    GRIX_METHODS(archive, Button_AutoWinInfo);
}

void PreGameMenuAutoWinContent::Setup(std::shared_ptr<Encounter> newEncounter) {
    encounter = std::move(newEncounter);
    if (autoWinTooltipRoot) {
        autoWinTooltipRoot->SetActive(false);
    }
    // Everything starts hidden, so the early returns below leave no button or exhausted notice
    // from an earlier encounter.
    autoWinButtonRoot->SetActive(false);
    if (autoWinExhaustedReqText) {
        autoWinExhaustedReqText->SetActive(false);
    }
    const BossArenaEncounter* arena = encounter != nullptr ? encounter->bossArenaEncounter.get() : nullptr;
    if (arena == nullptr) {
        power = 0;
        return;
    }
    // A required power of 0 or less means no auto-win for this encounter, and the button stays
    // hidden.
    power = arena->autoWinPower;
    autoWinButtonRoot->SetActive(power > 0);
    if (power < 1) {
        return;
    }
    UpdateCanAutoWin(true, false);
    if (autoWinPowerReqText) {
        autoWinPowerReqText->SetText(std::to_string(power));
    }
    if (autoWinScoreText) {
        autoWinScoreText->SetText(std::to_string(arena->autoWinScore));
    }
}

// Chooses which groups explain the button's state. With a required power of 500, a team of 480 is
// disabled and sees the power notice, while a team of exactly 500 is enabled. When exhausted, the
// exhausted notice replaces the power notice even if the team is also too weak. If
// canBeInteractable is false, the groups keep their last state and just the button is turned off.
void PreGameMenuAutoWinContent::UpdateCanAutoWin(bool canBeInteractable, bool isExhausted) {
    bool disabled = false;
    if (canBeInteractable) {
        disabled = encounter == nullptr || encounter->playerTeamPower < power || isExhausted;
        if (autoWinEnabledRoot) {
            autoWinEnabledRoot->SetActive(!disabled);
        }
        if (autoWinDisabledRoot) {
            autoWinDisabledRoot->SetActive(disabled);
        }
        if (autoWinExhaustedReqText) {
            autoWinExhaustedReqText->SetActive(disabled && isExhausted);
        }
        if (autoWinNeedMorePowerContent) {
            autoWinNeedMorePowerContent->SetActive(disabled && !isExhausted);
        }
    }
    autoWinButton->SetInteractable(canBeInteractable && !disabled);
}

// Neither sign shows unless the button has to wait for a connection. If it does, the spinner
// follows waitingForOnlineStart and the no-connection sign appears while waitingForOnlinePlay is
// false, so both can be on together.
void PreGameMenuAutoWinContent::UpdateOnlineAvailability(bool needToWaitForOnline, bool waitingForOnlineStart,
                                                         bool waitingForOnlinePlay) {
    autoWinButton->EnableSpinner(needToWaitForOnline && waitingForOnlineStart);
    autoWinButton->ShowNoConnection(needToWaitForOnline && !waitingForOnlinePlay);
}

// This just opens the tooltip; the next Setup closes it again.
void PreGameMenuAutoWinContent::Button_AutoWinInfo() {
    if (autoWinTooltipRoot) {
        autoWinTooltipRoot->SetActive(true);
    }
}

}  // namespace grix
