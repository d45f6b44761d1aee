#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "features/crusade/screens/CrusadeMenu.h"
#include "features/crusade/screens/CrusadeOverviewMenu.h"
#include "features/crusade/screens/CrusadeRewardPopup.h"
#include "features/crusade/screens/CrusadeWheelPopup.h"
#include "features/crusade/screens/UnitDraftMenu.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/items/logic/ItemProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The run on the device as a player has it two battles in: the line-up drafted, a creature lost to the sacrificer
/// and drafted again, some health gone and the sacrificer one turn from its next sacrifice.
std::shared_ptr<CrusadeProgressionData> RunningCrusade(ScreenSampleContext& context) {
    std::shared_ptr<CrusadeProgressionData> crusade = SampleData::ReadyForTheCrusade(context);
    if (crusade->HasNeverStarted()) {
        crusade->StartNewCrusade(4242);
    }
    crusade->ReplaceUnits(SampleData::CrusadeCreatures(context), true);
    crusade->encounter = 1;
    crusade->playerHp = std::max(1, crusade->playerHp * 3 / 4);
    crusade->sacrificer.attackDelay = 2;
    crusade->creatureBoxSideQuest = true;
    return crusade;
}

/// The crusades, as the game-modes screen's poster opens them.
CrusadeOverviewMenu& OpenTheCrusades(ScreenSampleContext& context) {
    SampleData::ShowTheGameModes(context).ToCrusade();
    return SampleData::Opened(context.menus.GetCrusadeOverviewMenu(false),
                              "the game-modes screen did not open the crusades");
}

CrusadeMenu& OpenCrusadeMenu(ScreenSampleContext& context, const std::shared_ptr<CrusadeProgressionData>& crusade) {
    OpenTheCrusades(context).ShowCrusadeMenu(crusade);
    return SampleData::Opened(context.menus.GetCrusadeMenu(false), "the crusades did not open the crusade's screen");
}

/// The wheel as the crusade's screen opens it for the spin that a won battle gave.
CrusadeWheelPopup& OpenTheWheel(ScreenSampleContext& context, const std::shared_ptr<CrusadeProgressionData>& crusade) {
    context.progression.userProgressionData.items.AddItem(crusade->crusadeConfig->spinItem, 1);
    OpenCrusadeMenu(context, crusade);
    return SampleData::Opened(context.menus.GetCrusadeWheelPopup(false), "the crusade's screen did not open the wheel");
}

std::vector<UnitConfig> Lineup(ScreenSampleContext& context, const CrusadeProgressionData& crusade) {
    std::vector<UnitConfig> lineup;
    for (std::optional<UnitConfig>& unit : crusade.GetUnitConfigs()) {
        if (unit) {
            lineup.push_back(std::move(*unit));
        }
    }
    static_cast<void>(context);
    return lineup;
}

/// The crusades of a player who may march: the epic lane, never started, ready to enter.
const ScreenSampleRegistration overview({.name = "CrusadeOverviewMenu",
                                         .show = [](ScreenSampleContext& context) -> IMenuView& {
                                             SampleData::ReadyForTheCrusade(context);
                                             return OpenTheCrusades(context);
                                         }});

/// The crusades of a player who holds the creatures that the epic lane asks for and has not opened its lock yet: the
/// lock over the lane says what it asks for, and its Unlock opens it.
const ScreenSampleRegistration overviewLocked({.name = "CrusadeOverviewMenu.Locked",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   SampleData::ReadyForTheCrusade(context, false);
                                                   return OpenTheCrusades(context);
                                               }});

/// The crusades as a newcomer of the lane's level who holds no epic creatures finds them: the lock over the lane says
/// what the lane asks for, and offers no Unlock.
const ScreenSampleRegistration overviewLockOutOfReach(
    {.name = "CrusadeOverviewMenu.LockOutOfReach", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const SampleData::ModesOpening opening =
             SampleData::WhatOpens(context, {context.content.standardLocations.crusade});
         SampleData::WinPlaces(context, opening.campaign);
         SampleData::RaiseHeroLevel(context, opening.heroLevel);
         return OpenTheCrusades(context);
     }});

