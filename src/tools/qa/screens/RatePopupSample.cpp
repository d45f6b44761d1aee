#include "content/catalogue/Universe.h"
#include "features/rating/screens/RatePopup.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// As the world menu's popups bring it after the player finished a designed trigger location.
const Universe::RateMeTrigger sampleTrigger{.id = "qa_rate_me", .triggerLocation = nullptr};

const ScreenSampleRegistration ratePopup({.name = "RatePopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
                                              RatePopup& popup = *context.menus.GetRatePopup();
                                              popup.ShowRatePopup(sampleTrigger);
                                              return popup;
                                          }});

const ScreenSampleRegistration hcSeedPopup({.name = "HcSeedPopup",
                                            .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                RatePopup& popup = *context.menus.GetHcSeedPopup();
                                                popup.ShowDiamondGiveAwayPopup(sampleTrigger);
                                                return popup;
                                            }});

// Rating leaves for the store and the gift is granted once: the tour looks and answers no with the back key.
const TourStepRegistration ratePopupTour({.screen = "RatePopup", .mainAction = "RateButton"});
const TourStepRegistration hcSeedPopupTour({.screen = "HcSeedPopup", .mainAction = "DealsButton"});

const MenuOpenBenchmarkRegistration ratePopupOpenBenchmark({.screen = "RatePopup"});

}  // namespace
}  // namespace grix
