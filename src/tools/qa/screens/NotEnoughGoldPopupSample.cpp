#include "content/store/PurchaseContext.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// As a purchase of the store's daily dust (1500 gold) opens it for a player short of gold.
const ScreenSampleRegistration notEnoughGoldPopup({.name = "NotEnoughGoldPopup",
                                                   .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                       NotEnoughGoldPopup& popup =
                                                           *context.menus.GetNotEnoughGoldPopup();
                                                       popup.ShowDefault(1500, PurchaseContext::Store, {}, {});
                                                       return popup;
                                                   }});

// Buying the gold spends gems: the tour looks and goes back.
const TourStepRegistration notEnoughGoldPopupTour({.screen = "NotEnoughGoldPopup", .mainAction = "BuyButton"});

}  // namespace
}  // namespace grix
