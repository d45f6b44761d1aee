#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Product.h"
#include "content/store/UiComposerCommands.h"
#include "core/time/TimeManager.h"
#include "features/liveevents/screens/EventPopups.h"
#include "features/liveevents/screens/SeasonalEventPopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

std::shared_ptr<LiveEventProgressionData> Festival(ScreenSampleContext& context, int64_t startsAgoMs,
                                                   int64_t endsInMs) {
    const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    return SampleData::CatalogueEvent(context, "eventconfig_grix_main_event", nowMs - startsAgoMs, nowMs + endsInMs);
}

SeasonalEventPopup& Required(SeasonalEventPopup* popup) {
    if (popup == nullptr || !popup->IsOpen()) {
        throw std::runtime_error("the seasonal event popup did not open");
    }
    return *popup;
}

/// The festival's start, as it pops up on the map the first time the player sees it running: its art with the
/// creature it promotes, what it is about, its time left and the way to it.
const ScreenSampleRegistration seasonalEventStartPopup(
    {.name = "SeasonalEventPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const std::shared_ptr<LiveEventProgressionData> festival = Festival(context, kDayMs / 2, 13 * kDayMs);
         WorldMenu* worldMenu = MenuOf(context.menus.worldMenu, false);
         if (worldMenu == nullptr) {
             throw std::runtime_error("the world menu is not there");
         }
         // The popups of an earlier size hold the screen's view lock until they are left.
         if (context.menus.menuReference.viewSemaphore != nullptr) {
             context.menus.menuReference.viewSemaphore->ReleaseIfLocked();
         }
         worldMenu->GetEventPopups().ShowSeasonalStartPopup(*festival);
         return Required(context.menus.GetEventStartPopup(false));
     }});

/// The festival's end: the trade-in of the 670 snowflakes that the player has left, of which the 20 that buy no more
/// expire.
const ScreenSampleRegistration seasonalEventEndPopup(
    {.name = "SeasonalEventPopup.End", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const std::shared_ptr<LiveEventProgressionData> festival = Festival(context, 15 * kDayMs, -kDayMs);
         SeasonalEventPopup& popup = *context.menus.GetEventEndPopup();
         popup.Show(
             festival->name, "events/festival_end_top_description", "events/festival_end_callout", "festival_end_popup",
             {}, nullptr, festival, [&popup] { popup.GetNode().SetActive(false); }, [](int) {}, {});
         // What is left of the festival's currency after its last boss: two silver chests and a bag of gold, and
         // 20 that buy nothing more.
         UserProgressionData& player = context.progression.userProgressionData;
         const ItemConfig* snowflakes = context.content.GetItem("currency_snowflake");
         player.items.AddItem(snowflakes, 670 - player.items.GetAmountOf(snowflakes));
         std::optional<TradeInOffer> offer;
         if (festival->productsConfig) {
             offer = festival->productsConfig->GetTradeInOffer(player, *festival);
         }
         if (!offer) {
             throw std::runtime_error("the festival's currency trades for nothing");
         }
         popup.SetTradeOffers({*offer}, "currency_snowflake");
         return Required(&popup);
     }});

/// A festival still to come, as its teaser announces it.
const ScreenSampleRegistration seasonalEventTeaserPopup(
    {.name = "SeasonalEventPopup.Teaser", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const std::shared_ptr<LiveEventProgressionData> festival = Festival(context, kDayMs / 2, 13 * kDayMs);
         SeasonalEventPopup& popup = *context.menus.GetEventTeaserPopup();
         popup.Show(festival->name, "events/festival_teaser_description", "", "festival_teaser_popup", {}, nullptr,
                    festival, [&popup] { popup.GetNode().SetActive(false); }, {}, {});
         return Required(&popup);
     }});

// Going to the event leaves for the festival grounds: the tour looks and goes back.
const TourStepRegistration seasonalEventPopupTour({.screen = "SeasonalEventPopup", .mainAction = "GoToEventButton"});

const MenuOpenBenchmarkRegistration seasonalEventPopupOpenBenchmark({.screen = "SeasonalEventPopup"});

}  // namespace
}  // namespace grix
