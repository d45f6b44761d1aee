#include <algorithm>
#include <stdexcept>

#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/quests/screens/QuestsTab.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The quest overview as the top bar's quest button opens it, over the shell, on the given tab (on the tab it opened
/// with for a negative one, as a lesson that points into a tab opens it). A player past the
/// battle pass's unlock, as the samples before may have made the sample player, has been told that it has begun:
/// that tutorial has a sample of its own.
QuestOverviewMenu& ShowFromShell(ScreenSampleContext& context, int tab, bool toldOfTheBattlePass = true) {
    if (toldOfTheBattlePass) {
        context.progression.ftueProgression->SetFinishEarlyDailyQuestsCompleted();
    }
    WorldMenu& shell = *context.menus.WorldMenu();
    shell.Show(nullptr);
    context.menus.TopBar()->Show();
    shell.ShowQuestOverviewMenu();
    QuestOverviewMenu* quests = context.menus.GetQuestOverviewMenu(false);
    if (quests == nullptr || !quests->IsOpen()) {
        throw std::runtime_error("the world menu did not open the quest overview");
    }
    if (tab >= 0) {
        quests->ShowTab(tab);
    }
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

/// The daily quests over the running rainbow rift's three quests, whose rewards show the points that they add to the
/// rift's score.
const ScreenSampleRegistration questOverviewMenuRainbowRift(
    {.name = "QuestOverviewMenu.RainbowRift", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::ReachTheEvents(context);
         const std::shared_ptr<LiveEventProgressionData> rift = SampleData::RunningRainbowEvent(context);
         const QuestInstancePtr first = rift != nullptr
                                            ? context.progression.userProgressionData.liveEvents.GetQuestInstance(
                                                  "quest_rainbow_win_1_" + rift->liveEventId)
                                            : nullptr;
         if (first == nullptr) {
             throw std::runtime_error("the rainbow rift runs without its quests");
         }
         QuestOverviewMenu& quests = ShowFromShell(context, 0);
         // Its section is the tab's second, below the daily quests.
         if (QuestsTab* tab = quests.GetQuestsTab(0)) {
             tab->ScrollTo(first);
         }
         return quests;
     }});

/// The first daily quest done and waiting for its claim, which the daily-quest tutorial points at, on the tab that the
/// tutorial opens the overview with. Only on the device; the back end is not told.
const ScreenSampleRegistration questOverviewMenuClaimable(
    {.name = "QuestOverviewMenu.Claimable", .show = [](ScreenSampleContext& context) -> IMenuView& {
         QuestsProgressionData& quests = context.progression.userProgressionData.quests;
         const QuestInstancePtr& quest = quests.standardQuests.dailyQuestTutorialQuest;
         if (quest == nullptr || quest->progress == nullptr) {
             throw std::runtime_error("the sample player has no daily quest under way");
         }
         if (quests.GetState(*quest) == QuestState::InProgress) {
             quest->progress->AddProgress(0, quests.GetProgressTarget(*quest));
         }
         return ShowFromShell(context, -1);
     }});

/// The quest overview the moment the battle pass has begun, for a player who has not been told yet: its tutorial says
/// that the pass's quests take the place of the early daily quests, with a button to go on. Shown over the story
/// quests, where the daily quest's claim tutorial, which a sample before may have made due, does not take its place.
const ScreenSampleRegistration questOverviewMenuBattlePassBegun(
    {.name = "QuestOverviewMenu.BattlePassBegun", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::BattlePass(context, false);
         context.progression.userProgressionData.ftue.TempRemoveFtueSteps(FtueProgressionData::ftueDoneWithDailyQuests);
         if (!context.progression.ftueProgression->ReadyToDismissEarlyDailyQuests()) {
             throw std::runtime_error("the battle pass is not ready to take over the daily quests");
         }
         QuestOverviewMenu& quests = ShowFromShell(context, 1, false);
         const auto told = [] {
             return std::ranges::any_of(engine::Scene::FindComponents<TutorialPopup>(), [](const TutorialPopup* popup) {
                 return popup->GetNode().IsActiveInHierarchy();
             });
         };
         if (!QaClient::StepUntil(told, 5)) {
             throw std::runtime_error("the quest overview did not tell that the battle pass has begun");
         }
         return quests;
     }});

// An entry opens its quest's details; a tab switch costs nothing, nor does a claim: the tour turns to the battle pass
// and then to the story quests, whose first one done a new player past the first battles has, claims it, and goes
// back.
const TourStepRegistration questOverviewMenuTour({.screen = "QuestOverviewMenu",
                                                  .opens = {"QuestEntry"},
                                                  .mainAction = "Claim",
                                                  .mainActionIsFree = true,
                                                  .tabs = {{.tab = "tab_battlepass"}, {.tab = "tab_story"}}});

const MenuOpenBenchmarkRegistration questOverviewMenuOpenBenchmark({.screen = "QuestOverviewMenu"});

}  // namespace
}  // namespace grix
