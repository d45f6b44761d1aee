#include "content/GameConfig.h"
#include "features/worldmap/screens/WorldCompletedPopup.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// After the last location of the first world, as the map's tutorial shows it.
const ScreenSampleRegistration worldCompletedPopup({.name = "WorldCompletedPopup",
                                                    .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                        WorldCompletedPopup& popup =
                                                            *context.menus.GetWorldCompletedPopup();
                                                        popup.Show(0, false);
                                                        return popup;
                                                    }});

/// After the last boss of the last world: no world follows, and the popup says what waits instead.
const ScreenSampleRegistration lastWorldCompletedPopup(
    {.name = "WorldCompletedPopup.LastWorld", .show = [](ScreenSampleContext& context) -> IMenuView& {
         WorldCompletedPopup& popup = *context.menus.GetWorldCompletedPopup();
         popup.Show(static_cast<int>(context.content.standardLocations.endOfWorld.size()) - 1, false);
         return popup;
     }});

// Onwards closes it and costs nothing.
const TourStepRegistration worldCompletedPopupTour({.screen = "WorldCompletedPopup",
                                                    .mainAction = "ContinueButton",
                                                    .mainActionIsFree = true});

const MenuOpenBenchmarkRegistration worldCompletedPopupOpenBenchmark({.screen = "WorldCompletedPopup"});

}  // namespace
}  // namespace grix
