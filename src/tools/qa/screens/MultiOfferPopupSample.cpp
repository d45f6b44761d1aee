#include "content/store/PurchaseContext.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "progress/store/MultiOfferEvent.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/StorePopupVisual.h"

namespace grix {
namespace {

/// As the missing-gems popup's store button opens it: gems, which are not for sale, and gold for gems.
const ScreenSampleRegistration diamondStorePopup({.name = "DiamondStorePopup",
                                                  .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                      NotEnoughDiamondsPopup& gems =
                                                          *context.menus.GetNotEnoughDiamondsPopup();
                                                      gems.Show({}, PurchaseContext::Store, false);
                                                      gems.OnGoToShopButtonPressed();
                                                      return *context.menus.GetDiamondStorePopup();
                                                  }});

/// A live event's offers as they pop up on the map: the event's name over the sections of its store.
const ScreenSampleRegistration multiOfferPopup(
    {.name = "MultiOfferPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         MultiOfferEvent event;
         event.storeId = "diamond_store_popup";
         event.storePopupConfigPopup.headerTerm = "store/event_store_gem_week";
         MultiOfferPopup& popup = *context.menus.GetMultiOfferPopup();
         popup.Show(event.storeId,
                    StorePopupVisual::Create(event.storePopupConfigPopup, context.progression.userProgressionData), {});
         return popup;
     }});

// Buying spends gems: the tour looks and goes back.
const TourStepRegistration diamondStorePopupTour({.screen = "DiamondStorePopup",
                                                  .mainAction = "CloseButton",
                                                  .mainActionIsFree = true});

}  // namespace
}  // namespace grix
