#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/settings/StandardRecords.h"
#include "content/world/LocationConfig.h"
#include "core/text/LocalizationUtil.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/quests/screens/QuestNotificationElement.h"
#include "features/quests/screens/QuestNotifications.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/SampleMapScene.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/PopupsController.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The shell over the campaign map, which it loads as the game does on the way to the map, with the map's first-time
/// tutorials and the festival's popup held back (their own samples show them); closing it closes the shell and the top
/// bar, leaves the map for an empty scene, as the loader would on the way to a battle, and lets the tutorials show
/// again.
class ShellOverTheMap : public IMenuView {
public:
    void Close() override {
        if (shell != nullptr) {
            shell->Close();
        }
        if (topBar != nullptr) {
            topBar->Close();
        }
        SampleMapScene::Leave();
        if (toasts != nullptr && toast != 0) {
            toasts->CancelNotification(std::exchange(toast, 0));
        }
        if (settings != nullptr) {
            settings->SetDisableTutorials(tutorialsWereHeldBack);
            settings->SetPopupsHideFestival(festivalPopupsWereHeldBack);
        }
    }
    bool IsOpen() const override { return shell != nullptr && shell->IsOpen(); }

    WorldMenu* shell = nullptr;
    TopBar* topBar = nullptr;
    Settings* settings = nullptr;
    /// A toast that the sample showed over the shell, which goes with it.
    NotificationView* toasts = nullptr;
    int toast = 0;
    bool tutorialsWereHeldBack = false;
    bool festivalPopupsWereHeldBack = false;
};

ShellOverTheMap& View() {
    static auto* view = new ShellOverTheMap();
    return *view;
}

/// Shows the shell over the map on the play screen, the top bar above it, and answers the map.
WorldMap& ShowShell(ScreenSampleContext& context) {
    ShellOverTheMap& view = View();
    view.settings = &Required(context.client.settings);
    view.tutorialsWereHeldBack = view.settings->IsSuppressingTutorials();
    view.settings->SetDisableTutorials(true);
    // The festival, which starts by the calendar, has its popup's own sample: over the shell it hid the map.
    view.festivalPopupsWereHeldBack = view.settings->IsPopupsHideFestival();
    view.settings->SetPopupsHideFestival(true);
    // A warning that the back end sent about an event of an earlier sample's player, which the map would pop over
    // this picture, is left to the run's log.
    if (context.client.gameServices != nullptr) {
        context.client.gameServices->SyncWarningReceived();
    }
    WorldMap& map = SampleMapScene::Load();
    view.shell = context.menus.WorldMenu();
    view.topBar = context.menus.TopBar();
    view.shell->Show(nullptr);
    view.shell->ShowPlay(true, false, WorldMenu::DisplayMode::CampaignOverlay);
    view.topBar->Show();
    return map;
}

// The shell as the player first sees it: on the play screen over the campaign, the top bar above it.
const ScreenSampleRegistration worldMenu({.name = "WorldMenu", .show = [](ScreenSampleContext& context) -> IMenuView& {
                                              ShowShell(context);
                                              return View();
                                          }});

// The camera far along the campaign, beyond the player's place: the pointers at the edge lead back to the player and
// on to the next world.
const ScreenSampleRegistration worldMenuPointers({.name = "WorldMenu.Pointers",
                                                  .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                      ShowShell(context).FocusLocation("world3_ms_0030", 0.5f, 0);
                                                      return View();
                                                  }});

// The camera in the last world, among the giants' frozen halls, the frost king beside his keep at its end.
const ScreenSampleRegistration worldMenuLastWorld({.name = "WorldMenu.LastWorld",
                                                   .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                       ShowShell(context).FocusLocation("world5_ms_0050", 0.5f, 0);
                                                       return View();
                                                   }});

// The first world won, its end told, and the week's rift running, its news read, the camera back at the campaign's
// start: the rift's pointer at the edge leads to its place, and the player's own to the next battle.
const ScreenSampleRegistration worldMenuRiftPointer(
    {.name = "WorldMenu.RiftPointer", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::ReachTheEvents(context);
         // The world's end was told when it was won.
         context.progression.ftueProgression->SetStepCompleted(FtueStep::ShownEndOfWorld1Message, true);
         // Its announcement was read as it came.
         context.progression.liveEventsProgression->SetPopupShown(SampleData::RunningRainbowEvent(context).get(), true);
         ShowShell(context).FocusLocation("world1_ms_0010", 0.5f, 0);
         return View();
     }});

