#include <stdexcept>

#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The quest overview as the top bar's quest button opens it, over the shell, on the given tab.
QuestOverviewMenu& ShowFromShell(ScreenSampleContext& context, int tab) {
    WorldMenu& shell = *context.menus.GetWorldMenu();
    shell.Show(nullptr);
    context.menus.GetTopBar()->Show();
    shell.ShowQuestOverviewMenu();
    QuestOverviewMenu* quests = context.menus.GetQuestOverviewMenu(false);
    if (quests == nullptr || !quests->IsOpen()) {
        throw std::runtime_error("the world menu did not open the quest overview");
    }
    quests->ShowTab(tab);
    return *quests;
}

/// The daily quests of a new player.
const ScreenSampleRegistration questOverviewMenu({.name = "QuestOverviewMenu",
                                                  .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                      return ShowFromShell(context, 0);
                                                  }});

/// The story quests across the campaign's worlds.
const ScreenSampleRegistration questOverviewMenuStory({.name = "QuestOverviewMenu.Story",
                                                       .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                           return ShowFromShell(context, 1);
                                                       }});

// A tab switch costs nothing: the tour switches to the story quests, then goes back.
const TourStepRegistration questOverviewMenuTour({.screen = "QuestOverviewMenu",
                                                  .mainAction = "Last",
                                                  .mainActionIsFree = true});

}  // namespace
}  // namespace grix
