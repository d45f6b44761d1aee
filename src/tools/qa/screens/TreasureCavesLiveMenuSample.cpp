#include <cstdint>
#include <stdexcept>

#include "core/time/TimeManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/treasurecaves/screens/TreasureCavesLiveMenu.h"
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
const ScreenSampleRegistration treasureCavesLiveMenu(
    {.name = "TreasureCavesLiveMenu", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
         std::shared_ptr<LiveEventProgressionData> event =
             SampleData::CatalogueEvent(context, "eventconfig_treasure_caves", nowMs - kDayMs, nowMs + kDayMs * 3);
         if (!event->treasureCavesEvent || event->treasureCavesEvent->numNeeded.size() < 3) {
             throw std::runtime_error("the caves' event has no state of three caves");
         }
         event->treasureCavesEvent->encounterIndex = 1;
         event->treasureCavesEvent->numCollected = event->treasureCavesEvent->numNeeded[1] / 3;
         MainNavigationMenus* navigation = context.menus.GetMainNavigationMenus();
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
     }});

// Dig opens the pre-game screen and a fight: the tour looks and goes back.
const TourStepRegistration treasureCavesLiveMenuTour({.screen = "TreasureCavesLiveMenu", .mainAction = "Dig"});

}  // namespace
}  // namespace grix