/// The shell over the map with the camera on a mode's entrance, `location` of the standard records, for a player whose
/// first world's end was told when it was won; `what` names the entrance in the error of a content without it.
IMenuView& ShowTheEntrance(ScreenSampleContext& context, const LocationConfig* location, const std::string& what) {
    context.progression.ftueProgression->SetStepCompleted(FtueStep::ShownEndOfWorld1Message, true);
    if (location == nullptr) {
        throw std::runtime_error("the sample content has no place of the " + what);
    }
    WorldMap& map = ShowShell(context);
    if (!map.FocusLocation(map.GetLocationMarker(location), 0.5f, 0)) {
        View().Close();
        throw std::runtime_error("the map has no marker of the " + what);
    }
    return View();
}

// A player who has come as far as the treasure caves, place and hero level, with the camera on the caves' area of
// the map: their entrance on its plate with the caves' gem, beside the first world's last places around it.
const ScreenSampleRegistration worldMenuTreasureCaves(
    {.name = "WorldMenu.TreasureCaves", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::ReachTheCaves(context);
         return ShowTheEntrance(context, context.content.standardLocations.treasureCaves, "treasure caves");
     }});

// A member of a guild whose raid is under way, with the camera on the raid's entrance: its plate shows the boss that
// the guild fights now, the stone colossus of the sample raid's set.
const ScreenSampleRegistration worldMenuGuildRaid(
    {.name = "WorldMenu.GuildRaid", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::JoinTheGuildRaid(context);
         // At the raid's level the map has shown the arena's place and the raid's: their lessons, which have their own
         // samples, end by taking the camera back to the player's step, away from the raid's entrance.
         for (const FtueStep step : {FtueStep::PvPTutorialShown, FtueStep::GuildBossTutorialShown}) {
             context.progression.ftueProgression->SetStepCompleted(step, true);
         }
         return ShowTheEntrance(context, context.content.standardLocations.guildBoss, "guild raid");
     }});

// A daily quest's progress told on the map, as a battle's win tells it on the way back: its toast stands in the top
// bar's second row, clear of the hero, the energy, the gold and the gems, of the tickets and of the world's bar.
const ScreenSampleRegistration worldMenuQuestToast(
    {.name = "WorldMenu.QuestToast",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         ShowShell(context);
         QuestInstancePtr daily;
         for (const QuestInstancePtr& quest :
              context.progression.userProgressionData.quests.GetActiveQuestsNoAllocations(QuestType::Daily)) {
             if (quest != nullptr && quest->config != nullptr && !quest->config->objectives.empty()) {
                 daily = quest;
                 break;
             }
         }
         if (daily == nullptr) {
             throw std::runtime_error("the sample player has no daily quest");
         }
         // The toast as the quests' notifier makes it, at half the objective's target.
         const AQuestObjectiveConfig& objective = *daily->config->objectives.front();
         const QuestNotification told(QuestNotificationType::Progress, daily, &objective,
                                      std::max(1, objective.targetValue / 2), objective.targetValue);
         NotificationView& toasts = *context.menus.NotificationView();
         const int id = toasts.NextNotificationId();
         QuestNotificationElement* toast = toasts.AddNotification<QuestNotificationElement>(false);
         if (toast == nullptr || toasts.GetMenuReference() == nullptr) {
             View().Close();
             throw std::runtime_error("the toasts took no quest toast");
         }
         toast->Init(*toasts.GetMenuReference(), id, told, [&toasts, toast] { toasts.RemoveNotification(*toast); });
         return View();
     },
     .settleSeconds = 1});

// The longest text that the game tells in a toast, a refusal of a guild's name, on the map: it shrinks to the second
// row's height and keeps off the world's name and arrows below it, where it grew down over them.
IMenuView& ShowLongToast(ScreenSampleContext& context) {
    ShowShell(context);
    ShellOverTheMap& view = View();
    view.toasts = context.menus.NotificationView();
    view.toast = view.toasts->ShowNotification(LocalizationUtil::GetString("term:notification/guild_text_unshowable"),
                                               60, false, false);
    return view;
}

const ScreenSampleRegistration worldMenuLongToast({.name = "WorldMenu.LongToast",
                                                   .show = ShowLongToast,
                                                   .settleSeconds = 1});

// The same refusal while the festival runs, its snowflakes' pill narrowing the row: the toast reads whole, grown into
// the room that the bar leaves above and below the row, clear of the energy above it and the world's name below.
const ScreenSampleRegistration worldMenuLongToastEvent({.name = "WorldMenu.LongToast.Event",
                                                        .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                            if (SampleData::RunningFestival(context) == nullptr) {
                                                                throw std::runtime_error("the festival did not start");
                                                            }
                                                            return ShowLongToast(context);
                                                        },
                                                        .settleSeconds = 1});

// Each bottom button whose screen exists is tapped from the map: a later screen adds its button's name here
// ("Store", "Team", "Play", "Guild").
const TourStepRegistration worldMenuTour({.screen = "WorldMenu", .opens = {"Store", "Team", "Play", "Guild"}});

}  // namespace
}  // namespace grix
