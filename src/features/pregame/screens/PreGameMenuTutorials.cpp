/*
 * Shows the tutorial popups of the pre-game screen one at a time and moves their highlight onto a
 * slot or a card. The Show methods choose a tutorial and pass it to ShowBasicPopup, which retires
 * the current popup before it builds the next. Text parameters have to be filled before that call,
 * since the popup receives them as it is built. The highlight methods work on the current popup
 * and do nothing without one, so they belong after it.
 */
#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "content/catalogue/Universe.h"
#include "content/lineups/LineupRestriction.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/units/UnitTypeConfig.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/pregame/screens/UnitSlot.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void PreGameMenu::ShowRaidLevelTutorial() {
    ShowBasicPopup(raidLevelTutorial.Get(), "pre_game_raid_level", {});
    // The highlight comes on even when ShowBasicPopup returned early and no popup was built.
    if (raidHighlight) {
        raidHighlight->SetActive(true);
    }
}

void PreGameMenu::ShowRainbowEventTutorial() {
    // Without a universe the tutorial is null, and ShowBasicPopup then shows nothing.
    const MetaTutorials* tutorials = universe != nullptr ? universe->GetMetaTutorials().Get() : nullptr;
    ShowBasicPopup(tutorials != nullptr ? tutorials->rainbowEventPreGameTutorial.Get() : nullptr,
                   "pre_game_rainbow_event", {});
    // The follow-up lesson is handed to the selector whether or not the popup above could be
    // shown.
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
    // Races with anything else take the combined popup, so a race and a role without rarities
    // lands here too. Rarities without races take the rarities popup, even when roles are also
    // set.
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
    // This comes before DestroyTutorial, so a missing tutorial leaves the current popup standing.
    // The onClose callback is then dropped without being called, and callers must not count on it
    // to carry on their flow.
    if (metaTutorial == nullptr || menuSystems == nullptr || menuSetup == nullptr) {
        return;
    }
    DestroyTutorial();
    if (WorldMenu* shell = MenuOf(menuSystems->worldMenu, false)) {
        if (WorldFtueTutorialManager* director = shell->GetWorldFtueTutorialManager()) {
            director->SetAsideWaitingPointer();
        }
    }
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
    // The popup is moved to a list instead of being freed, because this can be reached from its
    // own callback, where freeing it would destroy an object whose method is still running. The
    // move leaves currentTutorial null, so a second call does nothing.
    retiredTutorials.push_back(std::move(currentTutorial));
}

// The spot is remembered as an element, not as a slot, and is looked up on every call. Calling
// this again while the panel moves brings the light along.
void PreGameMenu::SetHighlightedPositionForCurrentTutorial() {
    if (currentTutorial == nullptr || !highlightedCreatureSpotForTutorial) {
        return;
    }
    // The slot is measured where it stands now, as the panel moves while it opens.
    if (const UnitSlot* slot = unitSelector->GetSlotForElement(*highlightedCreatureSpotForTutorial)) {
        currentTutorial->SetHighlightPositionFromRectTransform(slot->GetNode().GetRect());
        currentTutorial->SetHighlightSize(slot->GetNode().GetRect().LocalRect().Size());
    }
}

void PreGameMenu::PointPickersLessonAtItsFirstCard() {
    // Other popups may be current while the picker is open, so the light moves only for the
    // select-unit lesson, and only while the selector is blocking.
    if (currentTutorial == nullptr || currentTutorial->GetCurrentTutorial() != selectUnitTutorial.Get() ||
        !unitSelector->IsBlocking()) {
        return;
    }
    // The lesson asks for the strongest creature, which stands first; the picker lays its cards out as it opens, so
    // the light follows that card wherever it stands, and the tap there goes through to it.
    const std::vector<UnitCard*> cards = unitSelector->GetUnitSelectMenu().GetUnitGrid().GetUnitCards();
    // Without an active first card the highlight keeps its previous place and size.
    if (cards.empty() || cards.front() == nullptr || !cards.front()->GetNode().IsActiveInHierarchy()) {
        return;
    }
    const engine::RectTransform& card = cards.front()->GetNode().GetRect();
    currentTutorial->SetHighlightPositionFromRectTransform(card);
    currentTutorial->SetHighlightSize(card.LocalRect().Size());
}

const MetaTutorial* PreGameMenu::GetSelectEligibleCreatureTutorial() const {
    return selectEligibleCreatureTutorial.Get();
}

