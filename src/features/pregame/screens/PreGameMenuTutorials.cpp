#include "content/catalogue/Universe.h"
#include "content/lineups/LineupRestriction.h"
#include "content/tutorials/MetaTutorials.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "features/ftue/screens/BasicPopupContainer.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/encounters/Encounter.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void PreGameMenu::ShowRaidLevelTutorial() {
    ShowBasicPopup(raidLevelTutorial.Get(), "pre_game_raid_level", {});
    if (raidHighlight) {
        raidHighlight->SetActive(true);
    }
}

void PreGameMenu::ShowRainbowEventTutorial() {
    const MetaTutorials* tutorials = universe != nullptr ? universe->GetMetaTutorials().Get() : nullptr;
    ShowBasicPopup(tutorials != nullptr ? tutorials->rainbowEventPreGameTutorial.Get() : nullptr,
                   "pre_game_rainbow_event", {});
    unitSelector->SetNextTutorial(selectEligibleCreatureTutorial.Get(), "pre_game_select_eligible_creature");
}

void PreGameMenu::ShowGuildBossTutorial(std::function<void()> onClose) {
    ShowBasicPopup(guildBossPreGameTutorial.Get(), "pre_game_guild_boss_tutorial", std::move(onClose));
}

void PreGameMenu::ShowCreatureRestrictionTutorial(std::function<void()> onClose) {
    if (encounter == nullptr) {
        return;
    }
    const LineupRestriction& restriction = encounter->simpleLineupRestriction;
    const bool races = !restriction.eligibleUnitRaces.empty();
    const bool rarities = !restriction.eligibleUnitRarities.empty();
    const bool roles = !restriction.eligibleUnitRoles.empty();
    if (races && (rarities || roles)) {
        ShowBasicPopup(preGameCreatureRestrictionRacesAndRaritiesTutorial.Get(),
                       "pre_game_creature_restriction_races_and_rarities_tutorial", std::move(onClose));
    } else if (rarities && !races) {
        ShowBasicPopup(preGameCreatureRestrictionRaritiesTutorial.Get(),
                       "pre_game_creature_restriction_rarities_tutorial", std::move(onClose));
    } else {
        // Races alone, and a restriction of roles alone, which the races' popup explains best.
        ShowBasicPopup(preGameCreatureRestrictionRacesTutorial.Get(), "pre_game_creature_restriction_races_tutorial",
                       std::move(onClose));
    }
}

void PreGameMenu::ShowBasicPopup(const MetaTutorial* metaTutorial, const std::string& dialogId,
                                 std::function<void()> onClose) {
    if (metaTutorial == nullptr || menuSystems == nullptr || menuSetup == nullptr) {
        return;
    }
    DestroyTutorial();
    currentTutorial = std::make_unique<BasicPopupContainer>(metaTutorial, *menuSystems, *menuSetup, HeroGear(),
                                                            dialogId, stringReplaceParameters.get());
    // The container may end at once (tutorials suppressed) and its owner destroy it from the callback: that waits
    // for the next frame.
    currentTutorial->Show(std::move(onClose));
}

void PreGameMenu::DestroyTutorial() {
    if (currentTutorial == nullptr) {
        return;
    }
    currentTutorial->Destroy();
    retiredTutorials.push_back(std::move(currentTutorial));
}

void PreGameMenu::SetHighlightedPositionForCurrentTutorial() {
    if (currentTutorial == nullptr || !highlightedCreatureSpotForTutorial) {
        return;
    }
    currentTutorial->SetHighlightPosition(highlightedCreatureSpotForTutorial->Center());
    currentTutorial->SetHighlightSize(highlightedCreatureSpotForTutorial->Size());
}

}  // namespace grix
