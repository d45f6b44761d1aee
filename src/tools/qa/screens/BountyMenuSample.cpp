#include <stdexcept>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "content/Rarity.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "features/bounties/screens/BountyElement.h"
#include "features/bounties/screens/BountyMenu2.h"
#include "features/bounties/screens/BountyOverviewMenu.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PrePostGameMenuCrests.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The campaign place whose win opens the bounty board.
constexpr const char* kBountyUnlockPlace = "world1_ms_0060";
constexpr const char* kLaneId = "bounty_common";

/// A player who has come as far as the bounty board, as the game-modes screen's bounties panel opens it.
BountyOverviewMenu& OpenBountyOverview(ScreenSampleContext& context) {
    const LocationConfig* place = context.content.GetLocation(kBountyUnlockPlace, false);
    if (place == nullptr) {
        throw std::runtime_error(std::string("the sample content has no place ") + kBountyUnlockPlace);
    }
    SampleData::WinPlaces(context, {place});
    SampleData::ShowTheShellOnPlay(context);
    MainNavigationMenus* navigation = context.menus.MainNavigationMenus();
    GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    if (play == nullptr) {
        throw std::runtime_error("the game-modes screen is not there");
    }
    play->ToBounties(Rarity::Poor);
    BountyOverviewMenu* overview = context.menus.GetBountyOverviewMenu(false);
    if (overview == nullptr || !overview->IsOpen()) {
        throw std::runtime_error("the game-modes screen did not open the bounties");
    }
    const BountiesProgressionData& bounties = context.progression.userProgressionData.bounties;
    if (!QaClient::StepUntil([&bounties] { return bounties.GetBounty(kLaneId, false) != nullptr; }, 10)) {
        throw std::runtime_error(std::string("the back end sent no lane ") + kLaneId);
    }
    return *overview;
}

/// The bounty board with its lanes, once the back end has sent them, and the lesson of the epic lane's lock.
const ScreenSampleRegistration overview({.name = "BountyOverviewMenu",
                                         .show = [](ScreenSampleContext& context) -> IMenuView& {
                                             return OpenBountyOverview(context);
                                         },
                                         .settleSeconds = 2});

/// The board for a player who has collected an epic creature: the epic lane's lock offers its Unlock, and the lesson
/// says that it can be opened now.
const ScreenSampleRegistration lockToOpen(
    {.name = "BountyOverviewMenu.LockToOpen",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         context.progression.ftueProgression->SetStepCompleted(FtueStep::PreGameCollectionLockShown, true);
         for (const UnitElement element :
              {UnitElement::RED, UnitElement::GREEN, UnitElement::BLUE, UnitElement::YELLOW, UnitElement::PURPLE}) {
             if (const UnitTypeConfig* epic = context.content.GetAnyPlayerUnitOfElement(element, Rarity::Epic)) {
                 context.progression.unitProgression->Cheat_SummonUnit(epic, true, true);
                 break;
             }
         }
         return OpenBountyOverview(context);
     },
     .settleSeconds = 2});

/// The board's reward overview, as the Info of the lowest lane's row opens it: that lane's gangs from the last down,
/// the player's first one marked at the foot.
const ScreenSampleRegistration rewardOverview(
    {.name = "BountyOverviewMenu.RewardOverview",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         // The epic lane's lock explained before, which would stand over the popup.
         context.progression.ftueProgression->SetStepCompleted(FtueStep::PreGameCollectionLockShown, true);
         context.progression.ftueProgression->SetStepCompleted(FtueStep::PreGameCollectionLockUnlockedShown, true);
         BountyOverviewMenu& overview = OpenBountyOverview(context);
         QaClient::StepSeconds(1);
         const std::vector<BountyOverviewElement*>& rows = overview.GetElements();
         const Node* info = rows.empty() ? nullptr : rows.back()->GetNode().FindDescendant("Info");
         engine::Button* button = info != nullptr ? info->GetComponent<engine::Button>() : nullptr;
         if (button == nullptr) {
             throw std::runtime_error("the bounty board's lowest lane has no Info to tap");
         }
         button->Click();
         return overview;
     },
     .settleSeconds = 1});

/// The common lane on its first gang, entered from the board: three villains to hunt in order.
const ScreenSampleRegistration lane({.name = "BountyMenu2",
                                     .show = [](ScreenSampleContext& context) -> IMenuView& {
                                         OpenBountyOverview(context).ShowBountyMenu(kLaneId);
                                         BountyMenu2* menu = context.menus.GetBountyMenu(false);
                                         if (menu == nullptr || !menu->IsOpen()) {
                                             throw std::runtime_error("the bounty board did not open the lane");
                                         }
                                         return *menu;
                                     },
                                     .settleSeconds = 3});

