#include <algorithm>
#include <memory>
#include <stdexcept>

#include "content/GameConfig.h"
#include "content/Rarity.h"
#include "content/units/UnitTypeConfig.h"
#include "core/time/TimeManager.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/treasurecaves/screens/TreasureCavesMenu.h"
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"
#include "features/treasurecaves/screens/TreasureCavesSimulatePopup.h"
#include "features/treasurecaves/screens/TreasureCavesTierUpPopup.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/ftue/FtueStep.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr const char* kCave = "treasure_caves_common";
/// Long enough for a popup that a screen opens a frame after it shows.
constexpr float kPopupSeconds = 2;

/// The common cave's screen from the overview, with the cave placed as the record gives it, for a player who has
/// reached the caves: a hero below their level finds their fights shut, and Play of the cave's fight dulled.
TreasureCavesMenu& ShowCave(ScreenSampleContext& context, int tier, int set, int fightsWon, int bestScore) {
    SampleData::ReachTheCaves(context);
    const std::shared_ptr<TreasureCaveProgressionData> cave =
        context.progression.userProgressionData.treasureCaves.GetTreasureCave(kCave);
    if (cave == nullptr) {
        throw std::runtime_error("the sample player has no common cave");
    }
    cave->tierIndex = tier;
    cave->setIndex = set;
    cave->encounterIndex = fightsWon;
    cave->highestScoreOnCurrentSet = bestScore;
    cave->highestTierClaimed.reset();
    cave->highestSetClaimed.reset();
    cave->UpdateHighestTierAndSetToPreviousSet();
    SampleData::ShowTheGameModes(context).ToTreasureCaves(Rarity::Poor);
    SampleData::Opened(context.menus.GetTreasureCavesOverviewMenu(false),
                       "the game-modes screen did not open the treasure caves")
        .ShowTreasureCave(kCave);
    TreasureCavesMenu* menu = context.menus.GetTreasureCavesMenu(false);
    if (menu == nullptr || !menu->IsOpen()) {
        throw std::runtime_error("the overview did not open the common cave");
    }
    return *menu;
}

/// The common cave with every dig spent a moment ago, as its fights spend them: each takes one of the cave's own digs
/// and one of the pickaxes that all caves share, which the top bar counts.
void RestTheCave(ScreenSampleContext& context) {
    TreasureCavesProgressionData& caves = context.progression.userProgressionData.treasureCaves;
    const std::shared_ptr<TreasureCaveProgressionData> cave = caves.GetTreasureCave(kCave);
    if (cave == nullptr || cave->startEncounterCooldown == nullptr) {
        throw std::runtime_error("the sample player's common cave has no digs to spend");
    }
    const int digs = std::max(1, cave->GetMaxAttempts());
    for (int spent = 0; spent < digs && cave->GetAttemptsLeft() > 0; ++spent) {
        caves.ActivateCooldown(kCave, TimeManager::CurrentClientTimeUtc());
    }
    if (cave->GetAttemptsLeft() > 0) {
        throw std::runtime_error("the common cave's fights left it digs");
    }
}

/// The pre-game screen of the common cave's fight, as the cave's Dig opens it. The moon spell's lesson, which the
/// caves' level brings to the next pre-game and which has samples of its own, was given at an earlier fight.
PreGameMenu& ShowTheCavesFight(ScreenSampleContext& context) {
    TreasureCavesMenu& cave = ShowCave(context, 1, 1, 0, 240);
    context.progression.ftueProgression->SetStepCompleted(FtueStep::HeroSpells_MoonSpellUnlockedTutorialShown, true);
    const std::shared_ptr<Encounter> fight =
        context.progression.userProgressionData.treasureCaves.CreateEncounter(kCave, context.progression.universe);
    if (fight == nullptr) {
        throw std::runtime_error("the common cave has no fight");
    }
    SampleData::StartUnitsInLineup(context, *fight);
    cave.OnPlayButton();
    PreGameMenu* menu = context.menus.GetPreGameMenu(false);
    if (menu == nullptr || menu->GetTreasureCavesContent() == nullptr) {
        throw std::runtime_error("the pre-game screen shows no cave block");
    }
    return *menu;
}

