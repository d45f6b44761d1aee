#include "content/store/PurchaseContext.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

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

/// The energy offers of the pre-game, as a store layout in a popup.
const ScreenSampleRegistration multiOfferPopup({.name = "MultiOfferPopup",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    MultiOfferPopup& popup = *context.menus.GetMultiOfferPopup();
                                                    StorePopupVisual visual;
                                                    visual.headerTerm = "term:store/section_offers";
                                                    popup.Show("energy_popup", visual, {});
                                                    return popup;
                                                }});

// Buying spends gems: the tour looks and goes back.
const TourStepRegistration diamondStorePopupTour({.screen = "DiamondStorePopup",
                                                  .mainAction = "CloseButton",
                                                  .mainActionIsFree = true});

}  // namespace
}  // namespace grix
