#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/bounties/screens/BountyElement.h"
#include "features/bounties/screens/BountyMenuLiveEventContent.h"
#include "features/bounties/screens/BountyMobElement.h"
#include "features/bounties/screens/BountyMobMenus.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
/// The campaign place whose win makes a player eligible for the bounty event and opens its place.
constexpr const char* kBountyUnlockPlace = "world1_ms_0060";

/// The bounty event half-way through its three days: the catalogue's rare family (a boss over two middles, each over
/// one of two at the bottom) and its epic one (a boss over two), the first two rare villains at the bottom caught.
std::shared_ptr<LiveEventProgressionData> SampleEvent(ScreenSampleContext& context) {
    const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    std::shared_ptr<LiveEventProgressionData> event =
        SampleData::CatalogueEvent(context, "eventconfig_bounty_event", nowMs - kDayMs, nowMs + kDayMs * 2);
    constexpr int kCaught[] = {3, 4};
    for (const int caught : kCaught) {
        if (caught >= std::ssize(event->encounters) || event->encounters[caught] == nullptr) {
            throw std::runtime_error("the bounty event has fewer villains than its families");
        }
        event->encounters[caught]->numCompleted = 1;
        context.progression.userProgressionData.locations.CompleteEncounter(event->location, LiveEventType::Bounty,
                                                                            caught);
    }
    return event;
}

BountyMobOverviewMenu& ShowTree(ScreenSampleContext& context) {
    // The event's place opens with the campaign place that opens the bounties, as the event itself does.
    const LocationConfig* opening = context.content.GetLocation(kBountyUnlockPlace, false);
    if (opening == nullptr) {
        throw std::runtime_error(std::string("the sample content has no place ") + kBountyUnlockPlace);
    }
    SampleData::WinPlaces(context, {opening});
    SampleEvent(context);
    // As the game-modes screen opens it, under the shell's bars, to a player who has had the event's lessons that the
    // shell's director shows over the families the first time.
    for (const FtueStep step :
         {FtueStep::BountyLiveEventAppearedTutorialShownLwp, FtueStep::BountyMobOverviewMenuTutorialShown,
          FtueStep::BountyLiveEventInMenuTutorialShownLwp}) {
        context.progression.ftueProgression->SetStepCompleted(step, true);
    }
    SampleData::ShowTheShellOnPlay(context);
    MainNavigationMenus* navigation = context.menus.MainNavigationMenus();
    GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    if (play == nullptr) {
        throw std::runtime_error("the game-modes screen is not there");
    }
    play->ToBountyMob();
    BountyMobOverviewMenu* menu = context.menus.GetBountyMobOverviewMenu(false);
    if (menu == nullptr || !menu->IsOpen()) {
        throw std::runtime_error("the game-modes screen did not open the crime families");
    }
    return *menu;
}

/// The bounty event's lieutenants, a rare and an epic family side by side, the rare one with two of five caught.
const ScreenSampleRegistration bountyMobOverviewMenu({.name = "BountyMobOverviewMenu",
                                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                          return ShowTree(context);
                                                      }});

BountyMobMenu& ShowFamily(ScreenSampleContext& context) {
    BountyMobOverviewMenu& tree = ShowTree(context);
    if (tree.GetPanels().empty()) {
        throw std::runtime_error("the tree shows no family");
    }
    tree.GetPanels().front()->OnEnterButton();
    BountyMobMenu* menu = context.menus.GetBountyMobMenu(false);
    if (menu == nullptr || !menu->IsOpen()) {
        throw std::runtime_error("the family's panel did not open it");
    }
    return *menu;
}

/// The rare family entered from the tree: its boss over two middles, each over a caught villain, the lines done
/// where the lower villain is caught.
const ScreenSampleRegistration bountyMobMenu(
    {.name = "BountyMobMenu", .show = [](ScreenSampleContext& context) -> IMenuView& { return ShowFamily(context); }});

/// A lieutenant of the rare family whose underling is caught, as its card's Hunt opens it: the pre-game screen with
/// the villain, the family's line-up and what catching it gives.
const ScreenSampleRegistration preGame(
    {.name = "PreGameMenu.BountyMob",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         BountyMobMenu& family = ShowFamily(context);
         const auto& middles = family.mobContent->GetMiddleElements();
         if (middles.empty() || middles.front().element == nullptr ||
             middles.front().element->GetEncounter() == nullptr) {
             throw std::runtime_error("the family shows no lieutenant to hunt");
         }
         BountyElement& card = *middles.front().element;
         // The event keeps a line-up of its own: the new player's creatures, the strongest first.
         const Encounter& villain = *card.GetEncounter();
         SampleData::StartUnits(context);
         UserProgression& player = context.progression;
         player.unitProgression->SetLineup(
             UnitUtils::GetMostPowerfulLineup(&villain.simpleLineupRestriction, context.content,
                                              player.userProgressionData, &villain, nullptr),
             player.userProgressionData.liveEvents.GetLiveEvent(villain.liveEventId, false).get(), villain);
         card.OnPlayButton();
         PreGameMenu* menu = context.menus.GetPreGameMenu(false);
         if (menu == nullptr || menu->GetBountyContent() == nullptr) {
             throw std::runtime_error("the pre-game screen shows no bounty block");
         }
         return *menu;
     },
     .settleSeconds = 1});

// A family's panel opens its screen; a villain's hunt opens the pre-game screen, which the tour looks at and leaves.
const TourStepRegistration bountyMobOverviewMenuTour({.screen = "BountyMobOverviewMenu", .opens = {"Enter"}});
const TourStepRegistration bountyMobMenuTour({.screen = "BountyMobMenu", .mainAction = "Play"});

const MenuOpenBenchmarkRegistration bountyMobOverviewMenuOpenBenchmark({.screen = "BountyMobOverviewMenu"});
const MenuOpenBenchmarkRegistration bountyMobMenuOpenBenchmark({.screen = "BountyMobMenu"});

}  // namespace
}  // namespace grix
