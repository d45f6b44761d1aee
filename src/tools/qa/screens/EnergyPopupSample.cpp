#include "content/store/PurchaseContext.h"
#include "features/energy/screens/EnergyPopup.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// As the pre-game screen's Play opens it for a battle that costs more energy than the player has.
const ScreenSampleRegistration energyPopup({.name = "EnergyPopup",
                                            .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                EnergyPopup& popup = *context.menus.GetEnergyPopup();
                                                popup.ShowOutOfEnergy(EnergyPopup::Context::InMenus,
                                                                      PurchaseContext::PreGame);
                                                return popup;
                                            }});

/// As a tap on the top bar's energy opens it: energy and raid tickets.
const ScreenSampleRegistration energyPopupBuy({.name = "EnergyPopup.Buy",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   EnergyPopup& popup = *context.menus.GetEnergyPopup();
                                                   popup.ShowBuy(PurchaseContext::TopBar);
                                                   return popup;
                                               }});

// A refill costs gems: the tour looks and goes back.
const TourStepRegistration energyPopupTour({.screen = "EnergyPopup", .mainAction = "BuyEnergyButton"});

const MenuOpenBenchmarkRegistration energyPopupOpenBenchmark({.screen = "EnergyPopup"});

}  // namespace
}  // namespace grix