/// The crusades as a newcomer who holds no epic creatures finds them once the lane's lock is opened: the lane says what
/// it lacks, and neither offers the march nor shows a step marched.
const ScreenSampleRegistration overviewCreaturesLacking(
    {.name = "CrusadeOverviewMenu.CreaturesLacking", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const SampleData::ModesOpening opening =
             SampleData::WhatOpens(context, {context.content.standardLocations.crusade});
         SampleData::WinPlaces(context, opening.campaign);
         SampleData::RaiseHeroLevel(context, opening.heroLevel);
         context.progression.ftueProgression->SetStepCompleted(FtueStep::CollectionLockUnlocked_CrusadeEpic, false);
         return OpenTheCrusades(context);
     }});

/// The first chamber cleared and its reward claimed: the run waits for the next, which the crusades and the
/// crusade's screen name.
std::shared_ptr<CrusadeProgressionData> ChamberCleared(ScreenSampleContext& context) {
    std::shared_ptr<CrusadeProgressionData> crusade = RunningCrusade(context);
    crusade->set = std::max(0, crusade->GetNumSetsOnCurrentTier() - 1);
    crusade->setCompleted = true;
    crusade->ClaimSetReward(nullptr);
    return crusade;
}

/// The crusades while the epic lane's next chamber waits for a new run.
const ScreenSampleRegistration overviewChamberCleared({.name = "CrusadeOverviewMenu.ChamberCleared",
                                                       .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                           ChamberCleared(context);
                                                           return OpenTheCrusades(context);
                                                       }});

/// The crusade's screen once its first chamber is cleared: the next chamber is open to a new run.
const ScreenSampleRegistration chamberCleared({.name = "CrusadeMenu.ChamberCleared",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   return OpenCrusadeMenu(context, ChamberCleared(context));
                                               }});

/// A run two battles into its first chamber, entered from the crusades.
const ScreenSampleRegistration running({.name = "CrusadeMenu", .show = [](ScreenSampleContext& context) -> IMenuView& {
                                            return OpenCrusadeMenu(context, RunningCrusade(context));
                                        }});

/// A crusade never marched: the start of a run.
const ScreenSampleRegistration firstTime({.name = "CrusadeMenu.FirstTime",
                                          .show = [](ScreenSampleContext& context) -> IMenuView& {
                                              return OpenCrusadeMenu(context, SampleData::ReadyForTheCrusade(context));
                                          }});

/// The wheel after a won battle, as the crusade's screen opens it for the spin that the battle gave.
const ScreenSampleRegistration wheel({.name = "CrusadeWheelPopup",
                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                          return OpenTheWheel(context, RunningCrusade(context));
                                      },
                                      .settleSeconds = 3});

/// A health refill drawn and claimed at full health: the gain of none stands clear of the health it adds to.
const ScreenSampleRegistration wheelRefillAtFullHealth(
    {.name = "CrusadeWheelPopup.RefillAtFullHealth",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         std::shared_ptr<CrusadeProgressionData> crusade = RunningCrusade(context);
         crusade->playerHp = crusade->GetMaxHp();
         CrusadeWheelPopup& popup = OpenTheWheel(context, crusade);
         popup.Button_TapToSpin();
         if (popup.LastReward() != CrusadeSpinReward::HpRefill) {
             throw std::runtime_error("the run's first spin drew no health refill");
         }
         const auto claimable = [&popup] { return popup.tapToClaimButton->IsActive(); };
         if (!QaClient::StepUntil(claimable, 10)) {
             throw std::runtime_error("the wheel never came to its claim");
         }
         popup.Button_TapToClaim();
         return popup;
     },
     .settleSeconds = 1});

/// The chest of a cleared set, as the crusade's screen opens it.
const ScreenSampleRegistration setReward({.name = "CrusadeRewardPopup",
                                          .show = [](ScreenSampleContext& context) -> IMenuView& {
                                              std::shared_ptr<CrusadeProgressionData> crusade = RunningCrusade(context);
                                              crusade->encounter = crusade->GetNumEncountersInCurrentSet() - 1;
                                              crusade->setCompleted = true;
                                              OpenCrusadeMenu(context, crusade);
                                              return SampleData::Opened(
                                                  context.menus.GetCrusadeRewardPopup(false),
                                                  "the crusade's screen did not open the set's reward");
                                          },
                                          .settleSeconds = 3});

