/*
 * Registers the quit popup with the screen-sample tools as static objects: a sample whose function
 * shows the popup and hands it back, and a benchmark of its opening that names the same screen.
 */
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/QuitPopup.h"

namespace grix {
namespace {

const ScreenSampleRegistration quitPopup({.name = "QuitPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
                                              QuitPopup& popup = *context.menus.GetQuitPopup();
                                              popup.Show({});
                                              return popup;
                                          }});

const MenuOpenBenchmarkRegistration quitPopupOpenBenchmark({.screen = "QuitPopup"});

}  // namespace
}  // namespace grix
