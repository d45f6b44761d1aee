#include <cstdint>
#include <memory>
#include <stdexcept>

#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/guildboss/screens/BuffListPopup.h"
#include "features/treasurecaves/screens/TreasureCavesLiveMenu.h"
#include "features/treasurecaves/screens/TreasureCavesPanels.h"
#include "progress/events/LiveEventProgressionData.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

/// The caves' live event on its second day of four: the first cave filled, the second one current with some of its
/// finds collected, the third still closed; opened from the game-modes screen.
/// The caves' live event on its second day of four, opened from the game-modes screen.
TreasureCavesLiveMenu& ShowLiveEvent(ScreenSampleContext& context) {
    const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    std::shared_ptr<LiveEventProgressionData> event =
        SampleData::CatalogueEvent(context, "eventconfig_treasure_caves", nowMs - kDayMs, nowMs + kDayMs * 3);
    if (!event->treasureCavesEvent || event->treasureCavesEvent->numNeeded.size() < 3) {
        throw std::runtime_error("the caves' event has no state of three caves");
    }
    event->treasureCavesEvent->encounterIndex = 1;
    event->treasureCavesEvent->numCollected = event->treasureCavesEvent->numNeeded[1] / 3;
    SampleData::ShowTheShellOnPlay(context);
    MainNavigationMenus* navigation = context.menus.MainNavigationMenus();
    GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    if (play == nullptr) {
        throw std::runtime_error("the game-modes screen is not there");
    }
    play->ToTreasureCavesLive();
    TreasureCavesLiveMenu* menu = context.menus.GetTreasureCavesLiveMenu(false);
    if (menu == nullptr || !menu->IsOpen()) {
        throw std::runtime_error("the game-modes screen did not open the caves' event");
    }
    return *menu;
}

/// The first cave filled, the second one current with some of its finds collected, the third still closed.
const ScreenSampleRegistration treasureCavesLiveMenu({.name = "TreasureCavesLiveMenu",
                                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                          return ShowLiveEvent(context);
                                                      }});

/// The current cave's buffs button: the winter buffs with their boosters.
const ScreenSampleRegistration emberCavesBuffs(
    {.name = "BuffListPopup.EmberCaves",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         TreasureCavesLiveMenu& menu = ShowLiveEvent(context);
         for (TreasureCavesSet* set : menu.GetNode().GetComponentsInChildren<TreasureCavesSet>()) {
             if (set->boosterOverviewButton && set->boosterOverviewButton->IsActiveInHierarchy()) {
                 set->OnBuffButtonPresset();
                 break;
             }
         }
         BuffListPopup* popup = context.menus.GetEmberCavesBuffsPopup(false);
         if (popup == nullptr || !popup->IsOpen()) {
             throw std::runtime_error("the current cave's buffs button did not open the buffs");
         }
         return *popup;
     },
     .settleSeconds = 2});

// Dig opens the pre-game screen and a fight: the tour looks and goes back.
const TourStepRegistration treasureCavesLiveMenuTour({.screen = "TreasureCavesLiveMenu", .mainAction = "Dig"});

const MenuOpenBenchmarkRegistration treasureCavesLiveMenuOpenBenchmark({.screen = "TreasureCavesLiveMenu"});

}  // namespace
}  // namespace grix
