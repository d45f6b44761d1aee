#include <stdexcept>

#include "content/world/DeepLink.h"
#include "features/quests/screens/QuestDetailsPopup.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/quests/QuestsDataView.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The first quest that the overview lists at the display location.
QuestInstancePtr FirstListed(ScreenSampleContext& context, const std::string& displayLocation) {
    const QuestsDataView& view = context.progression.userProgressionData.questsDataView;
    QuestInstanceList quests;
    view.GetVisibleQuestsForDisplayLocation(
        quests, displayLocation, false, [&view](QuestInstanceList& list) { view.SortQuestsByState(list); }, true);
    if (quests.empty()) {
        throw std::runtime_error("the sample player has no quest at " + displayLocation);
    }
    return quests.front();
}

/// The details of a quest as a press on its entry in the quest overview opens them.
IMenuView& ShowDetails(ScreenSampleContext& context, const std::string& displayLocation) {
    WorldMenu& shell = *context.menus.WorldMenu();
    shell.Show(nullptr);
    context.menus.TopBar()->Show();
    shell.ShowQuestOverviewMenu();
    QuestDetailsPopupContainer& popup = *context.menus.GetQuestDetailsPopup();
    popup.Show(FirstListed(context, displayLocation), DeepLink::Create(DeepLink::DeepLinkPart::Quests));
    if (!popup.IsOpen()) {
        throw std::runtime_error("the quest details popup did not open");
    }
    return popup;
}

/// A daily quest under way, with its go button.
const ScreenSampleRegistration questDetails({.name = "QuestDetailsPopupContainer",
                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                 return ShowDetails(context, "Daily");
                                             }});

/// The first story quest of the campaign.
const ScreenSampleRegistration questDetailsStory({.name = "QuestDetailsPopupContainer.Story",
                                                  .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                      return ShowDetails(context, "Story");
                                                  }});

// The go button leaves for the objective's screen: the tour looks and goes back.
const TourStepRegistration questDetailsTour({.screen = "QuestDetailsPopupContainer", .mainAction = "GoButton"});

}  // namespace
}  // namespace grix