/// The common cave half-way up its second tier: the first tier harvested, the third still closed, the fifth harvest
/// current with its urns, its goal, a best run of 240 and its attempts.
const ScreenSampleRegistration treasureCavesMenu({.name = "TreasureCavesMenu",
                                                  .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                      return ShowCave(context, 1, 1, 0, 240);
                                                  }});

/// The cave's fourth harvest won: the harvest-complete popup over the cave, with the creature of the next harvest and
/// the one harvest left before auto-harvest opens.
const ScreenSampleRegistration treasureCavesTierUpPopup(
    {.name = "TreasureCavesTierUpPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         TreasureCavesMenu& menu = ShowCave(context, 1, 0, 1, 220);
         // The popup comes once the screen has shown.
         QaClient::StepUntil([&menu] { return menu.GetTierUpPopup() != nullptr && menu.GetTierUpPopup()->IsOpen(); },
                             kPopupSeconds);
         if (menu.GetTierUpPopup() == nullptr || !menu.GetTierUpPopup()->IsOpen()) {
             throw std::runtime_error("a complete harvest did not bring its popup");
         }
         return *menu.GetTierUpPopup();
     }});

/// That harvest won with its popup put aside: its card reads the harvest complete, and its button claims it in place
/// of a dig.
const ScreenSampleRegistration treasureCavesMenuHarvestMet(
    {.name = "TreasureCavesMenu.HarvestMet", .show = [](ScreenSampleContext& context) -> IMenuView& {
         TreasureCavesMenu& menu = ShowCave(context, 1, 0, 1, 220);
         QaClient::StepUntil([&menu] { return menu.GetTierUpPopup() != nullptr && menu.GetTierUpPopup()->IsOpen(); },
                             kPopupSeconds);
         if (menu.GetTierUpPopup() == nullptr || !menu.GetTierUpPopup()->IsOpen()) {
             throw std::runtime_error("a complete harvest did not bring its popup");
         }
         menu.GetTierUpPopup()->Close();
         return menu;
     }});

/// The fight of that harvest, as the cave's Dig opens it: the pre-game screen with the harvest, the score in each urn
/// and the fights won so far.
const ScreenSampleRegistration preGame({.name = "PreGameMenu.TreasureCaves",
                                        .show = [](ScreenSampleContext& context) -> IMenuView& {
                                            return ShowTheCavesFight(context);
                                        },
                                        .settleSeconds = 1});

/// The common cave rested: every dig of the harvest spent, so that its screen shows the wait until the next one beside
/// a Dig that waits too.
const ScreenSampleRegistration treasureCavesMenuResting({.name = "TreasureCavesMenu.Resting",
                                                         .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                             RestTheCave(context);
                                                             return ShowCave(context, 1, 1, 0, 240);
                                                         }});

/// The rested cave's fight, as its Dig opens it: the pre-game screen with the wait until the next dig over Play.
const ScreenSampleRegistration preGameResting({.name = "PreGameMenu.TreasureCaves.Resting",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   RestTheCave(context);
                                                   return ShowTheCavesFight(context);
                                               },
                                               .settleSeconds = 1});

