#include "content/GameConfig.h"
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

/// The bar while the festival runs: its snowflakes stand in their own pill, in the event's rim.
const ScreenSampleRegistration topBarEventItem({.name = "TopBar.EventItem",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    TopBar& bar = *context.menus.TopBar();
                                                    bar.Show();
                                                    bar.ShowLiveEventItem(
                                                        context.content.GetItem("currency_snowflake", false));
                                                    return bar;
                                                }});

const TourStepRegistration topBarTour({.screen = "TopBar",
                                       .opens = {"Energy", "Currency", "Gems", "Tickets", "SettingsButton", "Hero",
                                                 "QuestButton", "LiveItem"}});

}  // namespace
}  // namespace grix
