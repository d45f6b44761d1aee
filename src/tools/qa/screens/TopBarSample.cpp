#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

const ScreenSampleRegistration topBar({.name = "TopBar", .show = [](ScreenSampleContext& context) -> IMenuView& {
                                           TopBar& bar = *context.menus.TopBar();
                                           bar.Show();
                                           return bar;
                                       }});

const TourStepRegistration topBarTour({.screen = "TopBar",
                                       .opens = {"Energy", "Currency", "Gems", "Tickets", "SettingsButton", "Hero",
                                                 "QuestButton", "LiveItem"}});

}  // namespace
}  // namespace grix