/// The common cave's fight for a player who has dug the rare cave once today, with the rare creature that opened it:
/// Play counts the common cave's own attempts, all three, and the pickaxe beside it the two pickaxes left of those
/// that all caves share, as the top bar counts them.
const ScreenSampleRegistration preGameAfterAnotherCave(
    {.name = "PreGameMenu.TreasureCaves.AfterAnotherCave",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         UserProgression& player = context.progression;
         const UnitTypeConfig* rare = context.content.GetUnit("unit_valkyrie");
         if (rare == nullptr) {
             throw std::runtime_error("the sample content has no rare creature to open the rare cave");
         }
         if (!player.userProgressionData.units.HasCollectedUnit(rare)) {
             player.unitProgression->Cheat_SummonUnit(rare, true, true);
         }
         player.userProgressionData.treasureCaves.ActivateCooldown("treasure_caves_rare",
                                                                   TimeManager::CurrentClientTimeUtc());
         return ShowTheCavesFight(context);
     },
     .settleSeconds = 1});

/// Auto-harvest over the overview, as the overview's button for the cave opens it.
TreasureCavesSimulatePopup& ShowAutoHarvest(ScreenSampleContext& context) {
    // The epic cave's lock explained before, which would stand over the popup.
    context.progression.ftueProgression->SetStepCompleted(FtueStep::PreGameCollectionLockShown, true);
    context.progression.ftueProgression->SetStepCompleted(FtueStep::PreGameCollectionLockUnlockedShown, true);
    TreasureCavesOverviewMenu* overview = context.menus.GetTreasureCavesOverviewMenu(false);
    if (overview == nullptr || !overview->IsOpen()) {
        throw std::runtime_error("the caves' overview is not open behind auto-harvest");
    }
    overview->ShowSimulatePopup(context.progression.userProgressionData.treasureCaves.GetTreasureCave(kCave));
    TreasureCavesSimulatePopup* popup = context.menus.GetTreasureCavesSimulatePopup(false);
    if (popup == nullptr || !popup->IsOpen()) {
        throw std::runtime_error("the overview did not open the auto-harvest");
    }
    return *popup;
}

/// The overview back from the cave, with the new player's creatures as the teams that would dig.
void BackFromTheCave(ScreenSampleContext& context) {
    SampleData::StartUnits(context);
    ShowCave(context, 1, 1, 0, 240).Back();
}

/// Auto-harvest over the overview for the common cave half-way up its second tier: its three strongest teams, the
/// last claimed harvest that they would dig again, the expected reward along the bar and the free attempts. The
/// overview stands behind it, back from the cave, as before the player asks for auto-harvest.
const ScreenSampleRegistration treasureCavesSimulatePopup({.name = "TreasureCavesSimulatePopup",
                                                           .show = ShowAutoHarvest,
                                                           .setUpBehind = BackFromTheCave});

/// Auto-harvest of the rested cave: the wait until its next dig in place of the price.
const ScreenSampleRegistration treasureCavesSimulatePopupResting({.name = "TreasureCavesSimulatePopup.Resting",
                                                                  .show =
                                                                      [](ScreenSampleContext& context) -> IMenuView& {
                                                                      RestTheCave(context);
                                                                      return ShowAutoHarvest(context);
                                                                  },
                                                                  .setUpBehind = BackFromTheCave});

// Auto-harvest spends an attempt: the tour looks and goes back.
const TourStepRegistration treasureCavesSimulatePopupTour({.screen = "TreasureCavesSimulatePopup",
                                                           .mainAction = "Play"});

// The harvest-complete popup comes by itself over the cave and ignores the back key: its claim, which costs nothing,
// leaves it.
const TourStepRegistration treasureCavesTierUpPopupTour({.screen = "TreasureCavesTierUpPopup",
                                                         .mainAction = "Claim",
                                                         .mainActionIsFree = true});

// Dig opens the pre-game screen and a fight: the tour looks and goes back.
const TourStepRegistration treasureCavesMenuTour({.screen = "TreasureCavesMenu", .mainAction = "Dig"});

const MenuOpenBenchmarkRegistration treasureCavesMenuOpenBenchmark({.screen = "TreasureCavesMenu"});
const MenuOpenBenchmarkRegistration treasureCavesSimulatePopupOpenBenchmark({.screen = "TreasureCavesSimulatePopup"});

}  // namespace
}  // namespace grix