/// The line-up drafted at the start of a run: the first of the four elements offered.
const ScreenSampleRegistration draft({.name = "UnitDraftMenu",
                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                          std::shared_ptr<CrusadeProgressionData> crusade =
                                              SampleData::ReadyForTheCrusade(context);
                                          if (crusade->HasNeverStarted()) {
                                              crusade->StartNewCrusade(4242);
                                          }
                                          UnitDraftMenu* menu = context.menus.GetUnitDraftMenu();
                                          if (menu == nullptr) {
                                              throw std::runtime_error("there is no draft picker");
                                          }
                                          menu->ShowDraftToLineup({UnitElement::RED, UnitElement::YELLOW,
                                                                   UnitElement::GREEN, UnitElement::PURPLE},
                                                                  2, nullptr, {}, crusade->sacrificedUnits, crusade, {},
                                                                  std::nullopt);
                                          return *menu;
                                      },
                                      .settleSeconds = 2.5f});

/// A creature box opened to free a prisoner, its two sacrificed creatures offered.
const ScreenSampleRegistration box({.name = "UnitDraftMenu.CreatureBox",
                                    .show = [](ScreenSampleContext& context) -> IMenuView& {
                                        std::shared_ptr<CrusadeProgressionData> crusade = RunningCrusade(context);
                                        // The night owl lost earlier in the run, the gast that took its slot now.
                                        crusade->SacrificeUnit("unit_nightowl");
                                        crusade->SacrificeUnit("unit_gast");
                                        UnitDraftMenu* menu = context.menus.GetUnitDraftMenu();
                                        if (menu == nullptr) {
                                            throw std::runtime_error("there is no draft picker");
                                        }
                                        menu->ShowDraftToCollection(1, 2, nullptr, Lineup(context, *crusade),
                                                                    crusade->sacrificedUnits, crusade, UnitElement::ALL,
                                                                    true, true);
                                        return *menu;
                                    },
                                    .settleSeconds = 3.5f});

/// A battle's draft after the sacrificer took the gast: the prison panel has taken the gast in and moved aside, and
/// the purple creatures that may take its slot are offered.
const ScreenSampleRegistration afterASacrifice({.name = "UnitDraftMenu.AfterASacrifice",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    std::shared_ptr<CrusadeProgressionData> crusade =
                                                        RunningCrusade(context);
                                                    const std::string taken = "unit_gast";
                                                    std::vector<UnitConfig> lineup = Lineup(context, *crusade);
                                                    std::erase_if(lineup, [&taken](const UnitConfig& unit) {
                                                        return unit.unit != nullptr && unit.unit->id == taken;
                                                    });
                                                    crusade->SacrificeUnit(taken);
                                                    UnitDraftMenu* menu = context.menus.GetUnitDraftMenu();
                                                    if (menu == nullptr) {
                                                        throw std::runtime_error("there is no draft picker");
                                                    }
                                                    menu->ShowDraftToLineup({UnitElement::PURPLE}, 2, nullptr, lineup,
                                                                            crusade->sacrificedUnits, crusade, {taken},
                                                                            std::nullopt);
                                                    return *menu;
                                                },
                                                .settleSeconds = 7});

// Enter opens a lane's screen, which the tour reaches from here. The screen offers one of what the run left waiting at
// each show (the wheel's spin, then the cleared set's reward): the lane is entered twice, so that a round reaches both.
const TourStepRegistration overviewTour({.screen = "CrusadeOverviewMenu",
                                         .opens = {"Enter", "Enter"},
                                         .mainAction = "Enter"});
// Start draws a run and a line-up on the back end; Fight starts a battle: the tour looks and goes back.
const TourStepRegistration menuTour({.screen = "CrusadeMenu", .mainAction = "StartButton"});
// The wheel, the set's reward and the draft come by themselves as the run goes on; the draft ignores the back key, and
// the wheel and the reward wait for their tap: each is left by its main action, which spends only what the run gave
// (its spin, its set's chest, a pick of the creatures it offers). The wheel's spin and then the claim of what it
// won stand in one place, its actions. The reward's claim opens its loot and a draft with the box it gives; then the
// reward offers the run's two purchases, which the back key leaves as Continue does.
const TourStepRegistration wheelTour({.screen = "CrusadeWheelPopup",
                                      .mainAction = "Actions",
                                      .mainActionIsFree = true});
const TourStepRegistration rewardTour({.screen = "CrusadeRewardPopup",
                                       .mainAction = "Claim",
                                       .mainActionIsFree = true});
const TourStepRegistration draftTour({.screen = "UnitDraftMenu", .mainAction = "Pick", .mainActionIsFree = true});

const MenuOpenBenchmarkRegistration crusadeMenuOpenBenchmark({.screen = "CrusadeMenu"});
const MenuOpenBenchmarkRegistration crusadeOverviewMenuOpenBenchmark({.screen = "CrusadeOverviewMenu"});

}  // namespace
}  // namespace grix
