#include "content/store/PurchaseContext.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// As a purchase priced in gems opens it for a player short of gems.
const ScreenSampleRegistration notEnoughDiamondsPopup({.name = "NotEnoughDiamondsPopup",
                                                       .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                           NotEnoughDiamondsPopup& popup =
                                                               *context.menus.GetNotEnoughDiamondsPopup();
                                                           popup.Show({}, PurchaseContext::Store, false);
                                                           return popup;
                                                       }});

// The store button leaves for the store: the tour looks and goes back.
const TourStepRegistration notEnoughDiamondsPopupTour({.screen = "NotEnoughDiamondsPopup",
                                                       .mainAction = "GoToShopButton"});

}  // namespace
}  // namespace grix