const MetaTutorial* PreGameMenu::GetSelectEligibleCreatureTwoRowsTutorial() const {
    return selectEligibleCreatureTwoRowsTutorial.Get();
}

const MetaTutorial* PreGameMenu::GetNoEligibleCreatureTutorial() const {
    return noEligibleCreatureTutorial.Get();
}

// Can run again for another creature: UNIT and COLOR are replaced, while parameters such as
// eligible_creatures stay. A creature without visuals is named by its id.
void PreGameMenu::SetSwitchUnitParameters(const UnitTypeConfig& unit) {
    if (stringReplaceParameters == nullptr) {
        stringReplaceParameters = std::make_shared<StringReplaceParameters>();
    }
    stringReplaceParameters->AddOrReplaceParameter("UNIT",
                                                   unit.visuals != nullptr ? unit.visuals->GetDisplayName() : unit.id);
    stringReplaceParameters->AddOrReplaceParameter("COLOR", MenuSetup::GetUnitElementDisplayName(unit.element));
}

// Goes through the player's slots in order and stops at the first one with a stronger creature to
// offer, so one call shows at most one popup.
void PreGameMenu::ShowBetterUnitAvailableTutorial() {
    if (encounter == nullptr || encounter->level == nullptr || userProgression == nullptr || gameConfig == nullptr) {
        return;
    }
    const Level& level = *encounter->level;
    // Required and optional colours both count; a slot of an element in neither list is passed
    // over.
    const auto levelColour = [&level](UnitElement element) {
        return std::ranges::find(level.playerUnitColors, element) != level.playerUnitColors.end() ||
               std::ranges::find(level.optionalPlayerUnitColors, element) != level.optionalPlayerUnitColors.end();
    };
    for (const UnitSlotData& slot : unitSelector->GetPlayerSlots()) {
        // A slot has to allow switching, hold a unit and count at least 2 units: a count of 1 is
        // skipped.
        if (!slot.isAllowedToSwitchUnit || slot.unit == nullptr || slot.numberOfUnits < 2 ||
            !levelColour(slot.unitElement)) {
            continue;
        }
        // Null outside a crusade. The shared pointer is held here because the sorting below
        // receives a bare one.
        const std::shared_ptr<CrusadeProgressionData> crusade =
            encounter->crusade != nullptr
                ? userProgression->userProgressionData.crusades.GetCrusade(encounter->GetCrusadeProgressId(), true)
                : nullptr;
        const std::vector<const UnitTypeConfig*> better =
            UnitSelectMenu::GetSortedUnitTypesForElementAndRestrictionsNoLocked(
                slot.unitElement, encounter->simpleLineupRestriction, crusade.get(), encounter.get(), *gameConfig,
                *userProgression);
        // Only the front of the sorted list is a candidate; when it already stands in the slot,
        // there is nothing to offer.
        if (better.empty() || better.front() == slot.unit) {
            continue;
        }
        // Among creatures of equal power the order alone picks one: the popup would call it stronger.
        const UserProgressionData& record = userProgression->userProgressionData;
        // Both creatures are measured with the same hero gear and encounter, so the difference
        // comes from the creatures themselves.
        const int gear = record.items.GetTotalHeroGearLevel(true);
        const auto power = [&](const UnitTypeConfig* unit) {
            return UnitCalculator::GetUnitPowerWithIdolsEquipmentAndBuffs(unit, gear, encounter.get(), *gameConfig,
                                                                          record);
        };
        // The candidate has to be strictly stronger: 1200 against 1200 is skipped, 1201 against
        // 1200 goes on.
        if (power(better.front()) <= power(slot.unit)) {
            continue;
        }
        // Filled before the popup is built, so that its text names this creature.
        SetSwitchUnitParameters(*better.front());
        ShowBasicPopup(switchUnitTutorial.Get(), "pre_game_switch_unit", Bind(this, [this] {
                           userProgression->ftueProgression->CompleteSwitchToStrongerUnit();
                           highlightedCreatureSpotForTutorial.reset();
                       }));
        // SetHighlightedPositionForCurrentTutorial needs both a current popup and this element, so
        // it comes after the two are set. Closing the popup clears the element again.
        highlightedCreatureSpotForTutorial = slot.unitElement;
        SetHighlightedPositionForCurrentTutorial();
        return;
    }
}

}  // namespace grix
