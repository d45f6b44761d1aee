#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "features/liveevents/screens/EventPopups.h"
#include "features/liveevents/screens/FestivalEventChestAvailablePopup.h"
#include "features/liveevents/screens/LiveEventPopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

/// The event's announcement as the map shows it once.
LiveEventPopup& ShowAnnouncement(ScreenSampleContext& context, const std::shared_ptr<LiveEventProgressionData>& event,
                                 const std::string& name) {
    WorldMenu* worldMenu = MenuOf(context.menus.worldMenu, false);
    if (worldMenu == nullptr) {
        throw std::runtime_error("the world menu is not there");
    }
    if (event == nullptr) {
        throw std::runtime_error("the device did not get the " + name);
    }
    // The popups of an earlier size hold the screen's view lock until they are left.
    if (context.menus.menuReference.viewSemaphore != nullptr) {
        context.menus.menuReference.viewSemaphore->ReleaseIfLocked();
    }
    worldMenu->GetEventPopups().TryShowDynamicEventPopup(*event, false);
    LiveEventPopup* popup = MenuOf(context.menus.liveEventPopup, false);
    if (popup == nullptr || !popup->IsOpen()) {
        throw std::runtime_error("the announcement of the " + name + " did not open");
    }
    return *popup;
}

/// The season's announcement of its frost creatures, on its second day of seven, as the map shows it once.
const ScreenSampleRegistration liveEventPopup({.name = "LiveEventPopup",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   const int64_t nowMs =
                                                       TimeManager::ServerTimeUtc().ToUnixMilliseconds();
                                                   return ShowAnnouncement(
                                                       context,
                                                       SampleData::CatalogueEvent(context, "eventconfig_seasonal_popup",
                                                                                  nowMs - kDayMs, nowMs + 6 * kDayMs),
                                                       "seasonal announcement");
                                               },
                                               .settleSeconds = 1});

/// The rainbow rift's announcement an hour into its weekend, as the back end runs it, its place on the map open.
const ScreenSampleRegistration liveEventPopupRainbow({.name = "LiveEventPopup.RainbowRift",
                                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                          SampleData::ReachTheEvents(context);
                                                          return ShowAnnouncement(
                                                              context, SampleData::RunningRainbowEvent(context),
                                                              "rainbow rift");
                                                      },
                                                      .settleSeconds = 1});

/// A treasure hunt's announcement an hour into the first of its two days, as the back end runs it.
const ScreenSampleRegistration liveEventPopupTreasureHunt({.name = "LiveEventPopup.TreasureHunt",
                                                           .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                               SampleData::ReachTheEvents(context);
                                                               return ShowAnnouncement(
                                                                   context, SampleData::RunningTreasureHunt(context),
                                                                   "treasure hunt");
                                                           },
                                                           .settleSeconds = 1});

/// The festival's announcement two days into its first phase, as a tap on its poster in the game modes opens it: its
/// name, how long it runs and where its grounds open, and a plain Got it.
const ScreenSampleRegistration liveEventPopupFestival({.name = "LiveEventPopup.Festival",
                                                       .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                           return ShowAnnouncement(context,
                                                                                   SampleData::RunningFestival(context),
                                                                                   "festival");
                                                       },
                                                       .settleSeconds = 1});

/// The festival's silver chest, which the player holds 420 snowflakes of its 300 for.
const ScreenSampleRegistration festivalChestAvailablePopup(
    {.name = "FestivalEventChestAvailablePopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
         const std::shared_ptr<LiveEventProgressionData> festival =
             SampleData::CatalogueEvent(context, "eventconfig_grix_main_event", nowMs - kDayMs, nowMs + 13 * kDayMs);
         // Enough of the festival's currency for its first chest, as after a few of its bosses.
         UserProgressionData& player = context.progression.userProgressionData;
         const ItemConfig* snowflakes = context.content.GetItem("currency_snowflake");
         player.items.AddItem(snowflakes, 420 - player.items.GetAmountOf(snowflakes));
         FestivalEventChestAvailablePopup& popup = *context.menus.GetFestivalEventChestAvailablePopup();
         popup.Show(festival, "EventChestAvailablePopup_" + festival->liveEventId, "festival_chest_popup", {});
         return popup;
     }});

// Got it closes the announcement; nothing is spent.
const TourStepRegistration liveEventPopupTour({.screen = "LiveEventPopup",
                                               .mainAction = "GotItButton",
                                               .mainActionIsFree = true});
// The store button leaves for the store: the tour looks and goes back.
const TourStepRegistration festivalChestAvailablePopupTour({.screen = "FestivalEventChestAvailablePopup",
                                                            .mainAction = "StoreButton"});

const MenuOpenBenchmarkRegistration liveEventPopupOpenBenchmark({.screen = "LiveEventPopup"});
const MenuOpenBenchmarkRegistration festivalEventChestAvailablePopupOpenBenchmark(
    {.screen = "FestivalEventChestAvailablePopup"});

}  // namespace
}  // namespace grix
