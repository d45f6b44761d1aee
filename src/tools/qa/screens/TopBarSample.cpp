/*
 * Puts the top bar on the screen in several states, so that each can be looked at as a sample.
 * Every sample's show function brings the bar up through the context's menus and returns the view
 * that stands for the sample: the bar itself, or a ToastsView where toasts lie over it. A
 * ToastsView must be given its menus first; the ids of the toasts are then collected in it, and
 * its Close uses them to take the toasts away together with the bar.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "core/text/LocalizationUtil.h"
#include "features/quests/screens/MilestoneRewardToasts.h"
#include "features/quests/screens/QuestNotificationElement.h"
#include "features/quests/screens/QuestNotifications.h"
#include "progress/quests/GameConfigQuestInstances.h"
#include "progress/rewards/RewardResult.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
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

/// The bar with a burst of toasts over it, as a day's notices bring them at once: the first stands in the bar's second
/// row, clear of its buttons and figures, and the others wait their turn.
class ToastsView : public IMenuView {
public:
    // Cancels the toasts by their ids, forgets the ids and then closes the bar. Before a sample
    // has set the menus, both lookups give null and nothing but the clearing happens; a second
    // call finds no ids left to cancel.
    void Close() override {
        if (NotificationView* notifications = menus != nullptr ? menus->NotificationView() : nullptr) {
            for (const int id : shown) {
                notifications->CancelNotification(id);
            }
        }
        // Cleared even when there was no notification view, since the view is used again by the
        // next show and would otherwise cancel old ids.
        shown.clear();
        if (TopBar* bar = menus != nullptr ? menus->TopBar() : nullptr) {
            bar->Close();
        }
    }
    // Follows the bar alone: the view still counts as open when its toasts have gone, and as
    // closed while no menus are set.
    bool IsOpen() const override {
        const TopBar* bar = menus != nullptr ? menus->TopBar() : nullptr;
        return bar != nullptr && bar->IsOpen();
    }

    // Not owned. Set anew at each show, because the view outlives the call and the context it was
    // given.
    MenuSystems* menus = nullptr;
    // Each show adds to this without clearing it, so only a Close in between keeps it to the
    // toasts of one show.
    std::vector<int> shown;
};

const ScreenSampleRegistration topBarToasts(
    {.name = "TopBar.Toasts",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         // Made at the first show and kept for the rest of the run, so the returned reference
         // stays valid. Each sample has a static of its own, so their ids do not mix.
         static auto* view = new ToastsView();
         view->menus = &context.menus;
         context.menus.TopBar()->Show();
         NotificationView& notifications = *context.menus.NotificationView();
         // Shown whatever hides the hideable toasts meanwhile, as the pictures' own run does.
         for (const char* term : {"notification/notification_energy_full", "notification/notification_free_chest",
                                  "notification/notification_daily_quest", "notification/guild_joined",
                                  "notification/hero_arena_coins_ready", "notification/notification_bounties",
                                  "notification/notification_pvp", "notification/notification_crusade_new_ticket",
                                  "notification/boss_arena_next_boss", "notification/rainbow_event_active"}) {
             // All ten ids are kept, not just the first toast's, since Close cancels one by one.
             view->shown.push_back(notifications.ShowNotification(LocalizationUtil::GetString(term), 60, false, false));
         }
         return *view;
     },
     .settleSeconds = 3});

/// The toast of the hero level's milestone, which was claimed by itself: its name and the gems it gave, flying into
/// the bar's count.
const ScreenSampleRegistration topBarMilestoneToast(
    {.name = "TopBar.MilestoneToast",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         static auto* view = new ToastsView();
         view->menus = &context.menus;
         TopBar& bar = *context.menus.TopBar();
         bar.Show();
         const std::shared_ptr<const QuestConfig> milestone = context.content.GetQuest("quest_referral_milestone");
         // Filled by hand with 100 of the item: no quest is claimed for the picture.
         RewardResult gave;
         gave.everything.Add(context.content.standardItems.hcItem, 100);
         // Without the quest in the content the name is empty and the toast is still shown.
         const std::string name = milestone != nullptr ? LocalizationUtil::GetString(milestone->parameters.name) : "";
         view->shown.push_back(context.menus.NotificationView()->ShowNotification(
             MilestoneRewardToasts::TextOf(name, gave), 60, false, false));
         return *view;
     },
     .settleSeconds = 3});

/// A quest's completion told while the festival runs, where the toasts' row is at its narrowest beside the event's
/// pill: the season's long quest name over its count and "Completed!".
const ScreenSampleRegistration topBarQuestDoneToast(
    {.name = "TopBar.QuestDoneToast",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         static auto* view = new ToastsView();
         view->menus = &context.menus;
         TopBar& bar = *context.menus.TopBar();
         bar.Show();
         bar.ShowLiveEventItem(context.content.GetItem("currency_snowflake", false));
         auto quest = std::make_shared<QuestInstanceConfig>();
         quest->config = context.content.GetQuest("quest_battlepass_play");
         // Checked before front() is called, which an empty list does not allow. The bar is
         // already up by now, so it is closed before the throw; otherwise it would stay open after
         // the failed sample.
         if (quest->config == nullptr || quest->config->objectives.empty()) {
             view->Close();
             throw std::runtime_error("the content has no season's quest of battles");
         }
         quest->questId = quest->config->id;
         quest->questConfigId = quest->config->id;
         const AQuestObjectiveConfig& objective = *quest->config->objectives.front();
         // The target is passed for both numbers, so a target of 5 gives 5 and 5, a full count.
         // The objective's pointer leads into the config that the quest holds.
         const QuestNotification told(QuestNotificationType::Completed, quest, &objective, objective.targetValue,
                                      objective.targetValue);
         NotificationView& toasts = *context.menus.NotificationView();
         // This toast is built here instead of by ShowNotification, which would return an id, so
         // one is taken first and given to both Init and the view's list.
         const int id = toasts.NextNotificationId();
         QuestNotificationElement* toast = toasts.AddNotification<QuestNotificationElement>(false);
         if (toast == nullptr || toasts.GetMenuReference() == nullptr) {
             view->Close();
             throw std::runtime_error("the toasts took no quest toast");
         }
         // The callback may run after this function has returned, so the toast's pointer is
         // captured by value.
         toast->Init(*toasts.GetMenuReference(), id, told, [&toasts, toast] { toasts.RemoveNotification(*toast); });
         view->shown.push_back(id);
         return *view;
     },
     .settleSeconds = 1});

const TourStepRegistration topBarTour({.screen = "TopBar",
                                       .opens = {"Energy", "Currency", "Gems", "Tickets", "SettingsButton", "Hero",
                                                 "QuestButton", "LiveItem"}});

}  // namespace
}  // namespace grix
