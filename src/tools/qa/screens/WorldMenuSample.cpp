#include "features/worldmenu/screens/WorldMenu.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

// The shell as the player first sees it: on the play screen over the campaign, the top bar above it.
const ScreenSampleRegistration worldMenu({.name = "WorldMenu", .show = [](ScreenSampleContext& context) -> IMenuView& {
                                              WorldMenu& shell = *context.menus.GetWorldMenu();
                                              shell.Show(nullptr);
                                              shell.ShowPlay(true, false, WorldMenu::DisplayMode::CampaignOverlay);
                                              context.menus.GetTopBar()->Show();
                                              return shell;
                                          }});

// Each bottom button whose screen exists is tapped from the map: a later screen adds its button's name here
// ("Store", "Team", "Guild").
const TourStepRegistration worldMenuTour({.screen = "WorldMenu", .opens = {"Store", "Team"}});

}  // namespace
}  // namespace grix