/// The lane's first villain's hunt, as its card's Hunt opens it, with the start creatures in the line-up or, for a
/// first hunt, none yet.
PreGameMenu& OpenVillainHunt(ScreenSampleContext& context, bool withLineup = true) {
    OpenBountyOverview(context).ShowBountyMenu(kLaneId);
    BountyMenu2* lane = context.menus.GetBountyMenu(false);
    BountyElement* card = lane != nullptr ? lane->GetBountyElementForBounty(0) : nullptr;
    if (card == nullptr || card->GetEncounter() == nullptr) {
        throw std::runtime_error("the lane shows no villain to hunt");
    }
    if (withLineup) {
        SampleData::StartUnitsInLineup(context, *card->GetEncounter());
    }
    card->OnPlayButton();
    PreGameMenu* menu = context.menus.GetPreGameMenu(false);
    if (menu == nullptr || menu->GetBountyContent() == nullptr) {
        throw std::runtime_error("the pre-game screen shows no bounty block");
    }
    return *menu;
}

/// The pre-game screen with the villain, its line-up and what catching it gives.
const ScreenSampleRegistration preGame({.name = "PreGameMenu.Bounty",
                                        .show = [](ScreenSampleContext& context) -> IMenuView& {
                                            return OpenVillainHunt(context);
                                        },
                                        .settleSeconds = 1});

/// A first hunt, whose line-up is still to be chosen: the slots ask for it above the hero's spells.
const ScreenSampleRegistration preGameEmptyLineup({.name = "PreGameMenu.Bounty.EmptyLineUp",
                                                   .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                       return OpenVillainHunt(context, false);
                                                   },
                                                   .settleSeconds = 1});

/// The same hunt with the crest's info tapped: what the power under the crest counts.
const ScreenSampleRegistration preGamePowerInfo(
    {.name = "PreGameMenu.Bounty.PowerInfo",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         PreGameMenu& menu = OpenVillainHunt(context);
         QaClient::StepSeconds(1);
         const auto* crest = menu.GetNode().GetComponentInChildren<PrePostGameMenuBountyCrest>();
         const Node* info = crest != nullptr ? crest->GetNode().FindDescendant("Info") : nullptr;
         engine::Button* button = info != nullptr ? info->GetComponent<engine::Button>() : nullptr;
         if (button == nullptr) {
             throw std::runtime_error("the bounty crest has no info to tap");
         }
         button->Click();
         return menu;
     },
     .settleSeconds = 0.5f});

/// The lane's first villain caught: the post-game screen with the villain's portrait in the crest, ringed in the
/// lane's rarity.
const ScreenSampleRegistration postGame({.name = "PostGameMenu.Bounty",
                                         .show = [](ScreenSampleContext& context) -> IMenuView& {
                                             OpenBountyOverview(context).ShowBountyMenu(kLaneId);
                                             BountyMenu2* lane = context.menus.GetBountyMenu(false);
                                             BountyElement* card =
                                                 lane != nullptr ? lane->GetBountyElementForBounty(0) : nullptr;
                                             if (card == nullptr || card->GetEncounter() == nullptr) {
                                                 throw std::runtime_error("the lane shows no villain to hunt");
                                             }
                                             std::shared_ptr<Encounter> villain = card->GetEncounter();
                                             SampleData::StartUnitsInLineup(context, *villain);
                                             lane->Close();
                                             PostGameMenu& menu = *context.menus.GetPostGameMenu();
                                             menu.ShowCampaign(SampleData::WonBattle(context, villain), false, {});
                                             return menu;
                                         },
                                         .settleSeconds = 6});

// Entering a lane opens its screen; a villain's hunt opens the pre-game screen, which starts a battle, and a creature
// of the villain's line-up its card.
// A lane's Info shows its reward overview over the board, which the back key closes before it leaves the board.
const TourStepRegistration overviewTour(
    {.screen = "BountyOverviewMenu", .opens = {"Enter"}, .mainAction = "Enter", .tabs = {{.tab = "Lanes/Info"}}});
const TourStepRegistration laneTour({.screen = "BountyMenu2", .opens = {"UnitCard"}, .mainAction = "Play"});

const MenuOpenBenchmarkRegistration bountyMenu2OpenBenchmark({.screen = "BountyMenu2", .ownBackEnd = true});
const MenuOpenBenchmarkRegistration bountyOverviewMenuOpenBenchmark({.screen = "BountyOverviewMenu",
                                                                     .ownBackEnd = true});

}  // namespace
}  // namespace grix
