#include "features/settings/screens/ConsentPopup.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// As the settings' privacy button opens it for a player who accepted at the first start.
const ScreenSampleRegistration consentPopup({.name = "ConsentPopup",
                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                 ConsentPopup& popup = *context.menus.GetMenu<ConsentPopup>();
                                                 popup.Show(true, true, {});
                                                 return popup;
                                             }});

// Declining turns collection off at once: the tour looks and goes back, which keeps the choice made.
const TourStepRegistration consentPopupTour({.screen = "ConsentPopup", .mainAction = "AcceptButton"});

const MenuOpenBenchmarkRegistration consentPopupOpenBenchmark({.screen = "ConsentPopup"});

}  // namespace
}  // namespace grix
