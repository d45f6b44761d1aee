#include <stdexcept>

#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The quest overview's last tab: the lessons to replay, a new player's first battle open, the next two locked with
/// what unlocks them, then the popup sequences to read again.
const ScreenSampleRegistration tutorialsTab({.name = "QuestOverviewMenu.Tutorials",
                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                 WorldMenu& shell = *context.menus.WorldMenu();
                                                 shell.Show(nullptr);
                                                 context.menus.TopBar()->Show();
                                                 shell.ShowQuestOverviewMenu();
                                                 QuestOverviewMenu* quests = context.menus.GetQuestOverviewMenu(false);
                                                 if (quests == nullptr || !quests->IsOpen()) {
                                                     throw std::runtime_error(
                                                         "the world menu did not open the quest overview");
                                                 }
                                                 quests->ShowTab(2);
                                                 return *quests;
                                             }});

}  // namespace
}  // namespace grix
